// One turn of the hotseat edition played with clicks only, through the real frame loop.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "rules_fixture.h"

namespace vennick::test {
namespace {

using Slots = std::vector<int>;

using test::Click;

// The middle of a hex on the map.
std::string ClickHex(int col, int row, const char* button) {
  return Click(HexScreenX(col) + HEX_CENTRE_DX, HexScreenY(col, row) + HEX_CENTRE_DY, button);
}
std::string ClickButton(int x1) { return Click(x1 + 25, 750); }

// The turn, step by step; each step is checked on a run of the script up to its end.
struct Step {
  const char* name;
  std::string input;
};

std::vector<Step> Turn() {
  return {
      {"start", "key enter\nframes 2\n"},
      {"select", ClickHex(5, 4, "left")},  // hex A: units 3 and 13
      {"to movement", ClickButton(BUTTON_NEXT_X)},
      {"target", ClickHex(6, 4, "right")},  // hex B: unit 101
      {"move", ClickButton(BUTTON_MOVE_X)},
      {"to rally", ClickButton(BUTTON_NEXT_X)},
      {"rally", ClickButton(BUTTON_RALLY_X)},
      {"to fire", ClickButton(BUTTON_NEXT_X)},
      {"reselect", ClickHex(6, 4, "left")},
      {"fire target", ClickHex(8, 4, "right")},  // unit 102
      {"shoot", ClickButton(BUTTON_SHOOT_X)},
      {"to close combat", ClickButton(BUTTON_NEXT_X)},
      {"fight", ClickButton(BUTTON_FIGHT_X)},
      {"next does nothing now", ClickButton(BUTTON_NEXT_X)},
      {"end", ClickButton(BUTTON_END_X)},
  };
}

// Plays the turn up to and including the named step.
std::unique_ptr<ReplayRun> PlayUpTo(const std::string& last) {
  std::string script;
  for (const Step& s : Turn()) {
    script += s.input;
    if (last == s.name) break;
  }
  script += "frames 1\n";
  auto run = std::make_unique<ReplayRun>(Edition::Hotseat, Script(script), 5000);
  run->LogRandom();
  EXPECT_EQ(run->Run(), 0);
  return run;
}

Slots StackOf(Game& g, int col, int row) {
  Slots s;
  for (int k = 1; k <= MAX_STACK; ++k) s.push_back(g.board(col, row, k));
  return s;
}

int Count(const std::vector<ReplayRun::RandomCall>& log, int lo, int hi, int value) {
  int n = 0;
  for (const auto& d : log) n += d.lo == lo && d.hi == hi && d.result == value;
  return n;
}
int Draws(const std::vector<ReplayRun::RandomCall>& log, int lo, int hi) {
  int n = 0;
  for (const auto& d : log) n += d.lo == lo && d.hi == hi;
  return n;
}

TEST(HotseatTurn, PlayedWithClicksOnly) {
  test::GameFolder folder(false);
  folder.Write("files/scenario.txt", "050410030\r\n050420130\r\n060411010\r\n080411020\r\n");

  {
    auto run = PlayUpTo("move");
    Game& g = run->game();
    EXPECT_EQ(g.phase, PHASE_MOVEMENT);
    EXPECT_EQ(StackOf(g, 6, 4), (Slots{101, 3, 13, 0, 0, 0, 0, 0}));
    EXPECT_EQ(StackOf(g, 5, 4), (Slots{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g.hexACol, 6) << "hex A follows the move";
    EXPECT_EQ(g.unitTable(3, UT_MOVEMENT_POINTS), 3);
    EXPECT_EQ(g.unitTable(13, UT_MOVEMENT_POINTS), 3);
    EXPECT_EQ(Draws(run->randomLog(), 1, 20), 300 + 1) << "start-up's and the Move button's";
    EXPECT_EQ(g.moveButtonLamp, 0) << "lit by Next, toggled by Move";
  }
  {
    auto run = PlayUpTo("rally");
    Game& g = run->game();
    EXPECT_EQ(g.phase, PHASE_RALLY);
    EXPECT_EQ(g.hexUsed(6, 4, 1), 1) << "the rally of the hex is used up";
    EXPECT_EQ(g.panelMessage, MSG_NONE) << "nobody was shaken";
    EXPECT_EQ(Draws(run->randomLog(), 1, RALLY_ROLL_MAX), 0);
  }
  {
    auto run = PlayUpTo("shoot");
    Game& g = run->game();
    EXPECT_EQ(g.phase, PHASE_FIRE);
    EXPECT_EQ(g.hexUsed(6, 4, 1), 0) << "Next cleared the rally flags";
    EXPECT_EQ(g.panelMessage, MSG_FIRE_RESULT);
    EXPECT_EQ(g.shotCount, 5 + 4);
    int hits = Count(run->randomLog(), 1, FIRE_ROLL_MAX, 1);
    EXPECT_EQ(g.shotCount - g.missCount, hits) << "only slot 1 of hex B was selected";
    EXPECT_EQ(g.unitTable(102, UT_STRENGTH), START_STRENGTH - hits);
    EXPECT_EQ(g.unitTable(3, UT_FIRED), 1);
    EXPECT_EQ(g.unitTable(13, UT_FIRED), 1);
  }
  {
    auto run = PlayUpTo("end");
    Game& g = run->game();
    const auto& log = run->randomLog();
    int fireHits = Count(log, 1, FIRE_ROLL_MAX, 1);
    int fightHits = Count(log, 1, FIGHT_ROLL_MAX, 1);
    EXPECT_EQ(Draws(log, 1, FIGHT_ROLL_MAX), 9) << "3 and 13 fought again after Next";
    EXPECT_EQ(g.shotCount, 9);
    EXPECT_EQ(g.shotCount - g.missCount, fightHits);

    // END handed the turn over: the other army now holds 1..98.
    EXPECT_EQ(g.phase, PHASE_START);
    EXPECT_EQ(g.turnNumber, 1);
    EXPECT_EQ(g.sideSwapped, 1);
    EXPECT_EQ(g.panelMessage, MSG_NONE);
    EXPECT_EQ(StackOf(g, 6, 4), (Slots{1, 103, 113, 0, 0, 0, 0, 0}));
    EXPECT_EQ(StackOf(g, 8, 4), (Slots{2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g.unitTable(1, UT_STRENGTH), START_STRENGTH - fightHits);
    EXPECT_EQ(g.unitTable(1, UT_SHAKEN), fightHits > 0 ? 1 : 0);
    EXPECT_EQ(g.unitTable(2, UT_STRENGTH), START_STRENGTH - fireHits);
    EXPECT_EQ(g.unitTable(2, UT_SHAKEN), 0) << "fire never shakes";
    EXPECT_EQ(g.unitTable(103, UT_STRENGTH), START_STRENGTH);
    EXPECT_EQ(g.unitTable(103, UT_MOVEMENT_POINTS), 4) << "the profile is restored";
    EXPECT_EQ(g.unitTable(103, UT_FIRED), 0);
  }
}

// A press and a release inside one frame: Move reads the held button and finds the mouse
// outside, Shoot's read takes in the release, so Next sees the button up and the click is lost.
TEST(ButtonRow, ATapInsideOneFrameReachesTheButtonThatReadsIt) {
  test::GameFolder folder(false);
  ReplayRun run(Edition::Hotseat,
                Script("key enter\nframes 1\nmove 244 751\nms 34\ndown left\nms 1\nup left\n"
                       "frames 1\n"),
                100);
  ASSERT_EQ(run.Run(), 0);
  Game& g = run.game();
  EXPECT_EQ(g.phase, PHASE_START);
  EXPECT_EQ(g.nextButtonLamp, 0);
  EXPECT_EQ(g.moveButtonLamp, 0);
  EXPECT_EQ(g.playerInteracted, 0);
}

}  // namespace
}  // namespace vennick::test
