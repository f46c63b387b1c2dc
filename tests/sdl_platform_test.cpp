// The SDL back-end: its input and its presenting, fed with events on SDL's dummy driver, with
// a clock of the test's own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "opponent/opponent.h"
#include "platform/sdl_platform.h"
#include "screen/screen.h"
#include "test_support.h"
#include "x_events.h"

namespace vennick {
namespace {

// An SDL back-end on the dummy driver with a clock of the test's own, which moves on by a
// millisecond at every reading, and with no pacing: a test plays as fast as the machine goes,
// and the same every time. `feed` is called whenever the game may take another event and none
// waits: a test that makes its input one event at a time makes the next one there.
class TestWindow : public SdlPlatform {
 public:
  uint64_t clock = 0;
  int readingsPerMs = 1;  // how many readings of the clock a millisecond lasts
  std::function<void()> feed;
  // Called as each frame is about to be shown, with its drawing done: a test that makes its
  // input at chosen frames makes it here.
  std::function<void()> beforeShow;
  int rests = 0;  // the milliseconds given back
  int restsOutsideAWait = 0;

  void FlipBuffers(int pacing) override {
    if (beforeShow) beforeShow();
    SdlPlatform::FlipBuffers(pacing);
  }

 protected:
  uint64_t NowMs() override {
    // A wait that never ends fails the test instead of hanging it.
    if (++clock > 100000000) throw ProgramEnd{3};
    return clock / static_cast<uint64_t>(readingsPerMs);
  }
  void WaitForNextFrame() override {}
  void InputWanted() override {
    if (feed) feed();
  }
  void Rest() override {
    ++rests;
    if (!input().InWait()) ++restsOutsideAWait;
  }
};

// SDL's dummy driver, asked for while the object lives; the variable is put back afterwards.
class DummyDriver {
 public:
  DummyDriver() {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    if (old != nullptr) previous_ = old;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  ~DummyDriver() {
    if (previous_) {
      setenv("SDL_VIDEODRIVER", previous_->c_str(), 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
  }
  DummyDriver(const DummyDriver&) = delete;
  DummyDriver& operator=(const DummyDriver&) = delete;

 private:
  std::optional<std::string> previous_;
};

void PushButton(uint32_t type, uint8_t button, int x = 100, int y = 200, uint32_t which = 0) {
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
void PushTap(uint8_t button, int x = 100, int y = 200) {
  PushButton(SDL_MOUSEBUTTONDOWN, button, x, y);
  PushButton(SDL_MOUSEBUTTONUP, button, x, y);
}
void PushMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}
void PushKey(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = key;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Events wait, in SDL's queue or the back-end's.
bool EventsWait(const SdlPlatform& p) {
  return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE || p.input().waiting() > 0;
}

// A hotseat game in its full-screen view, three chits of each side on hex A and hex B.
std::unique_ptr<Game> GameView(Platform& p) {
  p.SetGraphicsMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 60, 0);
  auto g = std::make_unique<Game>(p, Edition::Hotseat);
  WriteStartingUnitRows(*g);
  for (int k = 1; k <= 3; ++k) g->board(g->hexACol, g->hexARow, k) = k;
  for (int k = 1; k <= 3; ++k) g->board(g->hexBCol, g->hexBRow, k) = 100 + k;
  return g;
}

// A work folder the game may save in, with the build's pictures beside it, so that END can load
// the counters again.
class GameFolder {
 public:
  GameFolder() {
    namespace fs = std::filesystem;
    fs::create_directory_symlink(test::BinDir() + "/fx", "fx");
    for (const fs::directory_entry& e : fs::directory_iterator(test::BinDir() + "/files")) {
      if (e.path().extension() == ".png") {
        fs::create_symlink(e.path(), fs::path("files") / e.path().filename());
      }
    }
  }
  // The set-up that S saved, or "(none)".
  std::string Saved() const {
    std::ifstream in(folder_.Path("files/ascenario.txt"), std::ios::binary);
    if (!in) return "(none)";
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  test::WorkFolder folder_;
};

class SdlInput : public ::testing::Test {
 protected:
  SdlInput() {
    platform_.emplace();
    platform_->SetGraphicsMode(800, 600, 0, 60, 0);
  }
  ~SdlInput() override { platform_.reset(); }

  TestWindow& p() { return *platform_; }
  // Passes of the frame loop until every event made has been taken, and two more.
  void PlayOut(Game& g) {
    for (int pass = 0; pass < 1000 && EventsWait(p()); ++pass) RunLoopPass(g);
    ASSERT_EQ(p().input().waiting(), 0u) << "events still wait";
    RunLoopPass(g);
    RunLoopPass(g);
  }
  // Asks MouseDown until it answers 0, for at most a second of the clock; true when it did.
  bool LetGoWithinASecond(int button) {
    uint64_t until = p().clock + 1000;
    while (p().clock < until) {
      if (p().MouseDown(button) == 0) return true;
    }
    return false;
  }

 private:
  DummyDriver driver_;
  std::optional<TestWindow> platform_;
};

struct Button {
  int code;
  uint8_t sdl;
};
const Button kButtons[] = {{MOUSE_LEFT, SDL_BUTTON_LEFT}, {MOUSE_RIGHT, SDL_BUTTON_RIGHT}};

// A tap is taken at the game's look, where it was pressed: handlers that only look at it never
// end it, and the one that waits for it sees it held for the minimum time, then released where
// it was released. The motion made after it reaches the game at the next look.
TEST_F(SdlInput, QuickTapIsHeldWhereItWasMadeUntilTheGameHasWaitedForIt) {
  for (const Button& b : kButtons) {
    SCOPED_TRACE("button " + std::to_string(b.code));
    PushButton(SDL_MOUSEBUTTONDOWN, b.sdl, 100, 200);
    PushButton(SDL_MOUSEBUTTONUP, b.sdl, 110, 210);
    PushMotion(300, 400);  // the pointer moves on at once
    p().NextLook();
    EXPECT_EQ(p().MouseX(), 100);
    EXPECT_EQ(p().MouseY(), 200);
    EXPECT_EQ(p().KeyPressCount(KEY_SPACE), 0);
    EXPECT_EQ(p().MouseDown(b.code == MOUSE_LEFT ? MOUSE_RIGHT : MOUSE_LEFT), 0);
    ASSERT_EQ(p().MouseDown(b.code), 1);
    uint64_t firstAnswer = p().clock;
    for (int handler = 0; handler < 5; ++handler) {
      ASSERT_EQ(p().MouseX(), 100);
      ASSERT_EQ(p().MouseDown(b.code), 1);
    }
    p().AwaitRelease(b.code);
    EXPECT_TRUE(LetGoWithinASecond(b.code));
    EXPECT_GE(p().clock, firstAnswer + 20) << "let go too early";
    EXPECT_EQ(p().MouseX(), 110);
    EXPECT_EQ(p().MouseY(), 210);
    p().FlipBuffers(-1);
    EXPECT_EQ(p().MouseX(), 110);
    p().NextLook();
    EXPECT_EQ(p().MouseX(), 300);
    EXPECT_EQ(p().MouseY(), 400);
  }
}

// The title has its look at every pass, and each look takes one event: Enter, typed after a key
// and a click the title does not read, ends it on the fourth pass, unshown.
TEST_F(SdlInput, TitleTakesOneEventAPassAndEndsOnEnter) {
  GameFolder folder;
  Game g(p(), Edition::Hotseat);
  PushKey(SDLK_SPACE);
  PushTap(SDL_BUTTON_LEFT, 100, 200);
  PushKey(SDLK_RETURN);
  p().beforeShow = [&] {
    if (p().frames() > 100) throw ProgramEnd{3};
  };
  try {
    StartUp(g);
  } catch (const ProgramEnd&) {
    FAIL() << "the title never took the Enter";
  }
  EXPECT_EQ(p().frames(), 3);
  EXPECT_EQ(p().canvas().width(), SCREEN_WIDTH);
}

// Keys typed together on the title belong to the title's window, which the game view replaces:
// an Escape typed with the Enter that ends the title, before it or after it, is forgotten with
// that window and never ends the game.
TEST_F(SdlInput, EscapeTypedWithTheTitlesEnterIsForgottenWithItsWindow) {
  const SDL_Keycode orders[][2] = {{SDLK_RETURN, SDLK_ESCAPE}, {SDLK_ESCAPE, SDLK_RETURN}};
  for (const auto& keys : orders) {
    SCOPED_TRACE(keys[0] == SDLK_ESCAPE ? "Escape first" : "Enter first");
    GameFolder folder;
    Game g(p(), Edition::Hotseat);
    PushKey(keys[0]);
    PushKey(keys[1]);
    const long long start = p().frames();
    p().beforeShow = [&] {
      if (p().frames() > start + 100) throw ProgramEnd{3};
    };
    try {
      StartUp(g);
      for (int pass = 0; pass < 3; ++pass) RunLoopPass(g);
    } catch (const ProgramEnd& end) {
      ADD_FAILURE() << (end.exitCode == 0 ? "the Escape typed on the title ended the game"
                                          : "the title never took the Enter");
    }
    p().beforeShow = nullptr;
  }
}

// A press that no handler waits for is let go at the game's next look: its release is the next
// event.
TEST_F(SdlInput, PressNoHandlerWaitsForEndsAtTheNextLook) {
  PushTap(SDL_BUTTON_LEFT, 100, 200);
  p().NextLook();
  EXPECT_EQ(p().MouseDown(MOUSE_LEFT), 1);
  p().FlipBuffers(-1);
  EXPECT_EQ(p().MouseDown(MOUSE_LEFT), 1);
  p().NextLook();
  EXPECT_EQ(p().MouseDown(MOUSE_LEFT), 0);
}

// A press longer than the minimum ends at its release.
TEST_F(SdlInput, LongPressEndsAtItsRelease) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  p().NextLook();
  ASSERT_EQ(p().MouseDown(MOUSE_LEFT), 1);
  p().AwaitRelease(MOUSE_LEFT);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(p().MouseDown(MOUSE_LEFT), 1);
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
    std::unique_ptr<Game> game = GameView(p());
    Game& g = *game;
    PushTap(c.button, c.x, c.y);
    RunLoopPass(g);
    c.check(g);
    // The next frames find the button up: nothing acts a second time.
    RunLoopPass(g);
    RunLoopPass(g);
    c.check(g);
    EXPECT_EQ(p().MouseDown(MOUSE_LEFT) + p().MouseDown(MOUSE_RIGHT), 0);
    EXPECT_EQ(p().MouseX(), c.x);
  }
}

// Input made faster than the game reads it, as from a stalled game or a quick hand: the whole
// burst is in the window's queue before the game looks. Every click and key acts once, in the
// order made, each where it was made: as the same input made slowly.
struct Push {
  enum Kind { kTap, kDown, kUp, kMotion, kKey } kind;
  uint8_t button;
  int x, y;
  SDL_Keycode key;
};
struct BurstCase {
  const char* name;
  void (*setup)(Game& g);
  std::vector<Push> pushes;
  void (*check)(const Game& g, const GameFolder& folder);
};

constexpr int kNextX = BUTTON_NEXT_X + 25;
constexpr int kButtonY = BUTTON_ROW_Y + 15;
constexpr int kStripMidY = STRIP_Y + 25;
constexpr int StripACellX(int k) { return STRIP_A_X + (k - 1) * STRIP_SLOT_STEP + 27; }
constexpr int StripBCellX(int k) { return STRIP_B_X + (k - 1) * STRIP_SLOT_STEP + 27; }
int HexMidX(int col) { return HexScreenX(col) + 30; }
int HexMidY(int col, int row) { return HexScreenY(col, row) + 32; }

void Make(const Push& push) {
  switch (push.kind) {
    case Push::kTap:
      PushMotion(push.x, push.y);
      PushTap(push.button, push.x, push.y);
      break;
    case Push::kDown:
      PushButton(SDL_MOUSEBUTTONDOWN, push.button, push.x, push.y);
      break;
    case Push::kUp:
      PushButton(SDL_MOUSEBUTTONUP, push.button, push.x, push.y);
      break;
    case Push::kMotion:
      PushMotion(push.x, push.y);
      break;
    case Push::kKey:
      PushKey(push.key);
      break;
  }
}

Push Tap(int x, int y, uint8_t button = SDL_BUTTON_LEFT) { return {Push::kTap, button, x, y, 0}; }

// Taps on strip A's slots, one to eight over and over, then taps on Next.
std::vector<Push> ManyTaps(int onSlots, int onNext) {
  std::vector<Push> pushes;
  for (int i = 0; i < onSlots; ++i) pushes.push_back(Tap(StripACellX(1 + i % MAX_STACK), kStripMidY));
  for (int i = 0; i < onNext; ++i) pushes.push_back(Tap(kNextX, kButtonY));
  return pushes;
}

int SavedLinesAt(const GameFolder& folder, const char* colRow) {
  std::string saved = folder.Saved();
  int lines = 0;
  for (size_t at = saved.find(colRow); at != std::string::npos; at = saved.find(colRow, at + 1)) {
    lines += at == 0 || saved[at - 1] == '\n' ? 1 : 0;
  }
  return lines;
}

const BurstCase kBursts[] = {
    {"LeftOnNextThenRightOnAHex",
     nullptr,
     {Tap(kNextX, kButtonY), Tap(HexMidX(8), HexMidY(8, 2), SDL_BUTTON_RIGHT)},
     [](const Game& g, const GameFolder&) {
       EXPECT_EQ(g.phase, PHASE_MOVEMENT);
       EXPECT_EQ(g.hexBCol, 8);
       EXPECT_EQ(g.hexBRow, 2);
     }},
    {"LeftAndRightOnTwoHexes",
     nullptr,
     {Tap(HexMidX(7), HexMidY(7, 5)), Tap(HexMidX(8), HexMidY(8, 2), SDL_BUTTON_RIGHT)},
     [](const Game& g, const GameFolder&) {
       EXPECT_EQ(g.hexACol, 7);
       EXPECT_EQ(g.hexARow, 5);
       EXPECT_EQ(g.hexBCol, 8);
       EXPECT_EQ(g.hexBRow, 2);
     }},
    {"TwoLeftTapsOnTwoStripSlots",
     nullptr,
     {Tap(StripACellX(3), kStripMidY), Tap(StripACellX(5), kStripMidY)},
     [](const Game& g, const GameFolder&) {
       EXPECT_EQ(g.chitSelectedA[3], 1);
       EXPECT_EQ(g.chitSelectedA[5], 1);
       EXPECT_EQ(g.chitSelectedA[4], 0);
     }},
    {"ThreeTapsOnOneStripSlot",
     nullptr,
     {Tap(StripACellX(2), kStripMidY), Tap(StripACellX(2), kStripMidY), Tap(StripACellX(2), kStripMidY)},
     [](const Game& g, const GameFolder&) { EXPECT_EQ(g.chitSelectedA[2], 1); }},
    {"ThreeTapsOnNext",
     nullptr,
     {Tap(kNextX, kButtonY), Tap(kNextX, kButtonY), Tap(kNextX, kButtonY)},
     [](const Game& g, const GameFolder&) { EXPECT_EQ(g.phase, PHASE_FIRE); }},
    {"LeftTapOnAStripSlotWhileRightIsHeldOnAHex",
     nullptr,
     {{Push::kDown, SDL_BUTTON_RIGHT, HexMidX(8), HexMidY(8, 2), 0},
      Tap(StripACellX(3), kStripMidY),
      {Push::kUp, SDL_BUTTON_RIGHT, HexMidX(8), HexMidY(8, 2), 0}},
     [](const Game& g, const GameFolder&) {
       EXPECT_EQ(g.hexBCol, 8);
       EXPECT_EQ(g.hexBRow, 2);
       EXPECT_EQ(g.chitSelectedA[3], 1);
     }},
    {"TwoRightTapsOnStripSlotsWhileLeftIsHeldOnAHex",
     nullptr,
     {{Push::kDown, SDL_BUTTON_LEFT, HexMidX(7), HexMidY(7, 5), 0},
      Tap(StripACellX(2), kStripMidY, SDL_BUTTON_RIGHT),
      Tap(StripACellX(4), kStripMidY, SDL_BUTTON_RIGHT),
      {Push::kUp, SDL_BUTTON_LEFT, HexMidX(7), HexMidY(7, 5), 0}},
     [](const Game& g, const GameFolder&) {
       EXPECT_EQ(g.hexACol, 7);
       EXPECT_EQ(g.hexARow, 5);
       EXPECT_EQ(g.holdingChit, 1);
       EXPECT_EQ(g.heldChitSlot, 4);
     }},
    // The fight shows a frame of its own before it resolves; the hex clicked after Fight is
    // still picked.
    {"FightThenAHex",
     [](Game& g) { g.phase = PHASE_FIGHT; },
     {Tap(BUTTON_FIGHT_X + 25, kButtonY), Tap(HexMidX(7), HexMidY(7, 5))},
     [](const Game& g, const GameFolder&) {
       EXPECT_EQ(g.fightButtonLamp, 1);
       EXPECT_EQ(g.hexACol, 7);
       EXPECT_EQ(g.hexARow, 5);
     }},
    // A drag acts where it began: the button under the press, the hex under the press (picked
    // where the release was made, as a map click is).
    {"DragFromNextOntoAStripSlot",
     nullptr,
     {{Push::kMotion, 0, kNextX, kButtonY, 0},
      {Push::kDown, SDL_BUTTON_LEFT, kNextX, kButtonY, 0},
      {Push::kMotion, 0, StripACellX(2), kStripMidY, 0},
      {Push::kUp, SDL_BUTTON_LEFT, StripACellX(2), kStripMidY, 0}},
     [](const Game& g, const GameFolder&) {
       EXPECT_EQ(g.phase, PHASE_MOVEMENT);
       EXPECT_EQ(g.chitSelectedA[2], 0);
     }},
    {"DragFromAHexOntoAStripSlot",
     nullptr,
     {{Push::kMotion, 0, HexMidX(7), HexMidY(7, 5), 0},
      {Push::kDown, SDL_BUTTON_LEFT, HexMidX(7), HexMidY(7, 5), 0},
      {Push::kMotion, 0, StripACellX(2), kStripMidY, 0},
      {Push::kUp, SDL_BUTTON_LEFT, StripACellX(2), kStripMidY, 0}},
     [](const Game& g, const GameFolder&) {
       EXPECT_EQ(g.hexACol, 2);  // the column under the release; the row is kept
       EXPECT_EQ(g.hexARow, 3);
       EXPECT_EQ(g.chitSelectedA[2], 0);
     }},
    // Keys take their turn among the clicks: Space drops the chit picked up before it, after
    // the clicks made in between, and the click after it toggles instead of swapping.
    {"SpaceAfterAPickUpAndTwoClicks",
     nullptr,
     {Tap(StripACellX(1), kStripMidY, SDL_BUTTON_RIGHT), Tap(StripBCellX(1), kStripMidY),
      Tap(StripBCellX(2), kStripMidY), {Push::kKey, 0, 0, 0, SDLK_SPACE},
      Tap(StripACellX(3), kStripMidY)},
     [](const Game& g, const GameFolder&) {
       EXPECT_EQ(g.holdingChit, 0);
       EXPECT_EQ(g.board(g.hexACol, g.hexARow, 1), 1);
       EXPECT_EQ(g.board(g.hexACol, g.hexARow, 3), 3);
       EXPECT_EQ(g.chitSelectedA[3], 1);
       EXPECT_EQ(g.chitSelectedB[1] + g.chitSelectedB[2], 2);
     }},
    // S typed after a move saves the board as moved.
    {"SaveAfterAMove",
     nullptr,
     {Tap(kNextX, kButtonY), Tap(HexMidX(4), HexMidY(4, 3)),
      Tap(HexMidX(4), HexMidY(4, 4), SDL_BUTTON_RIGHT), Tap(BUTTON_MOVE_X + 25, kButtonY),
      {Push::kKey, 0, 0, 0, SDLK_s}},
     [](const Game& g, const GameFolder& folder) {
       EXPECT_EQ(g.board(4, 4, 1), 1);
       EXPECT_EQ(SavedLinesAt(folder, "0404"), 3) << folder.Saved();
       EXPECT_EQ(SavedLinesAt(folder, "0403"), 0) << folder.Saved();
     }},
    // The bound counts clicks, not the events between them: 64 clicks made during a stall, with
    // the pointer moving before each, all act.
    {"SixtyFourClicks",
     nullptr,
     ManyTaps(60, 4),
     [](const Game& g, const GameFolder&) {
       for (int k = 1; k <= MAX_STACK; ++k) EXPECT_EQ(g.chitSelectedA[k], k <= 4 ? 0 : 1) << k;
       EXPECT_EQ(g.phase, PHASE_FIGHT);
     }},
};

TEST_F(SdlInput, BurstPlaysAsTheSameInputMadeSlowly) {
  for (const BurstCase& c : kBursts) {
    SCOPED_TRACE(c.name);
    GameFolder folder;
    std::unique_ptr<Game> game = GameView(p());
    Game& g = *game;
    if (c.setup != nullptr) c.setup(g);
    for (const Push& push : c.pushes) Make(push);
    PlayOut(g);
    c.check(g, folder);
    // Later frames find nothing more to do.
    RunLoopPass(g);
    c.check(g, folder);
    EXPECT_EQ(p().MouseDown(MOUSE_LEFT) + p().MouseDown(MOUSE_RIGHT), 0);
  }
}

// A long wait for a release gives the processor back between its questions; the frame's
// handlers after it ask at full speed, so that the next click's frame comes on time. Here the
// machine asks a hundred questions a millisecond, and the tap's release waits in the stream
// from the start, as after a stall: the 20 ms hold lasts two thousand questions.
TEST_F(SdlInput, OnlyALongWaitForAReleaseGivesTheProcessorBack) {
  std::unique_ptr<Game> game = GameView(p());
  Game& g = *game;
  p().readingsPerMs = 100;
  Make(Tap(StripACellX(2), kStripMidY));
  RunLoopPass(g);
  EXPECT_EQ(g.chitSelectedA[2], 1);
  EXPECT_GT(p().rests, 500);
  EXPECT_EQ(p().restsOutsideAWait, 0) << "questions after the wait were held up";
}

// A release that went to another program while the window was away (hidden, or the pointer
// taken) is noticed at the X server's next pointer event, which says the button is up; one
// that says it is down changes nothing. A touch holds no pointer button.
TEST_F(SdlInput, ReleaseLostWhileAwayEndsTheWaitAtTheServersNextPointerEvent) {
  const test::XPointerEvent kinds[] = {test::XPointerEvent::kEnter, test::XPointerEvent::kMotion,
                                       test::XPointerEvent::kLeave};
  for (test::XPointerEvent kind : kinds) {
    for (const Button& b : kButtons) {
      for (bool byTouch : {false, true}) {
        SCOPED_TRACE("X event " + std::to_string(static_cast<int>(kind)) + ", button " +
                     std::to_string(b.code) + (byTouch ? ", a touch" : ""));
        PushButton(SDL_MOUSEBUTTONDOWN, b.sdl, 100, 200, byTouch ? SDL_TOUCH_MOUSEID : 0);
        p().NextLook();
        ASSERT_EQ(p().MouseDown(b.code), 1);
        p().AwaitRelease(b.code);
        bool left = b.code == MOUSE_LEFT;
        test::PushXEvent(kind, 300, 310, left, !left);  // the button still down
        for (int i = 0; i < 100; ++i) ASSERT_EQ(p().MouseDown(b.code), 1);
        test::PushXEvent(kind, 300, 310, false, false);
        if (byTouch) {
          for (int i = 0; i < 100; ++i) ASSERT_EQ(p().MouseDown(b.code), 1);
          PushButton(SDL_MOUSEBUTTONUP, b.sdl, 100, 200, SDL_TOUCH_MOUSEID);
        }
        EXPECT_TRUE(LetGoWithinASecond(b.code));
        EXPECT_EQ(p().MouseX(), byTouch ? 100 : 300);
        if (!byTouch) PushButton(SDL_MOUSEBUTTONUP, b.sdl, 300, 310);  // SDL's own, later
        p().NextLook();
        EXPECT_EQ(p().MouseDown(b.code), 0);
      }
    }
  }
}

// The click made at once after a release was lost while the window was away: SDL, which never
// saw the release, drops the click's press as a repeat and reports only its release. The press
// comes from the X server's event, and both clicks act, each where it was made.
struct LostReleaseCase {
  const char* name;
  int heldX, heldY;
  void (*check)(const Game& g);
};

const LostReleaseCase kLostReleases[] = {
    {"HeldOnAStripSlot", StripACellX(2), kStripMidY,
     [](const Game& g) { EXPECT_EQ(g.chitSelectedA[2], 1); }},
    {"HeldOnAHex", HexMidX(7), HexMidY(7, 5),
     [](const Game& g) {
       EXPECT_EQ(g.hexACol, 7);
       EXPECT_EQ(g.hexARow, 5);
     }},
};

TEST_F(SdlInput, ClickRightAfterAReleaseLostWhileAwayCounts) {
  for (const LostReleaseCase& c : kLostReleases) {
    for (bool stalled : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (stalled ? ", all in one pump" : ", while the game waits"));
      std::unique_ptr<Game> game = GameView(p());
      Game& g = *game;
      // Back where it left, with the button up; then at once onto Next, and a click there.
      auto comeBackAndClickNext = [&c] {
        test::PushXEvent(test::XPointerEvent::kEnter, c.heldX, c.heldY, false, false);
        PushMotion(kNextX, kButtonY);
        test::PushXEvent(test::XPointerEvent::kButtonPress, kNextX, kButtonY, false, false, 1);
        test::PushXEvent(test::XPointerEvent::kButtonRelease, kNextX, kButtonY, true, false, 1);
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kNextX, kButtonY);
      };
      PushMotion(c.heldX, c.heldY);
      PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.heldX, c.heldY);
      test::PushXEvent(test::XPointerEvent::kLeave, c.heldX, c.heldY, true, false);
      if (stalled) {
        comeBackAndClickNext();
      } else {
        p().feed = [&] {
          comeBackAndClickNext();
          p().feed = nullptr;
        };
      }
      PlayOut(g);
      p().feed = nullptr;
      c.check(g);
      EXPECT_EQ(g.phase, PHASE_MOVEMENT) << "the click on Next was lost";
      EXPECT_EQ(p().MouseDown(MOUSE_LEFT), 0);
    }
  }
}

TEST_F(SdlInput, KeysCountEachPressNotRepeatsUnderTheirGameCodesEachInItsTurn) {
  struct Case {
    SDL_Keycode key;
    int code;
  };
  const Case cases[] = {{SDLK_RETURN, KEY_ENTER}, {SDLK_KP_ENTER, KEY_ENTER}, {SDLK_ESCAPE, KEY_ESCAPE},
                        {SDLK_SPACE, KEY_SPACE},  {SDLK_s, KEY_S}};
  for (const Case& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.key));
    PushKey(c.key);
    PushKey(c.key, true);
    PushKey(SDLK_a);  // a key the game never asks about
    PushKey(c.key);
    for (int expected : {1, 1, 0}) {
      p().NextLook();
      EXPECT_EQ(p().KeyPressCount(c.code), expected);
      EXPECT_EQ(p().KeyPressCount(c.code), 0);  // the question resets the count
    }
  }
}

TEST_F(SdlInput, ClearingForgetsHeldButtonsAndCountedKeys) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  p().NextLook();
  ASSERT_EQ(p().MouseDown(MOUSE_RIGHT), 1);
  PushKey(SDLK_SPACE);
  p().NextLook();
  p().MouseX();
  p().ClearMouseState();
  p().ClearKeyState();
  EXPECT_EQ(p().MouseDown(MOUSE_RIGHT), 0);
  EXPECT_EQ(p().KeyPressCount(KEY_SPACE), 0);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
  p().NextLook();
  EXPECT_EQ(p().MouseDown(MOUSE_RIGHT), 0);
  EXPECT_EQ(p().input().waiting(), 0u);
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
    int texturesMade;
    std::vector<std::string> texts;
    int uploaded, presented;  // by the next frame
  };
  const Step steps[] = {
      {"the same frame", 0, 0, 0, 0, 0, {"one"}, 0, 0},
      {"exposed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, 1, 0, 0, {"one"}, 0, 0},
      {"resized", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, 1, 0, 0, {"one"}, 0, 0},
      {"restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, 1, 0, 0, {"one"}, 0, 0},
      {"shown", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, 1, 0, 0, {"one"}, 0, 0},
      {"the texture's contents lost", SDL_RENDER_TARGETS_RESET, 0, 1, 1, 0, {"one"}, 0, 0},
      {"the device reset, every texture lost", SDL_RENDER_DEVICE_RESET, 0, 1, 1, 1, {"one"}, 0, 0},
      {"another frame", 0, 0, 0, 0, 0, {"two"}, 1, 1},
      {"other calls, the same pixels", 0, 0, 0, 0, 0, {"two", ""}, 0, 0},
      {"the first frame again", 0, 0, 0, 0, 0, {"one"}, 1, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    long long uploads = p().uploads(), presents = p().presents(), textures = p().textures();
    if (s.event != 0) {
      SDL_Event e{};
      e.type = s.event;
      e.window.event = s.windowEvent;
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    p().MouseDown(MOUSE_LEFT);
    EXPECT_EQ(p().presents() - presents, s.presentedAtOnce);
    EXPECT_EQ(p().uploads() - uploads, s.uploadedAtOnce);
    EXPECT_EQ(p().textures() - textures, s.texturesMade);
    uploads = p().uploads();
    presents = p().presents();
    frame(s.texts);
    EXPECT_EQ(p().uploads() - uploads, s.uploaded);
    EXPECT_EQ(p().presents() - presents, s.presented);
  }
}

// The input, one line per event, for a failure's message.
std::string Describe(const std::vector<Push>& input) {
  std::string text;
  auto place = [](const Push& p) { return " " + std::to_string(p.x) + " " + std::to_string(p.y); };
  auto button = [](const Push& p) { return p.button == SDL_BUTTON_LEFT ? "left" : "right"; };
  for (const Push& p : input) {
    switch (p.kind) {
      case Push::kTap:
        text += std::string("tap ") + button(p) + place(p);
        break;
      case Push::kMotion:
        text += "move" + place(p);
        break;
      case Push::kDown:
      case Push::kUp:
        text += std::string(p.kind == Push::kDown ? "down " : "up ") + button(p) + place(p);
        break;
      case Push::kKey:
        text += std::string("key ") + SDL_GetKeyName(p.key);
        break;
    }
    text += "\n";
  }
  return text;
}

std::vector<std::pair<int, int>> PlacesToClick() {
  std::vector<std::pair<int, int>> places;
  for (int k = 1; k <= MAX_STACK; ++k) {
    places.push_back({StripACellX(k), kStripMidY});
    places.push_back({StripBCellX(k), kStripMidY});
  }
  for (int x1 : {BUTTON_MOVE_X, BUTTON_RALLY_X, BUTTON_SHOOT_X, BUTTON_FIGHT_X, BUTTON_NEXT_X,
                 BUTTON_END_X, BUTTON_NEW_X}) {
    places.push_back({x1 + 25, kButtonY});
  }
  // Next and New come up more often, so that games go through the phases and deal set-ups.
  places.push_back({kNextX, kButtonY});
  places.push_back({kNextX, kButtonY});
  places.push_back({BUTTON_NEW_X + 25, kButtonY});
  const std::pair<int, int> hexes[] = {{4, 3}, {4, 4}, {5, 3}, {3, 3}, {15, 2}, {14, 2},
                                       {7, 5}, {8, 2}, {1, 1}, {17, 10}, {9, 6}};
  for (auto [col, row] : hexes) places.push_back({HexMidX(col), HexMidY(col, row)});
  places.push_back({600, 700});                 // the panel: no handler's
  places.push_back({STRIP_A_X - 1 + STRIP_SLOT_STEP, kStripMidY});  // a bound between two cells
  places.push_back({500, BOARD_AREA_BOTTOM});    // the map's lower bound
  return places;
}

std::vector<Push> RandomInput(std::mt19937& random, int steps) {
  const std::vector<std::pair<int, int>> places = PlacesToClick();
  auto somewhere = [&] { return places[random() % places.size()]; };
  std::vector<Push> made;
  bool down[2] = {false, false};
  const uint8_t sdlButton[2] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT};
  int presses = 0;
  for (int i = 0; i < steps; ++i) {
    unsigned roll = random() % 100;
    auto [x, y] = somewhere();
    int b = random() % 3 == 0 ? 1 : 0;
    if (roll < 60 && !down[b] && presses < 60) {
      made.push_back({Push::kMotion, 0, x, y, 0});
      made.push_back({Push::kDown, sdlButton[b], x, y, 0});
      ++presses;
      down[b] = true;
      if (random() % 3 != 0) {  // most clicks are taps
        made.push_back({Push::kUp, sdlButton[b], x, y, 0});
        down[b] = false;
      }
    } else if (roll < 60 && down[b]) {
      made.push_back({Push::kUp, sdlButton[b], x, y, 0});  // a drag, or a late release
      down[b] = false;
    } else if (roll < 80) {
      made.push_back({Push::kMotion, 0, x, y, 0});
    } else {
      made.push_back({Push::kKey, 0, 0, 0, roll < 92 ? SDLK_SPACE : SDLK_s});
    }
  }
  for (int b : {0, 1}) {
    if (down[b]) made.push_back({Push::kUp, sdlButton[b], 600, 700, 0});
  }
  return made;
}

struct Ending {
  std::string state;
  std::string saved;
};

Ending Play(const std::vector<Push>& input, bool oneAtATime) {
  GameFolder folder;
  TestWindow window;
  std::unique_ptr<Game> game = GameView(window);
  Game& g = *game;
  size_t made = 0;
  if (oneAtATime) {
    window.feed = [&] {
      if (made < input.size()) Make(input[made++]);
    };
  } else {
    for (; made < input.size(); ++made) Make(input[made]);
  }
  try {
    for (int pass = 0; pass < 5000 && (made < input.size() || EventsWait(window)); ++pass) {
      RunLoopPass(g);
    }
    for (int pass = 0; pass < 3; ++pass) RunLoopPass(g);
  } catch (const ProgramEnd&) {
    ADD_FAILURE() << "the game waited for ever";
  }
  EXPECT_EQ(made, input.size());
  EXPECT_EQ(window.input().waiting(), 0u);
  return {StateJson(g), folder.Saved()};
}

// The rule the window's input keeps: how its events are grouped into pumps never changes what
// the game does. Random input over the board, the strips and the buttons (presses and
// releases of both buttons, taps, drags, clicks made while the other button is held, motions,
// Space and S) is played twice through the real frame loop: all made in one pump before the
// game looks, and made one event at a time, each when the game has had its look at the one
// before and may take another. The two games must end alike, their saved set-ups too.
TEST(SdlInputProperty, GroupingOfTheEventsIntoPumpsNeverChangesWhatTheGameDoes) {
  DummyDriver driver;
  for (unsigned seed = 1; seed <= 24; ++seed) {
    std::mt19937 random(seed);
    std::vector<Push> input = RandomInput(random, 40);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", input:\n" + Describe(input));
    Ending inOnePump = Play(input, false);
    Ending oneAtATime = Play(input, true);
    EXPECT_EQ(inOnePump.state, oneAtATime.state);
    EXPECT_EQ(inOnePump.saved, oneAtATime.saved);
  }
}

// The solo edition's computer turn: nothing the game asks for while the computer moves its
// chits, so what the player makes meanwhile is what the mouse and keys are then, and the first
// pause of its combat forgets it, however the events were grouped. Each pause takes only what
// is made while it waits.

// A solo game in its view, both armies mixed in the middle of the map: the computer fights
// and fires there, and pauses. Without the computer's chits, its turn never pauses.
std::unique_ptr<Game> SoloView(Platform& p, bool computerChits = true) {
  p.SetGraphicsMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 60, 0);
  auto g = std::make_unique<Game>(p, Edition::Solo);
  g->runComputerTurn = RunComputerTurn;
  WriteStartingUnitRows(*g);
  const struct {
    int col, row;
    std::vector<int> units;
  } stacks[] = {{8, 5, {1, 2, 101, 102}}, {9, 5, {3, 103}}, {8, 6, {4, 104, 105}}, {10, 5, {5, 13}}};
  for (const auto& s : stacks) {
    int slot = 0;
    for (int unit : s.units) {
      if (computerChits || unit < 100) g->board(s.col, s.row, ++slot) = unit;
    }
  }
  return g;
}

// The player clicks Next four times and END, all at once: the computer's turn comes at the
// fifth frame.
void MakeTheTurnEnd() {
  for (int i = 0; i < 4; ++i) Make(Tap(kNextX, kButtonY));
  Make(Tap(BUTTON_END_X + 25, kButtonY));
}

// The computer's turn, which sets `returned` as it returns to END's frame.
std::function<void(Game&)> ComputerTurnTelling(bool& returned) {
  return [&returned](Game& g) {
    RunComputerTurn(g);
    returned = true;
  };
}

bool ShowsThePausePrompt(const Canvas& canvas) {
  const std::vector<DrawOp>& ops = canvas.log().ops();
  return !ops.empty() && ops.back().kind == DrawKind::Image && ops.back().x1 == PRESS_PROMPT_X &&
         (ops.back().y1 == PRESS_PROMPT_Y || ops.back().y1 == PRESS2_PROMPT_Y);
}

// How the input made during the computer's moves reaches the window.
enum class Grouping {
  kWithTheEndClick,  // queued behind END's release, all in one pump before the game looks
  kInOnePump,        // all at one frame of the turn
  kSpread,           // each at a frame of its own
};

struct TurnInput {
  std::vector<Push> during;  // made while the computer moves its chits
  std::vector<int> frameOf;  // the frame of the turn each is made at, when spread
  std::vector<std::vector<Push>> answers;  // made at the second frame of each pause in turn
};

constexpr SDL_Keycode kTurnKeys[] = {SDLK_RETURN, SDLK_SPACE, SDLK_ESCAPE, SDLK_s};

// `first`: what comes right after END's release (nothing, a motion or Enter); then clicks,
// drags, held buttons, motions and keys over the map, the strips and the buttons.
TurnInput RandomTurnInput(std::mt19937& random, Push::Kind first) {
  const std::vector<std::pair<int, int>> places = PlacesToClick();
  auto somewhere = [&] { return places[random() % places.size()]; };
  const uint8_t sdlButton[2] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT};
  TurnInput in;
  if (first == Push::kMotion) in.during.push_back({Push::kMotion, 0, kNextX + 60, kButtonY - 30, 0});
  if (first == Push::kKey) in.during.push_back({Push::kKey, 0, 0, 0, SDLK_RETURN});
  bool down[2] = {false, false};
  for (int i = 0, steps = 4 + static_cast<int>(random() % 10); i < steps; ++i) {
    auto [x, y] = somewhere();
    int b = random() % 3 == 0 ? 1 : 0;
    unsigned roll = random() % 100;
    if (roll < 40) {
      Push::Kind kind = down[b] ? Push::kUp : Push::kDown;
      in.during.push_back({Push::kMotion, 0, x, y, 0});
      in.during.push_back({kind, sdlButton[b], x, y, 0});
      down[b] = !down[b];
    } else if (roll < 60) {
      in.during.push_back({Push::kMotion, 0, x, y, 0});
    } else {
      in.during.push_back({Push::kKey, 0, 0, 0, kTurnKeys[random() % std::size(kTurnKeys)]});
    }
  }
  for (int b : {0, 1}) {
    if (down[b]) in.during.push_back({Push::kUp, sdlButton[b], 600, 700, 0});
  }
  // The first event at the first frame of the turn, the others later, some at one frame.
  for (size_t i = 0; i < in.during.size(); ++i) {
    in.frameOf.push_back(i == 0 ? 0 : in.frameOf.back() + static_cast<int>(random() % 4));
  }
  for (int i = 0; i < 40; ++i) {
    auto [x, y] = somewhere();
    unsigned roll = random() % 10;
    if (roll < 4) {
      in.answers.push_back({Tap(x, y, sdlButton[roll % 2])});
    } else {
      SDL_Keycode key = roll < 6 ? SDLK_SPACE : (roll < 9 ? SDLK_ESCAPE : SDLK_RETURN);
      in.answers.push_back({{Push::kKey, 0, 0, 0, key}});
    }
  }
  return in;
}

struct SoloEnding {
  std::string state;
  std::vector<int> pauses;  // the frames each pause of the turn showed
  long long firstPauseAtFrame = -1;
};

// The player clicks Next four times and END, all at once; the computer's turn follows, then
// three frames of the player's next turn.
SoloEnding PlaySolo(const TurnInput& in, Grouping grouping, int onePumpFrame) {
  GameFolder folder;
  TestWindow window;
  std::unique_ptr<Game> game = SoloView(window);
  Game& g = *game;
  window.canvas().SetLogging(true);
  MakeTheTurnEnd();
  size_t made = 0;
  auto makeUpTo = [&](int frame) {
    for (; made < in.during.size() && (grouping != Grouping::kSpread || in.frameOf[made] <= frame); ++made) {
      Make(in.during[made]);
    }
  };
  if (grouping == Grouping::kWithTheEndClick) makeUpTo(0);

  SoloEnding ending;
  int turnFrame = -1;
  int blink = g.promptBlink;
  int framesInPause = 0;
  window.beforeShow = [&] {
    if (window.frames() > 20000) throw ProgramEnd{3};  // a pause that never ends
    if (g.turnNumber == 0) return;
    ++turnFrame;
    if (grouping == Grouping::kSpread || turnFrame == onePumpFrame) makeUpTo(turnFrame);
    // A pause began since the last frame shown, or this frame shows one.
    if (g.promptBlink != blink) {
      blink = g.promptBlink;
      ending.pauses.push_back(0);
      framesInPause = 0;
      if (ending.firstPauseAtFrame < 0) ending.firstPauseAtFrame = turnFrame;
    }
    if (ShowsThePausePrompt(window.canvas())) {
      ++ending.pauses.back();
      if (++framesInPause == 2) {
        for (const Push& push : in.answers[(ending.pauses.size() - 1) % in.answers.size()]) Make(push);
      }
    }
  };
  try {
    for (int pass = 0; pass < 100 && g.turnNumber == 0; ++pass) RunLoopPass(g);
    EXPECT_EQ(g.turnNumber, 1) << "END was not taken";
    for (int pass = 0; pass < 3; ++pass) RunLoopPass(g);
  } catch (const ProgramEnd& end) {
    ADD_FAILURE() << (end.exitCode == 0 ? "the game ended on an Escape" : "the game waited for ever");
  }
  EXPECT_EQ(made, in.during.size());
  ending.state = StateJson(g);
  return ending;
}

TEST(SdlInputProperty, WhatIsMadeWhileTheComputerMovesIsClearedByItsFirstPauseHoweverGrouped) {
  DummyDriver driver;
  const Push::Kind firsts[] = {Push::kTap, Push::kMotion, Push::kKey};  // (kTap: nothing first)
  for (unsigned seed = 1; seed <= 9; ++seed) {
    std::mt19937 random(seed);
    Push::Kind first = firsts[seed % 3];
    TurnInput in = RandomTurnInput(random, first);
    int onePumpFrame = static_cast<int>(random() % 3);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", made during the moves:\n" + Describe(in.during));
    std::vector<SoloEnding> endings;
    for (Grouping grouping : {Grouping::kWithTheEndClick, Grouping::kInOnePump, Grouping::kSpread}) {
      SCOPED_TRACE("grouping " + std::to_string(static_cast<int>(grouping)));
      endings.push_back(PlaySolo(in, grouping, onePumpFrame));
      const SoloEnding& e = endings.back();
      ASSERT_FALSE(e.pauses.empty()) << "the computer never paused";
      EXPECT_GT(e.firstPauseAtFrame, in.frameOf.back()) << "input made after the first pause began";
      // Each pause showed its prompt and waited for the answer made at its second frame.
      for (size_t i = 0; i < e.pauses.size(); ++i) EXPECT_EQ(e.pauses[i], 2) << "pause " << i + 1;
    }
    for (size_t i = 1; i < endings.size(); ++i) {
      EXPECT_EQ(endings[i].pauses, endings[0].pauses) << "grouping " << i;
      EXPECT_EQ(endings[i].state, endings[0].state) << "grouping " << i;
    }
  }
}

// A turn in which the computer never pauses (it has no chit on the map): what was made while
// it moved is left for the frame loop, which reads it after the turn. An Escape ends the game
// before the next frame is drawn; a button pressed then, and still held, acts at its release.
TEST_F(SdlInput, WithoutAPauseTheLoopReadsAfterTheTurnWhatWasMadeDuringIt) {
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape typed" : "the right button held");
    GameFolder folder;
    std::unique_ptr<Game> game = SoloView(p(), false);
    Game& g = *game;
    MakeTheTurnEnd();
    int turnFrame = 0;
    p().beforeShow = [&] {
      if (g.turnNumber == 0 || ++turnFrame != 3) return;
      if (escape) {
        PushKey(SDLK_ESCAPE);
      } else {
        PushMotion(HexMidX(8), HexMidY(8, 2));
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, HexMidX(8), HexMidY(8, 2));
      }
    };
    for (int pass = 0; pass < 20 && g.turnNumber == 0; ++pass) RunLoopPass(g);
    p().beforeShow = nullptr;
    ASSERT_GT(turnFrame, 3) << "the turn was over before the input was made";
    EXPECT_EQ(g.pauseAfterAction, 1) << "a pause came";
    long long frames = p().frames();
    if (escape) {
      try {
        RunLoopPass(g);
        ADD_FAILURE() << "the Escape typed during the turn was lost";
      } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 0);
        EXPECT_EQ(p().frames(), frames);
      }
    } else {
      EXPECT_EQ(p().MouseDown(MOUSE_RIGHT), 1);
      // Released once the map's handler waits for it (the second time the game may take more:
      // the first is the next frame's look).
      int wanted = 0;
      p().feed = [&] {
        if (++wanted == 2) PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, HexMidX(8), HexMidY(8, 2));
      };
      RunLoopPass(g);
      p().feed = nullptr;
      EXPECT_EQ(g.hexBCol, 8);
      EXPECT_EQ(g.hexBRow, 2);
      EXPECT_EQ(p().MouseDown(MOUSE_RIGHT), 0);
    }
  }
}

// After a turn with no pause the rest of END's frame asks nothing before the next frame's
// look: a tap made then, here during END's own flip, waits for that look and picks its hex, as
// it would made slowly, instead of being over before anything asked.
TEST_F(SdlInput, TapMadeInEndsFrameAfterTheTurnPicksItsHexInTheNextFrame) {
  GameFolder folder;
  std::unique_ptr<Game> game = SoloView(p(), false);
  Game& g = *game;
  bool turnReturned = false;
  g.runComputerTurn = ComputerTurnTelling(turnReturned);
  MakeTheTurnEnd();
  bool tapped = false;
  p().beforeShow = [&] {
    if (!turnReturned || tapped) return;
    Make(Tap(HexMidX(3), HexMidY(3, 8)));
    tapped = true;
  };
  for (int pass = 0; pass < 20 && g.turnNumber == 0; ++pass) RunLoopPass(g);
  p().beforeShow = nullptr;
  ASSERT_TRUE(tapped) << "END's frame was never shown";
  ASSERT_EQ(g.pauseAfterAction, 1) << "a pause came";
  ASSERT_FALSE(g.hexACol == 3 && g.hexARow == 8) << "the computer's turn left hex A on the tapped hex";
  RunLoopPass(g);
  EXPECT_EQ(g.hexACol, 3);
  EXPECT_EQ(g.hexARow, 8);
}

// The pause takes the press that answers it; a button still down when the turn ends acts at
// its release, as any held button does. So the answer to the turn's last pause, a left click
// on a hex, picks that hex after the turn when it is held until the frame loop waits for its
// release, and acts only on the pause when it is tapped.
TEST_F(SdlInput, HeldAnswerToTheLastPauseActsAfterTheTurnAtItsReleaseATappedOneDoesNot) {
  for (bool held : {true, false}) {
    SCOPED_TRACE(held ? "held" : "tapped");
    GameFolder folder;
    std::unique_ptr<Game> game = SoloView(p());
    Game& g = *game;
    p().canvas().SetLogging(true);
    bool turnReturned = false;
    g.runComputerTurn = ComputerTurnTelling(turnReturned);
    MakeTheTurnEnd();
    const int x = HexMidX(3);
    const int y = HexMidY(3, 8);
    int blink = g.promptBlink;
    int pauses = 0;
    int framesInPause = 0;
    const long long start = p().frames();
    p().beforeShow = [&] {
      if (p().frames() > start + 20000) throw ProgramEnd{3};  // a pause that never ends
      if (g.turnNumber == 0 || turnReturned) return;
      if (g.promptBlink != blink) {
        blink = g.promptBlink;
        ++pauses;
        framesInPause = 0;
      }
      if (!ShowsThePausePrompt(p().canvas()) || ++framesInPause != 2) return;
      // Each pause is answered at its second frame; a held answer is let go only at the next.
      if (held) {
        PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
        PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
      } else {
        Make(Tap(x, y));
      }
    };
    for (int pass = 0; pass < 20 && g.turnNumber == 0; ++pass) RunLoopPass(g);
    p().beforeShow = nullptr;
    ASSERT_TRUE(turnReturned) << "END was not taken";
    ASSERT_GT(pauses, 0) << "the computer never paused";
    ASSERT_FALSE(g.hexACol == 3 && g.hexARow == 8) << "the computer's turn left hex A on the answer's hex";
    // The held answer is let go once a click handler waits for it.
    p().feed = [&] {
      if (p().input().InWait()) PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
    };
    RunLoopPass(g);
    RunLoopPass(g);
    p().feed = nullptr;
    EXPECT_EQ(g.hexACol == 3 && g.hexARow == 8, held);
    EXPECT_EQ(p().MouseDown(MOUSE_LEFT), 0);
  }
}

}  // namespace
}  // namespace vennick
