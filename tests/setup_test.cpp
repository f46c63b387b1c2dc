// New: the random set-up of both armies, checked against the generator's own draws.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/generator.h"
#include "replay/replay.h"
#include "test_support.h"

namespace vennick {
namespace {

// One dealt group: every id in it goes onto the same hex, stacked from slot 1, at a row drawn from
// rowLo..rowHi inclusive and a column drawn from 1..17.
struct Group {
  int rowLo;
  int rowHi;
  std::vector<int> ids;
};

// The twenty groups in the order they are dealt.
const std::vector<Group> kGroups = {
    {5, 10, {1, 2, 3}},           {5, 10, {4, 5, 13}},          {5, 10, {14}},
    {5, 10, {15}},                {5, 10, {51, 52, 53}},        {5, 10, {54}},
    {5, 10, {55, 63, 64, 65}},    {5, 10, {21, 22, 23, 24}},    {5, 10, {25, 33, 34}},
    {5, 10, {35, 71, 72, 73}},    {5, 10, {74, 75, 83, 84}},    {5, 10, {85}},
    {1, 4, {101, 102, 103, 104}}, {1, 4, {105, 113, 114}},      {1, 4, {115, 151, 174, 153}},
    {1, 4, {154, 155, 163, 164, 173}}, {1, 4, {121, 122, 123, 185}},
    {1, 4, {125, 133, 134, 184, 171}}, {1, 4, {172, 165, 152, 175}}, {1, 4, {183, 135, 124}},
};

// The twelve units whose numbers fall in ExpectedWeapon's long-range bands (73..99 and above 172),
// which must end with no weapon whatever their draw.
const std::vector<int> kLongRangeUnits = {73, 74, 75, 83, 84, 85, 173, 174, 175, 183, 184, 185};

// What a New dealt from a given generator state must produce, replayed draw by draw.
struct Deal {
  // Column and row drawn for each group, indexed like kGroups.
  int col[20];
  int row[20];
  // The 1..30 weapon draw of each unit row; the 1..20 draw before it is consumed and not kept.
  int weaponDraw[UNIT_ROWS];
  std::vector<int> board;  // slots 1..8 of every hex, column-major
  // Generator state once all of New's draws are made, so the test can check that New drew exactly
  // as many values as this replay.
  Generator after;
};

// Flattens a 1-based (column, row, slot) into the column-major board vector; (1,1,1) gives 0 and
// (2,1,1) gives BOARD_ROWS*MAX_STACK.
int BoardIndex(int c, int r, int k) { return ((c - 1) * BOARD_ROWS + (r - 1)) * MAX_STACK + (k - 1); }

// Takes the generator by value, so replaying never advances the caller's state; the draws come in
// New's order, and a later group on an already used hex writes over its slots from slot 1 upward.
Deal Replay(Generator gen) {
  Deal d{};
  d.board.assign(BOARD_COLS * BOARD_ROWS * MAX_STACK, 0);
  for (size_t i = 0; i < kGroups.size(); ++i) {
    d.col[i] = gen.RandomInt(1, 17);
    d.row[i] = gen.RandomInt(kGroups[i].rowLo, kGroups[i].rowHi);
    // The 1..8 draw is made only to keep the sequence in step with New; its result places nothing.
    gen.RandomInt(1, 8);
    for (size_t j = 0; j < kGroups[i].ids.size(); ++j) {
      d.board[BoardIndex(d.col[i], d.row[i], static_cast<int>(j) + 1)] = kGroups[i].ids[j];
    }
  }
  // Every row gets a pair of draws, units or not, so this loop makes 2*UNIT_ROWS draws after the
  // group draws.
  for (int n = 0; n < UNIT_ROWS; ++n) {
    gen.RandomInt(1, 20);
    d.weaponDraw[n] = gen.RandomInt(1, 30);
  }
  d.after = gen;
  return d;
}

int ExpectedWeapon(const Deal& d, int n) {
  // The draw is kept only when it is 1..3 and the unit lies outside both long-range bands: a draw
  // of 2 gives unit 13 weapon 2, and gives unit 74 weapon 0.
  bool longRange = n > 172 || (72 < n && n < 100);
  return d.weaponDraw[n] <= 3 && !longRange ? d.weaponDraw[n] : 0;
}

bool SameHex(const Deal& d, int i, int j) { return d.col[i] == d.col[j] && d.row[i] == d.row[j]; }

struct SetUpCase {
  const char* name;
  std::function<bool(const Deal&)> wanted;           // which generator state to deal from
  std::function<void(const Deal&, Game&)> check;     // what that state must show
};

const std::vector<SetUpCase> kCases = {
    {"group 3 lands alone on group 1's hex",
     [](const Deal& d) {
       // Group 1 is index 0 and group 3 is index 2; no other group may share the hex, or its ids
       // would disturb the expected stack.
       if (!SameHex(d, 0, 2)) return false;
       for (int i = 0; i < 20; ++i) {
         if (i != 0 && i != 2 && SameHex(d, 0, i)) return false;
       }
       return true;
     },
     [](const Deal& d, Game& g) {
       // Group 3 holds only id 14, so it replaces unit 1 in slot 1 and leaves group 1's 2 and 3 in
       // slots 2 and 3: the stack reads 14, 2, 3, 0.
       EXPECT_EQ(g.board(d.col[0], d.row[0], 1), 14);
       EXPECT_EQ(g.board(d.col[0], d.row[0], 2), 2);
       EXPECT_EQ(g.board(d.col[0], d.row[0], 3), 3);
       EXPECT_EQ(g.board(d.col[0], d.row[0], 4), 0);
       for (int c = 1; c <= BOARD_COLS; ++c) {
         for (int r = 1; r <= BOARD_ROWS; ++r) {
           // Unit 1 was written over, so it must appear on no hex at all.
           for (int k = 1; k <= MAX_STACK; ++k) EXPECT_NE(g.board(c, r, k), 1);
         }
       }
       // Written over, yet its row is a whole unit: strength 10 and the profile.
       EXPECT_EQ(g.unitTable(1, UT_STRENGTH), 10);
       EXPECT_EQ(g.unitTable(1, UT_REAL_UNIT), 1);
       EXPECT_EQ(g.unitTable(1, UT_FIRE_POWER), 3);
     }},
    {"row 0 draws a weapon",
     [](const Deal& d) { return d.weaponDraw[0] <= 3; },
     [](const Deal& d, Game& g) {
       // Row 0 lies in neither long-range band, so a draw of 1..3 is stored as it is.
       EXPECT_NE(g.unitTable(0, UT_SUPPORT_WEAPON), 0);
       EXPECT_EQ(g.unitTable(0, UT_SUPPORT_WEAPON), d.weaponDraw[0]);
     }},
    {"long-range units draw weapons",
     [](const Deal& d) {
       int armed = 0;
       for (int n : kLongRangeUnits) armed += d.weaponDraw[n] <= 3 ? 1 : 0;
       // Two or more such draws of 1..3 make the zero check below test the band rule, not a lucky
       // draw.
       return armed >= 2;
     },
     [](const Deal&, Game& g) {
       for (int n : kLongRangeUnits) EXPECT_EQ(g.unitTable(n, UT_SUPPORT_WEAPON), 0) << n;
     }},
};

// Lets gtest print the parameter by its name instead of its bytes.
void PrintTo(const SetUpCase& c, std::ostream* os) { *os << c.name; }

class RandomSetUp : public ::testing::TestWithParam<SetUpCase> {};

TEST_P(RandomSetUp, DealsTheGroupsAndWeaponsOfTheDraws) {
  const SetUpCase& tc = GetParam();
  // The first state, counted in draws from the start, whose deal shows the case.
  Generator start;
  int skipped = 0;
  // Advances the start one draw at a time until its deal shows the case; the bound turns a case
  // that never comes up into a failure, not an endless loop.
  while (!tc.wanted(Replay(start))) {
    start.RandomInt(1, 2);
    ASSERT_LT(++skipped, 100000);
  }
  Deal d = Replay(start);

  // Hotseat is the edition whose table reaches row 400 and column 249 used below.
  test::TestGame t(Edition::Hotseat);
  Game& g = t.game;
  // A game in full swing, which New must wipe...
  for (int k = 1; k <= MAX_STACK; ++k) g.board(8, 5, k) = 50 + k;
  g.board(17, 10, 8) = 185;
  g.unitTable(7, 0) = 3;
  g.unitTable(7, UT_SPARE) = 9;
  g.unitTable(120, UT_SHAKEN) = 1;
  g.unitTable(120, UT_STRENGTH) = 2;
  // A cell outside every profile column; New must clear it too (checked after the deal).
  g.unitTable(250, 249) = 4;
  g.unitTable(51, UT_FIRED) = 1;
  g.unitTable(52, UT_FIRE_POWER) = 0;
  g.hexUsed(3, 3, 1) = 1;
  g.phase = 4;
  g.turnNumber = 5;
  g.panelMessage = 2;
  g.unitInfoShown = 1;
  // ...and the screen's state, which it must keep.
  g.unitTable(400, UT_FIRE_POWER) = 6;
  g.sideSwapped = 1;
  g.chitImage[5] = 77;
  g.hexACol = 9, g.hexARow = 9, g.hexBCol = 2, g.hexBRow = 2;
  g.chitSelectedA[3] = 1;
  g.chitSelectedB[8] = 1;
  g.moveButtonLamp = 1, g.endButtonLamp = 1, g.fightButtonLamp = 1;
  g.pauseAfterAction = 0;
  g.holdingChit = 0;

  // Both the replay and New start from the same state, so their draws match one for one.
  t.platform.generator() = start;
  DealRandomSetUp(g);

  // 20 groups of three draws plus 300 pairs: 60 + 600 = 660.
  EXPECT_EQ(t.platform.generator().draws() - start.draws(), 660);
  EXPECT_EQ(t.platform.generator().state(), d.after.state());

  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      for (int k = 1; k <= MAX_STACK; ++k) {
        EXPECT_EQ(g.board(c, r, k), d.board[BoardIndex(c, r, k)]) << c << "," << r << "," << k;
      }
      // Only slot 1 of hexUsed is checked for being cleared.
      EXPECT_EQ(g.hexUsed(c, r, 1), 0);
    }
  }
  for (int n = 0; n < UNIT_ROWS; ++n) {
    bool unit = IsUnitNumber(n);
    // Both sides share profiles: unit 113 takes the profile of 13.
    UnitProfile profile = ProfileOf(n > 100 ? n - 100 : n);
    EXPECT_EQ(g.unitTable(n, 0), 0);
    EXPECT_EQ(g.unitTable(n, UT_REAL_UNIT), unit ? 1 : 0) << n;
    EXPECT_EQ(g.unitTable(n, UT_FIRE_POWER), unit ? profile.firePower : 0) << n;
    EXPECT_EQ(g.unitTable(n, UT_MOVEMENT_POINTS), unit ? profile.movementPoints : 0) << n;
    EXPECT_EQ(g.unitTable(n, UT_SHAKEN), 0);
    EXPECT_EQ(g.unitTable(n, UT_FIRED), 0);
    // Every row, unit or not, starts at START_STRENGTH.
    EXPECT_EQ(g.unitTable(n, UT_STRENGTH), START_STRENGTH);
    EXPECT_EQ(g.unitTable(n, UT_SPARE), 0);
    EXPECT_EQ(g.unitTable(n, UT_SUPPORT_WEAPON), ExpectedWeapon(d, n)) << n;
  }
  EXPECT_EQ(g.unitTable(250, 249), 0);
  tc.check(d, g);

  EXPECT_EQ(g.phase, 0);
  EXPECT_EQ(g.turnNumber, 0);
  EXPECT_EQ(g.panelMessage, 0);
  EXPECT_EQ(g.unitInfoShown, 0);
  EXPECT_EQ(g.unitTable(400, UT_FIRE_POWER), 6);
  EXPECT_EQ(g.sideSwapped, 1);
  EXPECT_EQ(g.chitImage[5], 77);
  EXPECT_EQ(g.hexACol, 9);
  EXPECT_EQ(g.hexARow, 9);
  EXPECT_EQ(g.hexBCol, 2);
  EXPECT_EQ(g.hexBRow, 2);
  EXPECT_EQ(g.chitSelectedA[3], 1);
  EXPECT_EQ(g.chitSelectedB[8], 1);
  EXPECT_EQ(g.moveButtonLamp, 1);
  EXPECT_EQ(g.endButtonLamp, 1);
  EXPECT_EQ(g.fightButtonLamp, 1);
  EXPECT_EQ(g.pauseAfterAction, 0);
  // Never set above, yet it must read 0 after New.
  EXPECT_EQ(g.playerInteracted, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomSetUp, ::testing::ValuesIn(kCases),
                         test::CaseName());


// A whole hotseat game through the frame loop and the buttons: New, a turn of each side with
// END between them, and S. The set-up file must hold the map as it stands, and the map must be
// New's deal (read back from the draws New made) under the numbering of the side at the
// controls.
using test::Click;

std::string Turn() {
  std::string s;
  // Four presses of Next bring the turn to close combat before END hands over.
  for (int i = 0; i < 4; ++i) s += Click(244, 750);  // Next up to close combat
  return s + Click(298, 750);                        // END
}

std::string ScenarioLine(int c, int r, int k, int n, int w) {
  char line[64];
  // Two-digit column and row, one-digit slot, three-digit unit, one-digit weapon, then CRLF: (3,
  // 7, 2, 104, 1) gives "030721041\r\n".
  std::snprintf(line, sizeof line, "%02d%02d%d%03d%d\r\n", c, r, k, n, w);
  return line;
}

struct GameCase {
  const char* name;
  int turns;
  int sideSwapped;
};

const std::vector<GameCase> kGameCases = {
    {"SavedAsTheSecondSideTakesOver", 1, 1},
    {"SavedAfterBothTurns", 2, 0},
};

class ScriptedHotseatGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(ScriptedHotseatGame, SavesTheMapAsItStands) {
  const GameCase& tc = GetParam();
  // Enter leaves the title, one frame runs, and the click ahead of the turns is New; S after the
  // turns saves, and two frames let it finish.
  std::string script = "key enter\nframes 1\n" + Click(406, 750);
  for (int i = 0; i < tc.turns; ++i) script += Turn();
  script += "key s\nframes 2\n";

  test::GameFolder folder;
  ReplayRun run(Edition::Hotseat, test::Script(script));
  run.LogRandom();
  ASSERT_EQ(run.Run(), 0);
  Game& g = run.game();

  // New's draws: twenty groups of (1..17, a row, 1..8), then 300 pairs (1..20, 1..30).
  const auto& log = run.randomLog();
  size_t at = 0;
  // A deal starts at i only if 660 entries remain and all 20 groups' three draws carry New's exact
  // bounds; the results are not looked at.
  auto isNew = [&](size_t i) {
    if (i + 660 > log.size()) return false;
    for (size_t j = 0; j < kGroups.size(); ++j) {
      const auto& col = log[i + 3 * j];
      const auto& row = log[i + 3 * j + 1];
      const auto& slot = log[i + 3 * j + 2];
      if (col.lo != 1 || col.hi != 17 || row.lo != kGroups[j].rowLo || row.hi != kGroups[j].rowHi ||
          slot.lo != 1 || slot.hi != 8) {
        return false;
      }
    }
    return true;
  };
  while (at < log.size() && !isNew(at)) ++at;
  ASSERT_LT(at, log.size()) << "New made no deal";

  std::vector<int> dealt(BOARD_COLS * BOARD_ROWS * MAX_STACK, 0);
  for (size_t j = 0; j < kGroups.size(); ++j) {
    int col = log[at + 3 * j].result;
    int row = log[at + 3 * j + 1].result;
    for (size_t k = 0; k < kGroups[j].ids.size(); ++k) {
      dealt[BoardIndex(col, row, static_cast<int>(k) + 1)] = kGroups[j].ids[k];
    }
  }
  auto weaponOf = [&](int n) {
    // Skips the 60 group draws and takes the second draw of unit n's pair: unit 5 reads entry at +
    // 71.
    int w = log[at + 60 + 2 * static_cast<size_t>(n) + 1].result;
    return w <= 3 && !(n > 172 || (72 < n && n < 100)) ? w : 0;
  };

  std::string expected;
  std::string fromBoard;
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      for (int k = 1; k <= MAX_STACK; ++k) {
        int m = dealt[BoardIndex(c, r, k)];
        int n = g.board(c, r, k);
        if (m > 0) {
          // With the sides swapped the file numbers each unit from the other side: 14 is written
          // as 114, and 151 as 51.
          int shown = tc.sideSwapped == 1 ? (m < 100 ? m + 100 : m - 100) : m;
          expected += ScenarioLine(c, r, k, shown, weaponOf(m));
        }
        // The same file must match both the replay of the draws and the board the game holds now.
        if (n > 0) fromBoard += ScenarioLine(c, r, k, n, g.unitTable(n, UT_SUPPORT_WEAPON));
      }
    }
  }
  std::ifstream in("files/ascenario.txt", std::ios::binary);
  std::ostringstream file;
  file << in.rdbuf();
  EXPECT_EQ(file.str(), expected);
  EXPECT_EQ(file.str(), fromBoard);

  EXPECT_EQ(g.turnNumber, tc.turns);
  EXPECT_EQ(g.sideSwapped, tc.sideSwapped);
  EXPECT_EQ(g.phase, 0);
  // The END lamp is lit after one turn and dark after two.
  EXPECT_EQ(g.endButtonLamp, tc.turns % 2);
  for (int side = 0; side <= 100; side += 100) {
    for (int id : UNIT_KIND_IDS) {
      int m = id + side;
      int look = tc.sideSwapped == 1 ? (m < 100 ? m + 100 : m - 100) : m;
      // Each chit's picture follows the swapped numbering, so unit 14 shows sq114 while the sides
      // are swapped.
      EXPECT_EQ(g.platform.PathOf(g.chitImage[m]), "files/sq" + std::to_string(look) + ".png");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Games, ScriptedHotseatGame, ::testing::ValuesIn(kGameCases),
                         test::CaseName());

}  // namespace
}  // namespace vennick
