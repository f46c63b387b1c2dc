// The computer's movement: its passes, the selection, the probe search and the move attempts.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>

#include "opponent_support.h"
#include "screen/screen.h"

namespace vennick {
namespace {

using test::OpponentGame;
using test::Draw;
using test::StopTurn;

struct Hex {
  int col;
  int row;
  bool operator==(const Hex&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Hex& h) {
  return out << "(" << h.col << ", " << h.row << ")";
}

Hex HexB(const Game& g) { return {g.hexBCol, g.hexBRow}; }

TEST(ComputerTurn, EmptyMapMakesNoDrawAndShowsOnlyTheRallyPass) {
  OpponentGame o;
  o.g.probeCol = 7;
  o.g.probeRow = 5;
  RunComputerTurn(o.g);
  EXPECT_TRUE(o.draws.empty());
  ASSERT_EQ(o.t.platform.frames(), 170);
  for (const test::Shown& s : o.shown) EXPECT_EQ(s.phase, PHASE_RALLY);
  EXPECT_EQ(o.g.phase, PHASE_START);
  // The column of the last probe is carried into the next turn; the row starts every turn at 0.
  EXPECT_EQ(o.g.probeCol, 7);
  EXPECT_EQ(o.g.probeRow, 0);
}

TEST(ComputerVisit, HumanChitDrawsItsSelectionAndFourAttemptsWithoutAProbe) {
  OpponentGame o;
  o.Stack(5, 4, {3, 101});
  int points = o.g.unitTable(101, UT_MOVEMENT_POINTS);
  VisitSlot(o.g, 5, 4, 1);
  EXPECT_EQ(o.draws.size(), 10u);
  const std::vector<std::pair<int, int>> bounds = {{1, 20}, {1, 2},  {1, 17}, {1, 10}, {1, 17},
                                                   {1, 10}, {1, 17}, {1, 10}, {1, 17}, {1, 10}};
  for (size_t i = 0; i < bounds.size() && i < o.draws.size(); ++i) {
    EXPECT_EQ(o.draws[i].lo, bounds[i].first) << i;
    EXPECT_EQ(o.draws[i].hi, bounds[i].second) << i;
  }
  ASSERT_EQ(o.shown.size(), 4u);
  for (const test::Shown& s : o.shown) {
    EXPECT_EQ(s.hexACol, 5);
    EXPECT_EQ(s.hexARow, 4);
    // No random hex but this one holds a human chit in slot 1, so hex B stays the visited hex.
    EXPECT_EQ(s.hexBCol, 5);
    EXPECT_EQ(s.hexBRow, 4);
  }
  // With hex B equal to hex A the computer's chit there is re-stacked in place and pays for it.
  EXPECT_LT(o.g.unitTable(101, UT_MOVEMENT_POINTS), points);
}

TEST(ComputerVisit, DeselectionRollLeavesTheSlotsOfItsRow) {
  // By roll 1 to 20 (entry 0 is no roll).
  const std::vector<std::set<int>> leftBehind = {
      {},     {},     {4},    {5, 6}, {3}, {}, {6, 7, 8}, {4, 6}, {3, 8}, {3}, {3, 6, 8},
      {5, 7}, {5},    {3, 6}, {4, 7}, {4}, {}, {},        {},     {},     {}};
  for (int roll = 1; roll <= 20; ++roll) {
    OpponentGame o;
    o.Stack(5, 4, {3});
    o.SteerDraw(0, 1, 20, roll);
    VisitSlot(o.g, 5, 4, 1);
    EXPECT_EQ(o.g.aiRoll, roll);
    for (int k = 1; k <= MAX_STACK; ++k) {
      EXPECT_EQ(o.g.chitSelectedA[k], leftBehind[roll].count(k) ? 0 : 1)
          << "roll " << roll << " slot " << k;
    }
  }
}

// Without a human chit nothing is ever found: each pass draws probes until its count passes
// the limit, shared by all the visits of the pass, and starts anew with the next pass.
TEST(ComputerTurn, WithoutHumanChitsEachPassDrawsExactlyTheProbeLimit) {
  OpponentGame o;
  o.Stack(3, 3, {101});
  o.Stack(9, 5, {102});
  o.Stack(15, 8, {103});
  o.t.platform.onRandom = [&o](int lo, int hi, int result) {
    if (o.g.phase != PHASE_MOVEMENT) throw StopTurn{};
    o.draws.push_back({lo, hi, result});
  };
  EXPECT_THROW(RunComputerTurn(o.g), StopTurn);

  std::vector<size_t> visits;
  for (size_t i = 0; i < o.draws.size(); ++i) {
    if (o.draws[i].lo == 1 && o.draws[i].hi == 20) visits.push_back(i);
  }
  ASSERT_EQ(visits.size(), 30u);  // each chit ends its visit in slot 1 of its own hex
  visits.push_back(o.draws.size());
  for (int pass = 0; pass < 10; ++pass) {
    size_t probeDraws = 0;
    for (int v = 0; v < 3; ++v) {
      size_t first = visits[pass * 3 + v];
      size_t end = visits[pass * 3 + v + 1];
      ASSERT_GE(end - first, 10u);
      EXPECT_EQ(o.draws[first + 1].hi, 2);
      for (size_t i = end - 8; i < end; i += 2) {
        EXPECT_EQ(o.draws[i].hi, 17);
        EXPECT_EQ(o.draws[i + 1].hi, 10);
      }
      probeDraws += end - first - 10;
    }
    EXPECT_EQ(probeDraws, 2u * PROBE_TRY_LIMIT) << "pass " << pass;
  }
}

// The probe that lands on one of the computer's own chits is drawn again, and every draw
// counts: with a chit in slot 1 of every hex of the search box, the first step on slot 1 uses
// up the whole limit, and the other steps only count.
TEST(ComputerSearch, ProbesOnOwnChitsAreDrawnAgainUpToTheLimit) {
  OpponentGame o;
  for (int c = 8; c <= 11; ++c) {
    for (int r = 4; r <= 7; ++r) o.g.board(c, r, 1) = 101;
  }
  SearchBlock(o.g, 9, 5, 1);
  ASSERT_EQ(o.draws.size(), 2u * PROBE_TRY_LIMIT);
  for (size_t i = 0; i < o.draws.size(); i += 2) {
    ASSERT_EQ(o.draws[i].lo, 8);
    ASSERT_EQ(o.draws[i].hi, 11);
    ASSERT_EQ(o.draws[i + 1].lo, 4);
    ASSERT_EQ(o.draws[i + 1].hi, 7);
  }
  // The turn's first repeat box lies around (0, 0): columns and rows 0 to 1, 64 steps in all.
  EXPECT_EQ(o.g.probeTries, PROBE_TRY_LIMIT + 64);
}

TEST(ComputerSearch, BackwardSweepPassesTheBoundsHighFirst) {
  OpponentGame o;
  o.g.board(9, 5, 1) = 101;
  SearchBlock(o.g, 9, 5, 1);
  // 32 steps forward and 32 backward, plus a redraw for each probe on the chit's own slot.
  size_t forward = 0;
  size_t backward = 0;
  for (size_t i = 0; i < o.draws.size(); i += 2) {
    const Draw& col = o.draws[i];
    const Draw& row = o.draws[i + 1];
    if (col.lo == 8) {
      EXPECT_EQ(backward, 0u) << "a forward draw after the backward sweep began";
      EXPECT_EQ(col.hi, 11);
      EXPECT_EQ(row.lo, 4);
      EXPECT_EQ(row.hi, 7);
      ++forward;
    } else {
      EXPECT_EQ(col.lo, 11);
      EXPECT_EQ(col.hi, 8);
      EXPECT_EQ(row.lo, 7);
      EXPECT_EQ(row.hi, 4);
      EXPECT_TRUE(col.result >= 8 && col.result <= 11 && row.result >= 4 && row.result <= 7);
      ++backward;
    }
  }
  EXPECT_GE(forward, 32u);
  EXPECT_GE(backward, 32u);
  // Every draw of a pair counted one try, and nothing was found.
  EXPECT_EQ(forward + backward, static_cast<size_t>(o.g.probeTries));
}

// The boxes of a block, clamped; with the probe count past the limit nothing is drawn, so the
// count then rises by exactly the steps of the two sweeps.
TEST(ComputerSearch, BoxesAreClampedAndSetTheNumberOfSteps) {
  struct Case {
    int c, r, d, probeCol, probeRow;
    int search[4];  // colLo, colHi, rowLo, rowHi
    int repeat[4];
  };
  const Case cases[] = {
      // Block 2's repeat rows reach 3 up and 4 down: 5 x 8 hexes, 320 steps per sweep.
      {9, 5, 2, 9, 5, {7, 12, 3, 8}, {7, 11, 2, 9}},
      {17, 10, 1, 17, 10, {16, 17, 9, 10}, {16, 17, 9, 10}},
      {1, 1, 2, 1, 1, {0, 4, 0, 4}, {0, 3, 0, 5}},
      {16, 9, 3, 0, 0, {13, 17, 6, 10}, {0, 3, 0, 3}},
      {9, 5, 8, 9, 5, {1, 17, 0, 10}, {1, 17, 0, 10}},
  };
  for (const Case& k : cases) {
    OpponentGame o;
    o.g.board(k.c, k.r, 1) = 101;
    o.g.probeCol = k.probeCol;
    o.g.probeRow = k.probeRow;
    o.g.probeTries = PROBE_TRY_LIMIT;
    SearchBlock(o.g, k.c, k.r, k.d);
    const Game& g = o.g;
    EXPECT_EQ((std::vector<int>{g.searchColLo, g.searchColHi, g.searchRowLo, g.searchRowHi}),
              (std::vector<int>(k.search, k.search + 4)))
        << "block " << k.d << " at " << k.c << "," << k.r;
    EXPECT_EQ((std::vector<int>{g.repeatColLo, g.repeatColHi, g.repeatRowLo, g.repeatRowHi}),
              (std::vector<int>(k.repeat, k.repeat + 4)))
        << "block " << k.d << " at " << k.c << "," << k.r;
    int hexes = (k.repeat[1] - k.repeat[0] + 1) * (k.repeat[3] - k.repeat[2] + 1);
    EXPECT_EQ(g.probeTries, PROBE_TRY_LIMIT + 2 * MAX_STACK * hexes);
    EXPECT_TRUE(o.draws.empty());
  }
}

TEST(ComputerTurn, FirstBlockOfATurnStartsFromRowZeroAndTheKeptColumn) {
  OpponentGame o;
  o.Stack(9, 5, {101});
  o.g.probeCol = 4;
  o.g.probeRow = 7;
  std::vector<int> repeat;
  o.t.platform.onRandom = [&](int, int hi, int) {
    if (hi == 20 || hi == 2) return;
    repeat = {o.g.repeatColLo, o.g.repeatColHi, o.g.repeatRowLo, o.g.repeatRowHi};
    throw StopTurn{};
  };
  EXPECT_THROW(RunComputerTurn(o.g), StopTurn);
  EXPECT_EQ(repeat, (std::vector<int>{3, 5, 0, 1}));
}

// A find aims hex B one hex toward the probe; a smaller row wins over a smaller column, which
// wins over a larger row, which wins over a larger column.
TEST(ComputerSearch, FindAimsHexBOneHexTowardTheHumanChit) {
  struct Case {
    Hex human;
    Hex aim;
  };
  const Case cases[] = {
      {{11, 3}, {9, 4}},  // up and right
      {{7, 7}, {8, 5}},   // down and left
      {{6, 2}, {9, 4}},   // up and left
      {{11, 8}, {9, 6}},  // down and right
      {{12, 5}, {10, 5}}, {{6, 5}, {8, 5}}, {{9, 8}, {9, 6}}, {{9, 2}, {9, 4}},
  };
  for (const Case& k : cases) {
    OpponentGame o;
    o.Stack(9, 5, {101});
    o.Stack(k.human.col, k.human.row, {3});
    Hex aimed{0, 0};
    o.t.platform.onRandom = [&](int lo, int hi, int) {
      // The first attempt's draw, at the visit of the computer's chit: the search is over.
      if (lo == 1 && hi == 17 && o.g.hexACol == 9 && o.g.hexARow == 5) {
        aimed = HexB(o.g);
        throw StopTurn{};
      }
    };
    EXPECT_THROW(VisitSlot(o.g, 9, 5, 1), StopTurn);
    EXPECT_EQ(aimed, k.aim) << "human chit at " << k.human;
  }
}

TEST(ComputerSearch, HumanChitInTheVisitedHexKeepsHexBThere) {
  OpponentGame o;
  o.Stack(9, 5, {101, 3});
  Hex aimed{0, 0};
  int triesAtEnd = -1;
  o.t.platform.onRandom = [&](int lo, int hi, int) {
    if (lo == 1 && hi == 17) {
      aimed = HexB(o.g);
      triesAtEnd = o.g.probeTries;
      throw StopTurn{};
    }
  };
  EXPECT_THROW(VisitSlot(o.g, 9, 5, 1), StopTurn);
  EXPECT_EQ(aimed, (Hex{9, 5}));
  // Finds kept resetting the count, so it never came near the limit.
  EXPECT_LT(triesAtEnd, PROBE_TRY_LIMIT);
}

// Past the limit nothing is drawn, but every step still reads the last probe on its own slot:
// when that is a human chit the step is a find, which resets the count and lets probing resume.
TEST(ComputerSearch, StaleProbeOnAHumanChitIsAFind) {
  OpponentGame o;
  o.Stack(9, 5, {101});
  o.g.board(12, 5, 3) = 5;
  o.g.probeCol = 12;
  o.g.probeRow = 5;
  o.g.probeTries = PROBE_TRY_LIMIT + 5;
  SearchBlock(o.g, 9, 5, 1);
  EXPECT_EQ(HexB(o.g), (Hex{10, 5}));
  ASSERT_FALSE(o.draws.empty());
  EXPECT_EQ(o.draws[0].lo, 8);
  EXPECT_EQ(o.draws[0].hi, 11);
}

// Each attempt calls the movement rule before its redraw, so the first attempt of a visit is
// judged by the pixel positions of the previous redraw.
TEST(ComputerVisit, FirstAttemptIsJudgedByThePositionsOfThePreviousRedraw) {
  struct Case {
    Hex target;        // the first attempt's random hex, holding a human chit
    int staleBX;       // hex B's position word before the visit (all others 0)
    int staleBY;
    bool movedAtOnce;  // the computer's chit stands in the target after the first attempt
  };
  const Case cases[] = {
      // (6, 5) is no neighbour of odd column 5, but the old positions lie within 80 pixels.
      {{6, 5}, 0, 0, true},
      // (6, 4) is a neighbour, but the old positions lie more than 80 pixels apart.
      {{6, 4}, 300, 300, false},
  };
  for (const Case& k : cases) {
    OpponentGame o;
    o.Stack(5, 4, {3, 101});
    o.Stack(k.target.col, k.target.row, {4});
    o.g.hexAScreenX = o.g.hexAScreenY = 0;
    o.g.hexBScreenX = k.staleBX;
    o.g.hexBScreenY = k.staleBY;
    // The human chit's visit draws no probe: its third and fourth draws give the random hex.
    o.SteerDraws(2, {{1, 17, k.target.col}, {1, 10, k.target.row}});
    bool moved = false;
    o.everyFrame = [&] {
      if (o.shown.size() == 1) moved = o.g.board(k.target.col, k.target.row, 2) == 101;
    };
    VisitSlot(o.g, 5, 4, 1);
    ASSERT_EQ(o.shown.size(), 4u);
    EXPECT_EQ(o.shown[0].hexBCol, k.target.col);
    EXPECT_EQ(o.shown[0].hexBRow, k.target.row);
    EXPECT_EQ(moved, k.movedAtOnce) << "target " << k.target;
    // The redraw wrote the positions of the pair it drew.
    EXPECT_EQ(o.g.hexAScreenX, HexScreenX(5));
  }
}

}  // namespace
}  // namespace vennick
