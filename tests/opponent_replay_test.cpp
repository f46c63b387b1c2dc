// A whole solo game through the replay: New, a human turn, END, and the computer's turn with
// its pauses answered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "opponent/opponent.h"
#include "test_support.h"

namespace vennick {
namespace {

using test::Click;

// Enough Space presses, one per frame, to answer every pause of the computer's turn.
constexpr int kAnsweredFrames = 5000;

std::string SoloGameScript() {
  std::string s = "key enter\nframes 2\n";  // leaves the title
  s += Click(406, 750);                     // New
  for (int i = 0; i < 4; ++i) s += Click(244, 750);  // Next, up to the close-combat phase
  s += "move 298 750\ndown left\nframes 1\nup left\n";  // END
  for (int i = 0; i < kAnsweredFrames; ++i) s += "frames 1\nkey space\n";
  return s + "frames 2\n";
}

long long StateNumber(const std::string& json, const std::string& name) {
  size_t at = json.find("\"" + name + "\": ");
  if (at == std::string::npos) return -1;
  return std::stoll(json.substr(at + name.size() + 4));
}

TEST(ComputerTurnReplay, SoloGameHandsOverAndTheComputerPlaysItsTurn) {
  ReplayRun run(Edition::Solo, test::Script(SoloGameScript()));
  run.LogRandom();
  Game& g = run.game();
  // Watch the installed turn from outside: when it runs, and what it changes on the map.
  int turns = 0;
  long long turnEndFrame = 0;
  int movedChits = 0;
  auto installed = g.runComputerTurn;
  ASSERT_TRUE(installed);
  g.runComputerTurn = [&](Game& game) {
    ++turns;
    EXPECT_EQ(game.phase, PHASE_START);
    EXPECT_EQ(game.pauseAfterAction, 1);
    std::vector<int> before;
    for (int c = 1; c <= BOARD_COLS; ++c) {
      for (int r = 1; r <= BOARD_ROWS; ++r) {
        for (int k = 1; k <= MAX_STACK; ++k) before.push_back(game.board(c, r, k));
      }
    }
    installed(game);
    size_t i = 0;
    for (int c = 1; c <= BOARD_COLS; ++c) {
      for (int r = 1; r <= BOARD_ROWS; ++r) {
        for (int k = 1; k <= MAX_STACK; ++k, ++i) {
          if (before[i] > SIDE_SPLIT_ID && game.board(c, r, k) != before[i]) ++movedChits;
        }
      }
    }
    turnEndFrame = game.platform.frames();
  };
  if (chdir(test::BinDir().c_str()) != 0) FAIL() << "cannot enter " << test::BinDir();
  ASSERT_EQ(run.Run(), 0);

  ASSERT_EQ(turns, 1);
  // The turn ended while pauses could still be answered, and the main loop ran on after it.
  EXPECT_LT(turnEndFrame, g.platform.frames());
  EXPECT_GT(movedChits, 0);
  EXPECT_EQ(g.turnNumber, 1);
  EXPECT_EQ(g.phase, PHASE_START);
  EXPECT_EQ(g.pauseAfterAction, 1);  // Space answered every pause
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) EXPECT_EQ(g.hexUsed(c, r, 1), 0) << c << "," << r;
  }
  for (int n = 0; n < UNIT_ROWS; ++n) EXPECT_EQ(g.unitTable(n, UT_FIRED), 0) << n;

  std::string state = StateJson(g);
  EXPECT_EQ(StateNumber(state, "phase"), PHASE_START);
  EXPECT_EQ(StateNumber(state, "randomDraws"), static_cast<long long>(run.randomLog().size()));
}

}  // namespace
}  // namespace vennick
