// The window's input as one ordered stream: what each of the game's looks takes, what a wait
// for a release takes ahead of what, and what a frame shown without asking does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input_stream.h"

namespace vennick {
namespace {

// A frame inside an order (the fight's first frame) neither takes nor drops what waits: each
// event comes at a look of its own, in the order made, the pointer with the event after it.
TEST(InputStream, EachLookTakesOneEventAndAFrameInsideAnOrderTakesNone) {
  InputStream s;
  s.PushPress(MOUSE_LEFT, 10, 11, false);
  s.PushRelease(MOUSE_LEFT, 12, 13);
  s.PushKey(KEY_SPACE);
  s.PushMotion(50, 60);
  s.PushPress(MOUSE_RIGHT, 70, 80, false);

  s.NextLook();
  EXPECT_EQ(s.X(), 10);
  EXPECT_EQ(s.Down(MOUSE_LEFT, 0), 1);
  EXPECT_EQ(s.Down(MOUSE_LEFT, 100), 1);
  EXPECT_EQ(s.TakeKeyPresses(KEY_SPACE), 0);

  s.NextLook();
  EXPECT_EQ(s.Down(MOUSE_LEFT, 200), 0);
  EXPECT_EQ(s.X(), 12);
  EXPECT_EQ(s.TakeKeyPresses(KEY_SPACE), 0);
  s.NextLook();
  EXPECT_EQ(s.TakeKeyPresses(KEY_SPACE), 1);
  EXPECT_EQ(s.X(), 12);  // the motion waits for the press after it
  s.NextLook();
  EXPECT_EQ(s.Down(MOUSE_RIGHT, 300), 1);
  EXPECT_EQ(s.X(), 70);
  EXPECT_EQ(s.waiting(), 0u);
  // With nothing after it, a motion reaches the game at the next look.
  s.PushMotion(90, 91);
  EXPECT_EQ(s.X(), 70);
  s.NextLook();
  EXPECT_EQ(s.X(), 90);
  EXPECT_EQ(s.Y(), 91);
}

// Waiting for the left button's release, after the wait has been asked for long enough.
struct WaitCase {
  const char* name;
  std::function<void(InputStream&)> push;  // what comes while the left button is held
  int spacesSeenInTheWait;                 // Space presses counted when the wait ends
  int xWhenTheWaitEnds;
  size_t stillWaiting;
};

const WaitCase kWaits[] = {
    {"KeyTypedDuringTheWait",
     [](InputStream& s) {
       s.PushKey(KEY_SPACE);
       s.PushRelease(MOUSE_LEFT, 30, 40);
     },
     1, 30, 0},
    {"KeyTypedWhileAnotherButtonWasHeldGoesFirst",
     [](InputStream& s) {
       s.PushPress(MOUSE_RIGHT, 5, 5, false);
       s.PushKey(KEY_SPACE);
       s.PushRelease(MOUSE_RIGHT, 6, 6);
       s.PushRelease(MOUSE_LEFT, 30, 40);
     },
     1, 30, 2},
    {"KeyTypedAfterTheOtherButtonsClickWaitsForIt",
     [](InputStream& s) {
       s.PushPress(MOUSE_RIGHT, 5, 5, false);
       s.PushRelease(MOUSE_RIGHT, 6, 6);
       s.PushKey(KEY_SPACE);
       s.PushRelease(MOUSE_LEFT, 30, 40);
     },
     0, 30, 3},
    {"MotionsBeforeAHeldBackPressStayWithIt",
     [](InputStream& s) {
       s.PushMotion(7, 7);
       s.PushPress(MOUSE_RIGHT, 5, 5, false);
       s.PushMotion(8, 8);
       s.PushRelease(MOUSE_LEFT, 30, 40);
     },
     0, 30, 3},
    {"ReleaseMadeElsewhereActsWhereItWasMade",
     [](InputStream& s) {
       s.PushMotion(300, 300);
       s.PushRelease(MOUSE_LEFT, 400, 500);
       s.PushMotion(600, 600);
     },
     0, 400, 1},
};

TEST(InputStream, AWaitTakesKeysAndItsReleaseAndHoldsBackAnotherButtonsClick) {
  for (const WaitCase& c : kWaits) {
    SCOPED_TRACE(c.name);
    InputStream s;
    s.PushPress(MOUSE_LEFT, 1, 2, false);
    s.NextLook();
    ASSERT_EQ(s.Down(MOUSE_LEFT, 1000), 1);
    EXPECT_EQ(s.X(), 1);
    s.AwaitRelease(MOUSE_LEFT);
    c.push(s);
    uint64_t now = 1000;
    while (s.Down(MOUSE_LEFT, ++now) == 1) ASSERT_LT(now, 2000u) << "the wait never ended";
    EXPECT_GE(now, 1000u + 20) << "a tap was shown held too briefly";
    EXPECT_EQ(s.X(), c.xWhenTheWaitEnds);
    EXPECT_EQ(s.TakeKeyPresses(KEY_SPACE), c.spacesSeenInTheWait);
    EXPECT_EQ(s.Down(MOUSE_RIGHT, now), 0);
    EXPECT_EQ(s.waiting(), c.stillWaiting);
    // What was held back comes, in its order, one event a look.
    if (c.stillWaiting >= 2) {
      s.NextLook();
      EXPECT_EQ(s.Down(MOUSE_RIGHT, now), 1);
      EXPECT_EQ(s.X(), 5);
    }
  }
}

// An auto-clicker against a stalled game cannot make the stream grow without end; the release
// the game waits for still gets through, ahead of everything.
TEST(InputStream, StaysBoundedWhateverComesAndStillTakesTheWaitedRelease) {
  InputStream s;
  s.PushPress(MOUSE_LEFT, 10, 10, false);
  s.NextLook();
  ASSERT_EQ(s.Down(MOUSE_LEFT, 0), 1);
  s.AwaitRelease(MOUSE_LEFT);
  for (int i = 0; i < 10000; ++i) {
    s.PushMotion(i % 1000, 20);
    s.PushPress(MOUSE_RIGHT, i % 1000, 20, false);
    s.PushMotion(i % 1000, 21);
    s.PushRelease(MOUSE_RIGHT, i % 1000, 20);
    s.PushKey(KEY_S);
  }
  // Every click kept, with its release and one motion before each, and the keys.
  size_t clicks = InputStream::kMaxQueuedPresses;
  EXPECT_LE(s.waiting(), 4 * clicks + InputStream::kMaxQueuedKeys * 2);
  s.PushRelease(MOUSE_LEFT, 30, 40);
  EXPECT_EQ(s.Down(MOUSE_LEFT, 1000), 0);
  EXPECT_EQ(s.X(), 30);
  EXPECT_EQ(s.Y(), 40);
  // The clicks that were kept come one by one, each where it was made.
  int taken = 0;
  for (int look = 0; look < 1000 && s.waiting() > 0; ++look) {
    s.NextLook();
    taken += s.Down(MOUSE_RIGHT, 2000);
  }
  EXPECT_EQ(taken, static_cast<int>(clicks));
}

// While the game shows frames without asking (the computer's moves), nothing waits: what
// waited when they began acts at once, in its order, and so does all that comes later, until
// the game looks again. A click made then is over before the game asks; keys are counted.
TEST(InputStream, FramesShownWithoutAskingTakeEverythingAsItComes) {
  for (bool lateInput : {false, true}) {
    SCOPED_TRACE(lateInput ? "made during the frames" : "waiting when they began");
    InputStream s;
    s.PushPress(MOUSE_LEFT, 1, 1, false);
    s.NextLook();
    ASSERT_EQ(s.Down(MOUSE_LEFT, 0), 1);
    s.AwaitRelease(MOUSE_LEFT);
    auto make = [&s] {
      s.PushRelease(MOUSE_LEFT, 2, 2);
      s.PushMotion(5, 6);
      s.PushKey(KEY_ENTER);
      s.PushPress(MOUSE_RIGHT, 3, 3, false);
      s.PushRelease(MOUSE_RIGHT, 3, 4);
      s.PushKey(KEY_ENTER);
      s.PushPress(MOUSE_LEFT, 7, 8, false);
      s.PushMotion(9, 10);
    };
    if (!lateInput) make();
    s.UnaskedFrame();
    if (lateInput) make();
    EXPECT_EQ(s.waiting(), 0u);
    EXPECT_EQ(s.Down(MOUSE_RIGHT, 0), 0) << "a click made while the game did not ask is over";
    EXPECT_EQ(s.X(), 9);
    EXPECT_EQ(s.Y(), 10);
    EXPECT_EQ(s.TakeKeyPresses(KEY_ENTER), 2);
    // The left button, pressed again, is held; forgotten, its release is dropped on arrival.
    EXPECT_EQ(s.Down(MOUSE_LEFT, 0), 1);
    s.ForgetButtons();
    s.NextLook();
    s.PushRelease(MOUSE_LEFT, 11, 12);
    s.PushKey(KEY_SPACE);
    EXPECT_EQ(s.waiting(), 1u);
    // Looking again, the game takes one event a look.
    s.PushKey(KEY_SPACE);
    EXPECT_EQ(s.TakeKeyPresses(KEY_SPACE), 1);
    EXPECT_EQ(s.TakeKeyPresses(KEY_SPACE), 0);
    EXPECT_EQ(s.waiting(), 1u);
  }
}

// Asking again inside a frame whose look has passed (the rest of END's frame after the
// computer's moves): its questions take nothing, so a tap made then is still to come at the
// next look, and a button held as the frames ended stays held until its release is taken.
TEST(InputStream, AskingAgainAfterFramesShownWithoutAskingKeepsWhatComesForTheNextLooks) {
  InputStream s;
  s.UnaskedFrame();
  s.PushPress(MOUSE_RIGHT, 1, 2, false);
  s.ResumeAsking();
  s.PushRelease(MOUSE_RIGHT, 1, 2);
  s.PushPress(MOUSE_LEFT, 3, 4, false);
  s.PushRelease(MOUSE_LEFT, 3, 4);
  s.PushKey(KEY_SPACE);
  EXPECT_EQ(s.Down(MOUSE_RIGHT, 0), 1);
  EXPECT_EQ(s.Down(MOUSE_LEFT, 0), 0);
  EXPECT_EQ(s.TakeKeyPresses(KEY_SPACE), 0);
  EXPECT_EQ(s.X(), 1);
  EXPECT_EQ(s.waiting(), 4u);
  s.NextLook();
  EXPECT_EQ(s.Down(MOUSE_RIGHT, 0), 0);
  s.NextLook();
  EXPECT_EQ(s.Down(MOUSE_LEFT, 0), 1);
  EXPECT_EQ(s.X(), 3);
  s.NextLook();
  EXPECT_EQ(s.Down(MOUSE_LEFT, 0), 0);
  s.NextLook();
  EXPECT_EQ(s.TakeKeyPresses(KEY_SPACE), 1);
}

// A frame inside an order shows without asking only when the game says so: the fight's frame
// neither takes nor drops anything.
TEST(InputStream, OnlyTheUnaskedFrameMarkTakesWhatWaits) {
  InputStream s;
  s.PushKey(KEY_SPACE);
  s.PushKey(KEY_ENTER);
  s.NextLook();
  EXPECT_EQ(s.TakeKeyPresses(KEY_SPACE), 1);
  s.PushKey(KEY_S);
  EXPECT_EQ(s.waiting(), 2u);
  s.UnaskedFrame();
  EXPECT_EQ(s.TakeKeyPresses(KEY_ENTER), 1);
  EXPECT_EQ(s.TakeKeyPresses(KEY_S), 1);
}

// The pause's clearing forgets a held button and its release, waiting or still to come, but
// keeps what was made after it.
TEST(InputStream, ForgettingButtonsDropsTheirReleasesAndKeepsTheRest) {
  for (bool releaseWaits : {true, false}) {
    SCOPED_TRACE(releaseWaits ? "release waiting" : "release to come");
    InputStream s;
    s.PushPress(MOUSE_LEFT, 1, 1, false);
    s.NextLook();
    ASSERT_EQ(s.Down(MOUSE_LEFT, 0), 1);
    if (releaseWaits) s.PushRelease(MOUSE_LEFT, 1, 1);
    s.PushKey(KEY_ENTER);
    s.ForgetButtons();
    s.ForgetKeys();
    EXPECT_EQ(s.Down(MOUSE_LEFT, 0), 0);
    s.PushRelease(MOUSE_LEFT, 1, 1);
    EXPECT_EQ(s.waiting(), 1u);
    s.NextLook();
    EXPECT_EQ(s.TakeKeyPresses(KEY_ENTER), 1);
    EXPECT_EQ(s.waiting(), 0u);
  }
}

}  // namespace
}  // namespace vennick
