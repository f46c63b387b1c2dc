// The pause of the computer's turn after a fight or fire result.
#include <gtest/gtest.h>

#include <string>

#include "opponent_support.h"

namespace vennick {
namespace {

using test::OpponentGame;

// Every pause frame redraws the whole screen under its prompt.
void ExpectPromptFrame(const test::Shown& s, const std::string& prompt) {
  ASSERT_FALSE(s.draws.empty());
  EXPECT_EQ(s.draws.front(), "image files/bakboard.png 0 0");
  EXPECT_EQ(s.draws.back(), prompt);
}

TEST(ComputerPause, EachInputEndsThePauseAndOnlyEnterTurnsPausingOff) {
  struct Case {
    std::string input;
    int pauseAfter;
  };
  const Case cases[] = {
      {"down left", 1}, {"down right", 1}, {"key space", 1}, {"key enter", 0}, {"key escape", 1},
  };
  for (const Case& k : cases) {
    OpponentGame o(false, "frames 2\n" + k.input + "\nframes 10\n");
    WaitForPress(o.g);
    EXPECT_EQ(o.t.platform.frames(), 2) << k.input;
    EXPECT_EQ(o.g.pauseAfterAction, k.pauseAfter) << k.input;
    // Escape ends only the pause: its press is used up and the game does not end.
    EXPECT_EQ(o.t.platform.KeyPressCount(KEY_ESCAPE), 0) << k.input;
  }
}

// Presses and held buttons from before the pause are forgotten when it begins.
TEST(ComputerPause, InputFromBeforeThePauseDoesNotEndIt) {
  const std::string scripts[] = {
      "down left\nframes 3\nup left\nframes 1\ndown left\nframes 10\n",
      "key space\nkey enter\nframes 4\nkey space\nframes 10\n",
  };
  for (const std::string& script : scripts) {
    OpponentGame o(false, script);
    o.t.platform.MouseDown(MOUSE_LEFT);  // the input of the first instant has arrived
    WaitForPress(o.g);
    EXPECT_EQ(o.t.platform.frames(), 4) << script;
    EXPECT_EQ(o.g.pauseAfterAction, 1) << script;
  }
}

// Space and Enter in the same frame: Space ends the pause first, and the Enter press is
// forgotten when the next pause begins, so pausing stays on.
TEST(ComputerPause, SpaceBeforeEnterInOneFrameKeepsPausingOn) {
  OpponentGame o(false, "frames 1\nkey space\nkey enter\nframes 2\nkey space\nframes 10\n");
  WaitForPress(o.g);
  EXPECT_EQ(o.t.platform.frames(), 1);
  WaitForPress(o.g);
  EXPECT_EQ(o.t.platform.frames(), 3);
  EXPECT_EQ(o.g.pauseAfterAction, 1);
}

// The prompt alternates from pause to pause, starting with press2 after start-up.
TEST(ComputerPause, PromptAlternatesBetweenItsTwoPictures) {
  OpponentGame o(true, test::SpaceEveryFrame(3));
  o.t.platform.canvas().SetLogging(true);
  for (int i = 0; i < 3; ++i) WaitForPress(o.g);
  ASSERT_EQ(o.shown.size(), 3u);
  ExpectPromptFrame(o.shown[0], "image fx/press2.png 800 665");
  ExpectPromptFrame(o.shown[1], "image fx/press.png 800 660");
  ExpectPromptFrame(o.shown[2], "image fx/press2.png 800 665");
  EXPECT_EQ(o.g.promptBlink, 1);
}

// Enter in the first pause of a turn: no further pause in that turn.
TEST(ComputerPause, EnterInTheFirstPauseEndsPausingForTheTurn) {
  OpponentGame o(false, [] {
    std::string s;
    for (int i = 0; i < 1000; ++i) s += "frames 1\nkey enter\n";
    return s + test::kLongScript;
  }());
  o.Stack(5, 4, {101, 3});
  o.Stack(6, 4, {4});
  o.g.unitTable(3, UT_STRENGTH) = 40;
  RunComputerCombat(o.g);
  EXPECT_EQ(o.g.pauseAfterAction, 0);
  EXPECT_EQ(o.g.promptBlink, 1);  // a single pause
}

}  // namespace
}  // namespace vennick
