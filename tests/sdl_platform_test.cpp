// The SDL back-end: its input bookkeeping and its presenting, fed with events on SDL's dummy
// driver, with a pointer played by the test; and the programs' refusal to run without a display.
#include <SDL.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl_platform.h"
#include "screen/screen.h"
#include "test_support.h"

namespace vennick {
namespace {

// An SDL back-end whose pointer is played by the test: it says which buttons the pointer
// holds and where it is, and counts how often it was asked.
class WatchedPointer : public SdlPlatform {
 public:
  uint32_t heldByPointer = 0;
  std::optional<std::pair<int, int>> place;  // nothing: not over the window
  int asked = 0;

 protected:
  std::optional<PointerReading> ReadPointer() override {
    ++asked;
    return PointerReading{heldByPointer, place};
  }
};

// SDL's dummy driver, asked for by this test alone; the variable is put back afterwards.
class SdlInput : public ::testing::Test {
 protected:
  SdlInput() {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    if (old != nullptr) previousDriver_ = old;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform_.emplace();
    platform_->SetGraphicsMode(800, 600, 0, 60, 0);
  }
  ~SdlInput() override {
    platform_.reset();
    if (previousDriver_) {
      setenv("SDL_VIDEODRIVER", previousDriver_->c_str(), 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
  }

  static void PushButton(uint32_t type, uint8_t button, int x = 100, int y = 200, uint32_t which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // A press and its release, queued together: a click as quick as a tap.
  static void PushTap(uint8_t button, int x = 100, int y = 200) {
    PushButton(SDL_MOUSEBUTTONDOWN, button, x, y);
    PushButton(SDL_MOUSEBUTTONUP, button, x, y);
  }
  static void PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  static void PushWindowEvent(uint8_t event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  static void PushKey(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  WatchedPointer& p() { return *platform_; }
  // Ends a frame as the game does: a press is taken only at the start of one.
  void NextFrame() { p().FlipBuffers(-1); }
  // A hotseat game in its full-screen view, three chits of each side on hex A and hex B.
  std::unique_ptr<Game> GameView() {
    p().SetGraphicsMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 60, 0);
    auto g = std::make_unique<Game>(p(), Edition::Hotseat);
    WriteStartingUnitRows(*g);
    for (int k = 1; k <= 3; ++k) g->board(g->hexACol, g->hexARow, k) = k;
    for (int k = 1; k <= 3; ++k) g->board(g->hexBCol, g->hexBRow, k) = 100 + k;
    return g;
  }
  // Asks MouseDown again and again for at least `ms` of wall time, as the game's wait does;
  // the number of answers that were not `expected` (0 when all were).
  int AnswersOtherThan(int button, int expected, uint64_t ms) {
    int others = 0;
    uint64_t until = SDL_GetTicks64() + ms;
    while (SDL_GetTicks64() < until) others += p().MouseDown(button) != expected ? 1 : 0;
    return others;
  }
  // Asks MouseDown until it answers 0, for at most a second of wall time; true when it did.
  bool LetGoWithinASecond(int button) {
    uint64_t until = SDL_GetTicks64() + 1000;
    while (SDL_GetTicks64() < until) {
      if (p().MouseDown(button) == 0) return true;
    }
    return false;
  }

 private:
  std::optional<std::string> previousDriver_;
  std::optional<WatchedPointer> platform_;
};

struct Button {
  int code;
  uint8_t sdl;
};
const Button kButtons[] = {{MOUSE_LEFT, SDL_BUTTON_LEFT}, {MOUSE_RIGHT, SDL_BUTTON_RIGHT}};

// A tap's release waits for the game: questions about the pointer and the keys leave it
// pending, the first MouseDown of the button answers 1, and the button stays held, where the
// tap landed, until the game has waited for it for at least the minimum time. The game then
// acts where it landed; once it has moved on, the pointer follows the mouse again.
TEST_F(SdlInput, QuickTapIsHeldWhereItLandedUntilTheGameHasWaitedForIt) {
  for (const Button& b : kButtons) {
    SCOPED_TRACE("button " + std::to_string(b.code));
    NextFrame();
    PushTap(b.sdl, 100, 200);
    PushMotion(300, 400);  // the pointer moves on at once
    EXPECT_EQ(p().MouseX(), 100);
    EXPECT_EQ(p().MouseY(), 200);
    EXPECT_EQ(p().KeyPressCount(KEY_SPACE), 0);
    EXPECT_EQ(p().MouseDown(b.code == MOUSE_LEFT ? MOUSE_RIGHT : MOUSE_LEFT), 0);
    uint64_t firstAnswer = SDL_GetTicks64();
    ASSERT_EQ(p().MouseDown(b.code), 1);
    // Handlers that only look at it, each asking where the pointer is, never end it.
    for (int handler = 0; handler < 5; ++handler) {
      ASSERT_EQ(p().MouseX(), 100);
      ASSERT_EQ(p().MouseDown(b.code), 1);
    }
    // The one under it waits, and the wait ends after the minimum time.
    EXPECT_TRUE(LetGoWithinASecond(b.code));
    EXPECT_GE(SDL_GetTicks64(), firstAnswer + SdlPlatform::kMinimumHoldMs) << "let go too early";
    EXPECT_EQ(p().MouseX(), 100);
    EXPECT_EQ(p().MouseY(), 200);
    EXPECT_EQ(p().MouseDown(b.code), 0);
    EXPECT_EQ(p().MouseX(), 300);
    EXPECT_EQ(p().MouseY(), 400);
  }
}

// A tap that no handler of the frame waits for ends with the frame, and the pointer then
// follows the mouse again: one the game never asks about (the title screen, the computer's
// moves) is dropped after the frame that could have seen it.
TEST_F(SdlInput, TapNoHandlerWaitsForEndsWithItsFrame) {
  for (bool asked : {true, false}) {
    SCOPED_TRACE(asked ? "asked about" : "never asked about");
    NextFrame();
    PushTap(SDL_BUTTON_LEFT, 100, 200);
    PushMotion(300, 400);
    EXPECT_EQ(p().MouseX(), 100);
    if (asked) {
      EXPECT_EQ(p().MouseDown(MOUSE_LEFT), 1);
    }
    NextFrame();
    EXPECT_EQ(p().MouseX(), 300);
    EXPECT_EQ(p().MouseDown(MOUSE_LEFT), 0);
  }
}

// A press longer than the minimum is let go at its release, as it was.
TEST_F(SdlInput, LongPressEndsAtItsRelease) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  ASSERT_EQ(p().MouseDown(MOUSE_LEFT), 1);
  EXPECT_EQ(AnswersOtherThan(MOUSE_LEFT, 1, 2 * SdlPlatform::kMinimumHoldMs), 0);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  EXPECT_EQ(p().MouseDown(MOUSE_LEFT), 0);
}

// A frame of the real game against a tap: every click handler of the frame asks in its order
// (the map, the strips, the seven buttons), and only the one under the pointer acts, once.
struct TapCase {
  const char* name;
  uint8_t button;
  int x, y;
  void (*check)(const Game& g);
};

const TapCase kTaps[] = {
    {"Next", SDL_BUTTON_LEFT, BUTTON_NEXT_X + 25, BUTTON_ROW_Y + 15,
     [](const Game& g) {
       EXPECT_EQ(g.phase, PHASE_MOVEMENT);
       EXPECT_EQ(g.nextButtonLamp, 1);
     }},
    {"StripASlot3", SDL_BUTTON_LEFT, STRIP_A_X + 2 * STRIP_SLOT_STEP + 27, STRIP_Y + 25,
     [](const Game& g) {
       EXPECT_EQ(g.chitSelectedA[3], 1);
       EXPECT_EQ(g.chitSelectedA[2], 0);
     }},
    {"StripBSlot2", SDL_BUTTON_LEFT, STRIP_B_X + STRIP_SLOT_STEP + 27, STRIP_Y + 25,
     [](const Game& g) { EXPECT_EQ(g.chitSelectedB[2], 1); }},
    {"LeftOnTheMap", SDL_BUTTON_LEFT, HexScreenX(7) + 30, HexScreenY(7, 5) + 32,
     [](const Game& g) {
       EXPECT_EQ(g.hexACol, 7);
       EXPECT_EQ(g.hexARow, 5);
     }},
    {"RightOnTheMap", SDL_BUTTON_RIGHT, HexScreenX(8) + 30, HexScreenY(8, 2) + 32,
     [](const Game& g) {
       EXPECT_EQ(g.hexBCol, 8);
       EXPECT_EQ(g.hexBRow, 2);
     }},
    {"PickUpFromStripA", SDL_BUTTON_RIGHT, STRIP_A_X + 27, STRIP_Y + 25,
     [](const Game& g) {
       EXPECT_EQ(g.holdingChit, 1);
       EXPECT_EQ(g.heldChitSlot, 1);
     }},
    {"New", SDL_BUTTON_LEFT, BUTTON_NEW_X + 25, BUTTON_ROW_Y + 15,
     [](const Game& g) {
       int units = 0;
       for (int c = 1; c <= BOARD_COLS; ++c) {
         for (int r = 1; r <= BOARD_ROWS; ++r) {
           for (int k = 1; k <= MAX_STACK; ++k) units += g.board(c, r, k) != 0 ? 1 : 0;
         }
       }
       EXPECT_EQ(units, 64);
     }},
};

TEST_F(SdlInput, TapActsOnceWhereItLandsInAFrameOfTheGame) {
  for (const TapCase& c : kTaps) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Game> game = GameView();
    Game& g = *game;
    PushTap(c.button, c.x, c.y);
    RunFrame(g);
    c.check(g);
    // The next frames find the button up: nothing acts a second time.
    RunFrame(g);
    RunFrame(g);
    c.check(g);
    EXPECT_EQ(p().MouseDown(MOUSE_LEFT) + p().MouseDown(MOUSE_RIGHT), 0);
    EXPECT_EQ(p().MouseX(), c.x);
  }
}

// Clicks made faster than the game reads them, as from a stalled game or a quick hand: the
// whole burst is in the window's queue before the game looks. Every click acts once, in the
// order made, where it landed.
struct Push {
  enum Kind { kTap, kDown, kUp, kMotion } kind;
  uint8_t button;
  int x, y;
};
struct BurstCase {
  const char* name;
  std::vector<Push> pushes;
  void (*check)(const Game& g);
};

constexpr int kNextX = BUTTON_NEXT_X + 25;
constexpr int kButtonY = BUTTON_ROW_Y + 15;
constexpr int kStripMidY = STRIP_Y + 25;
constexpr int StripACellX(int k) { return STRIP_A_X + (k - 1) * STRIP_SLOT_STEP + 27; }
int HexMidX(int col) { return HexScreenX(col) + 30; }
int HexMidY(int col, int row) { return HexScreenY(col, row) + 32; }

const BurstCase kBursts[] = {
    {"LeftOnNextThenRightOnAHex",
     {{Push::kTap, SDL_BUTTON_LEFT, kNextX, kButtonY},
      {Push::kMotion, 0, HexMidX(8), HexMidY(8, 2)},
      {Push::kTap, SDL_BUTTON_RIGHT, HexMidX(8), HexMidY(8, 2)}},
     [](const Game& g) {
       EXPECT_EQ(g.phase, PHASE_MOVEMENT);
       EXPECT_EQ(g.hexBCol, 8);
       EXPECT_EQ(g.hexBRow, 2);
     }},
    {"LeftAndRightOnTwoHexes",
     {{Push::kTap, SDL_BUTTON_LEFT, HexMidX(7), HexMidY(7, 5)},
      {Push::kTap, SDL_BUTTON_RIGHT, HexMidX(8), HexMidY(8, 2)}},
     [](const Game& g) {
       EXPECT_EQ(g.hexACol, 7);
       EXPECT_EQ(g.hexARow, 5);
       EXPECT_EQ(g.hexBCol, 8);
       EXPECT_EQ(g.hexBRow, 2);
     }},
    {"TwoLeftTapsOnTwoStripSlots",
     {{Push::kTap, SDL_BUTTON_LEFT, StripACellX(3), kStripMidY},
      {Push::kTap, SDL_BUTTON_LEFT, StripACellX(5), kStripMidY}},
     [](const Game& g) {
       EXPECT_EQ(g.chitSelectedA[3], 1);
       EXPECT_EQ(g.chitSelectedA[5], 1);
       EXPECT_EQ(g.chitSelectedA[4], 0);
     }},
    {"ThreeTapsOnOneStripSlot",
     {{Push::kTap, SDL_BUTTON_LEFT, StripACellX(2), kStripMidY},
      {Push::kTap, SDL_BUTTON_LEFT, StripACellX(2), kStripMidY},
      {Push::kTap, SDL_BUTTON_LEFT, StripACellX(2), kStripMidY}},
     [](const Game& g) { EXPECT_EQ(g.chitSelectedA[2], 1); }},
    {"ThreeTapsOnNext",
     {{Push::kTap, SDL_BUTTON_LEFT, kNextX, kButtonY},
      {Push::kTap, SDL_BUTTON_LEFT, kNextX, kButtonY},
      {Push::kTap, SDL_BUTTON_LEFT, kNextX, kButtonY}},
     [](const Game& g) { EXPECT_EQ(g.phase, PHASE_FIRE); }},
    {"LeftTapOnAStripSlotWhileRightIsHeldOnAHex",
     {{Push::kDown, SDL_BUTTON_RIGHT, HexMidX(8), HexMidY(8, 2)},
      {Push::kTap, SDL_BUTTON_LEFT, StripACellX(3), kStripMidY},
      {Push::kUp, SDL_BUTTON_RIGHT, HexMidX(8), HexMidY(8, 2)}},
     [](const Game& g) {
       EXPECT_EQ(g.hexBCol, 8);
       EXPECT_EQ(g.hexBRow, 2);
       EXPECT_EQ(g.chitSelectedA[3], 1);
     }},
    {"TwoRightTapsOnStripSlotsWhileLeftIsHeldOnAHex",
     {{Push::kDown, SDL_BUTTON_LEFT, HexMidX(7), HexMidY(7, 5)},
      {Push::kTap, SDL_BUTTON_RIGHT, StripACellX(2), kStripMidY},
      {Push::kTap, SDL_BUTTON_RIGHT, StripACellX(4), kStripMidY},
      {Push::kUp, SDL_BUTTON_LEFT, HexMidX(7), HexMidY(7, 5)}},
     [](const Game& g) {
       EXPECT_EQ(g.hexACol, 7);
       EXPECT_EQ(g.hexARow, 5);
       EXPECT_EQ(g.holdingChit, 1);
       EXPECT_EQ(g.heldChitSlot, 4);
     }},
};

TEST_F(SdlInput, BurstOfClicksActsInOrderEachWhereItLanded) {
  for (const BurstCase& c : kBursts) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Game> game = GameView();
    Game& g = *game;
    for (const Push& push : c.pushes) {
      if (push.kind == Push::kTap) PushTap(push.button, push.x, push.y);
      if (push.kind == Push::kDown) PushButton(SDL_MOUSEBUTTONDOWN, push.button, push.x, push.y);
      if (push.kind == Push::kUp) PushButton(SDL_MOUSEBUTTONUP, push.button, push.x, push.y);
      if (push.kind == Push::kMotion) PushMotion(push.x, push.y);
    }
    for (size_t frame = 0; frame <= c.pushes.size(); ++frame) RunFrame(g);
    c.check(g);
    // Later frames find nothing more to do.
    RunFrame(g);
    RunFrame(g);
    c.check(g);
    EXPECT_EQ(p().MouseDown(MOUSE_LEFT) + p().MouseDown(MOUSE_RIGHT), 0);
  }
}

// The pointer's buttons count only after the window was away from the player since the press:
// an ordinary press or drag is never let go by them, however stale their answer.
TEST_F(SdlInput, StalePointerNeverEndsAPressWhileTheWindowStaysWithThePlayer) {
  for (const Button& b : kButtons) {
    SCOPED_TRACE("button " + std::to_string(b.code));
    NextFrame();
    p().heldByPointer = 0;  // a stale answer
    PushButton(SDL_MOUSEBUTTONDOWN, b.sdl);
    ASSERT_EQ(p().MouseDown(b.code), 1);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_ENTER);
    PushMotion(300, 300);
    EXPECT_EQ(AnswersOtherThan(b.code, 1, 3 * SdlPlatform::kPointerCheckMs), 0);
    p().ClearMouseState();
  }
}

// The release went to no window of ours (the window hidden, minimised, or the pointer or the
// focus taken by another program): the wait itself finds the button up, and a pointer that
// still holds it keeps it held.
TEST_F(SdlInput, ReleaseMissedWhileAwayIsNoticedByTheWait) {
  const uint8_t aways[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_LEAVE, SDL_WINDOWEVENT_HIDDEN,
                           SDL_WINDOWEVENT_MINIMIZED};
  for (uint8_t away : aways) {
    for (const Button& b : kButtons) {
      SCOPED_TRACE("window event " + std::to_string(away) + ", button " + std::to_string(b.code));
      NextFrame();
      p().asked = 0;
      PushButton(SDL_MOUSEBUTTONDOWN, b.sdl);
      ASSERT_EQ(p().MouseDown(b.code), 1);
      PushWindowEvent(away);
      p().heldByPointer = b.code == MOUSE_LEFT ? SDL_BUTTON_LMASK : SDL_BUTTON_RMASK;
      EXPECT_EQ(AnswersOtherThan(b.code, 1, 2 * SdlPlatform::kPointerCheckMs), 0);
      EXPECT_GT(p().asked, 0);
      p().heldByPointer = 0;
      EXPECT_TRUE(LetGoWithinASecond(b.code));
    }
  }
}

// Back from away, the pointer is asked at once, before any wait.
TEST_F(SdlInput, WindowComingBackLooksForTheReleaseAtOnce) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  ASSERT_EQ(p().MouseDown(MOUSE_LEFT), 1);
  p().asked = 0;
  PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
  PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
  p().MouseX();
  EXPECT_EQ(p().asked, 1);
  EXPECT_EQ(p().MouseDown(MOUSE_LEFT), 0);
}

// Back with the player, the game sees the pointer where it is now, though no motion came while
// the window was away; a pointer outside the window leaves it where it was.
TEST_F(SdlInput, PointerIsTakenWhereItIsWhenTheWindowComesBack) {
  const uint8_t comebacks[] = {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_ENTER,
                               SDL_WINDOWEVENT_FOCUS_GAINED};
  int x = 300;
  for (uint8_t comeback : comebacks) {
    SCOPED_TRACE("window event " + std::to_string(comeback));
    PushMotion(100, 200);
    ASSERT_EQ(p().MouseX(), 100);
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    p().MouseX();
    p().place.reset();
    PushWindowEvent(comeback);
    EXPECT_EQ(p().MouseX(), 100);
    p().place = std::pair<int, int>{++x, 400};
    PushWindowEvent(comeback);
    EXPECT_EQ(p().MouseX(), x);
    EXPECT_EQ(p().MouseY(), 400);
    // A motion reported after the event (the pointer crossing into the window) is newer than
    // the pointer's answer, which may be stale.
    PushWindowEvent(comeback);
    PushMotion(500, 550);
    EXPECT_EQ(p().MouseX(), 500);
    EXPECT_EQ(p().MouseY(), 550);
  }
}

// Looking at the pointer must not take away a press the game has not asked about yet: a quick
// tap is over on the pointer before the game sees it.
TEST_F(SdlInput, PressNotYetAskedAboutOutlivesTheWindowComingBack) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  p().MouseX();
  EXPECT_EQ(p().MouseDown(MOUSE_LEFT), 1);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  p().MouseX();
  EXPECT_EQ(p().MouseDown(MOUSE_LEFT), 0);
}

// A touch standing in for the mouse holds no pointer button: only its release ends it.
TEST_F(SdlInput, TouchPressLastsUntilItsRelease) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200, SDL_TOUCH_MOUSEID);
  ASSERT_EQ(p().MouseDown(MOUSE_LEFT), 1);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(AnswersOtherThan(MOUSE_LEFT, 1, 2 * SdlPlatform::kPointerCheckMs), 0);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 200, SDL_TOUCH_MOUSEID);
  EXPECT_EQ(p().MouseDown(MOUSE_LEFT), 0);
}

TEST_F(SdlInput, KeysCountPressesNotRepeatsUnderTheirGameCodes) {
  struct Case {
    SDL_Keycode key;
    int code;
  };
  const Case cases[] = {{SDLK_RETURN, KEY_ENTER}, {SDLK_KP_ENTER, KEY_ENTER}, {SDLK_ESCAPE, KEY_ESCAPE},
                        {SDLK_SPACE, KEY_SPACE},  {SDLK_s, KEY_S}};
  for (const Case& c : cases) {
    PushKey(c.key);
    PushKey(c.key, true);
    PushKey(c.key);
    EXPECT_EQ(p().KeyPressCount(c.code), 2) << "key " << c.key;
    EXPECT_EQ(p().KeyPressCount(c.code), 0) << "key " << c.key;
  }
}

TEST_F(SdlInput, ClearingForgetsHeldButtonsAndCountedKeys) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  PushKey(SDLK_SPACE);
  ASSERT_EQ(p().MouseDown(MOUSE_RIGHT), 1);
  p().ClearMouseState();
  p().ClearKeyState();
  EXPECT_EQ(p().MouseDown(MOUSE_RIGHT), 0);
  EXPECT_EQ(p().KeyPressCount(KEY_SPACE), 0);
}

// The frame is drawn every time, but uploaded only when its pixels changed and presented only
// then. When the window asks to be drawn again, the event pump shows the frame it has at once,
// whatever the game is waiting for (here: a question about the mouse between two frames).
TEST_F(SdlInput, FrameIsUploadedOnlyWhenItChangesAndShownAgainAtOnceWhenTheWindowAsks) {
  auto frame = [&](std::vector<std::string> texts) {
    p().ClearScreen();
    int y = 10;
    for (const std::string& t : texts) p().DrawText(t, 10, y += 20);
    p().FlipBuffers(-1);
  };
  frame({"one"});
  frame({"one"});
  struct Step {
    const char* what;
    uint32_t event;        // pushed between the frames; 0 for none
    uint8_t windowEvent;   // for SDL_WINDOWEVENT
    int presentedAtOnce;   // by the event pump, before the next frame
    int uploadedAtOnce;
    std::vector<std::string> texts;
    int uploaded, presented;  // by the next frame
  };
  const Step steps[] = {
      {"the same frame", 0, 0, 0, 0, {"one"}, 0, 0},
      {"exposed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, 1, 0, {"one"}, 0, 0},
      {"resized", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, 1, 0, {"one"}, 0, 0},
      {"restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, 1, 0, {"one"}, 0, 0},
      {"shown", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, 1, 0, {"one"}, 0, 0},
      {"the texture lost", SDL_RENDER_TARGETS_RESET, 0, 1, 1, {"one"}, 0, 0},
      {"another frame", 0, 0, 0, 0, {"two"}, 1, 1},
      {"other calls, the same pixels", 0, 0, 0, 0, {"two", ""}, 0, 0},
      {"the first frame again", 0, 0, 0, 0, {"one"}, 1, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    long long uploads = p().uploads(), presents = p().presents();
    if (s.event != 0) {
      SDL_Event e{};
      e.type = s.event;
      e.window.event = s.windowEvent;
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    p().MouseDown(MOUSE_LEFT);
    EXPECT_EQ(p().presents() - presents, s.presentedAtOnce);
    EXPECT_EQ(p().uploads() - uploads, s.uploadedAtOnce);
    uploads = p().uploads();
    presents = p().presents();
    frame(s.texts);
    EXPECT_EQ(p().uploads() - uploads, s.uploaded);
    EXPECT_EQ(p().presents() - presents, s.presented);
  }
}

// One of the build's games run with the given environment changes (within the test runner's
// bound); its exit code and what it wrote on stderr. Its runtime folder is an empty one of its
// own: on a Wayland desktop the inherited one holds wayland-0, and the game would open there.
test::ProgramResult RunGame(const std::string& program, const std::vector<std::string>& unset,
                            const std::vector<std::string>& set) {
  test::WorkFolder folder;
  std::string runtime = folder.Path("runtime");
  std::error_code error;
  if (!std::filesystem::create_directory(runtime, error)) ADD_FAILURE() << "cannot make " << runtime;
  std::vector<std::string> env;
  for (const std::string& entry : test::CurrentEnvironment()) {
    std::string name = entry.substr(0, entry.find('='));
    bool drop = name == "ASAN_OPTIONS" || name == "XDG_RUNTIME_DIR";
    for (const std::string& u : unset) drop = drop || name == u;
    if (!drop) env.push_back(entry);
  }
  // The sanitizer build's leak check would only report the display libraries' own allocations.
  env.push_back("ASAN_OPTIONS=detect_leaks=0");
  env.push_back("XDG_RUNTIME_DIR=" + runtime);
  for (const std::string& s : set) env.push_back(s);
  return test::RunProgram({test::BinDir() + "/" + program}, env, std::chrono::seconds(20));
}

// A TCP port on the loopback, bound but not listening, held for the object's lifetime: an X
// display there has no server, and no other program can start one on it meanwhile.
class DeadDisplay {
 public:
  DeadDisplay() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "cannot bind a loopback port";
      return;
    }
    number_ = ntohs(address.sin_port) - 6000;  // X display N listens on TCP port 6000 + N
    if (number_ <= 0) ADD_FAILURE() << "port " << ntohs(address.sin_port) << " is below any display's";
  }
  ~DeadDisplay() {
    if (fd_ >= 0) close(fd_);
  }
  DeadDisplay(const DeadDisplay&) = delete;
  DeadDisplay& operator=(const DeadDisplay&) = delete;
  std::string Name() const { return "127.0.0.1:" + std::to_string(number_); }

 private:
  int fd_ = -1;
  int number_ = 0;
};

TEST(NoDisplay, EitherProgramEndsAtOnceWithStatusOneAndOneLineSayingWhy) {
  DeadDisplay dead;
  struct Case {
    const char* what;
    std::vector<std::string> set;
    std::string named;  // what the line must name
  };
  const Case cases[] = {
      {"no DISPLAY", {}, "DISPLAY is not set"},
      {"a DISPLAY without a server", {"DISPLAY=" + dead.Name()}, "DISPLAY=" + dead.Name()},
  };
  for (const char* program : {"vennick-hotseat", "vennick-solo"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(program) + " with " + c.what);
      test::ProgramResult out =
          RunGame(program, {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "SDL_VIDEODRIVER"}, c.set);
      EXPECT_EQ(out.exitCode, 1);
      ASSERT_FALSE(out.err.empty());
      EXPECT_EQ(out.err.find('\n'), out.err.size() - 1) << out.err;
      EXPECT_EQ(out.err.rfind("vennick: no display", 0), 0u) << out.err;
      EXPECT_NE(out.err.find(c.named), std::string::npos) << out.err;
      EXPECT_NE(out.err.find("x11"), std::string::npos) << out.err;
    }
  }
}

}  // namespace
}  // namespace vennick
