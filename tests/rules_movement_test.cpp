/*
 * Checks movement orders: MoveSelectedChits for the player and MoveSelectedChitsComputer. A table
 * of cases sets both stacks, the selected slots, movement points and shaken flags, then compares
 * the resulting stacks and points. Further suites check how the screen position words of hexes A
 * and B decide whether hex B is a neighbour, that a refused order leaves the board untouched, the
 * board's upper limits, and the packing of the target hex. In every case a move makes no draw and
 * keeps the selection, and each step a chit takes costs one movement point.
 */
#include <map>

#include "rules_fixture.h"

namespace vennick::test {
namespace {

using Slots = std::vector<int>;

struct MoveCase {
  const char* name;
  bool computer;
  int aCol, aRow, bCol, bRow;
  Slots stackA;
  Slots stackB;
  Slots selectedA;
  std::map<int, int> movementPoints;  // every other chit named has 4
  std::map<int, int> shaken;
  Slots expectA;
  Slots expectB;  // ignored when hex B is hex A
  std::map<int, int> expectPoints;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MovementTable : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovementTable, MovesTheSelectedChits) {
  const MoveCase& c = GetParam();
  RulesGame t;
  t.Stack(c.aCol, c.aRow, c.stackA);
  bool sameHex = c.aCol == c.bCol && c.aRow == c.bRow;
  if (!sameHex) t.Stack(c.bCol, c.bRow, c.stackB);
  // Every chit named starts with 4 points and unshaken, so the maps list only the exceptions.
  for (const Slots* s : {&c.stackA, &c.stackB}) {
    for (int n : *s) {
      t.Unit(n, UT_MOVEMENT_POINTS) = 4;
      t.Unit(n, UT_SHAKEN) = 0;
    }
  }
  for (auto [n, mp] : c.movementPoints) t.Unit(n, UT_MOVEMENT_POINTS) = mp;
  for (auto [n, s] : c.shaken) t.Unit(n, UT_SHAKEN) = s;
  t.HexA(c.aCol, c.aRow);
  t.HexB(c.bCol, c.bRow);
  t.SelectA(c.selectedA);
  // DrawPositions fills the screen position words the move rule reads to judge adjacency.
  t.DrawPositions();
  auto selectionBefore = t.game.chitSelectedA;

  if (c.computer) {
    MoveSelectedChitsComputer(t.game);
  } else {
    MoveSelectedChits(t.game);
  }

  EXPECT_EQ(t.StackOf(c.aCol, c.aRow), c.expectA);
  if (!sameHex) {
    EXPECT_EQ(t.StackOf(c.bCol, c.bRow), c.expectB);
  }
  for (auto [n, mp] : c.expectPoints) EXPECT_EQ(t.Unit(n, UT_MOVEMENT_POINTS), mp) << "unit " << n;
  EXPECT_TRUE(t.draws.empty());
  // The selection flags come out exactly as they went in, whether chits moved or stayed.
  for (int k = 1; k <= MAX_STACK; ++k) EXPECT_EQ(t.game.chitSelectedA[k], selectionBefore[k]);
  EXPECT_EQ(t.game.hexACol, c.aCol);
  EXPECT_EQ(t.game.panelMessage, 0);
}

// In OntoTheOtherArmysStack, slots 1 and 3 leave, pay a point each and land above 101 and 102, and
// the source is packed so 13 drops to slot 1. The player skips the other army's 101, while the
// computer moves only its own. A full hex takes nobody, and nobody pays.
INSTANTIATE_TEST_SUITE_P(
    Movement, MovementTable,
    ::testing::Values(
        MoveCase{"OntoTheOtherArmysStack", false, 5, 4, 6, 4, {3, 13, 21}, {101, 102}, {1, 3},
                 {}, {}, {13, 0, 0, 0, 0, 0, 0, 0}, {101, 102, 3, 21, 0, 0, 0, 0},
                 {{3, 3}, {21, 3}, {13, 4}}},
        MoveCase{"FillsTheLastSlot", false, 5, 4, 5, 5, {3, 13}, {1, 2, 4, 5, 14, 15, 22}, {1, 2},
                 {}, {}, {13, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 4, 5, 14, 15, 22, 3},
                 {{3, 3}, {13, 4}}},
        MoveCase{"FullHexTakesNobody", false, 5, 4, 5, 5, {3}, {1, 2, 4, 5, 14, 15, 22, 23}, {1},
                 {}, {}, {3, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 4, 5, 14, 15, 22, 23}, {{3, 4}}},
        MoveCase{"SpentAndShakenStay", false, 5, 4, 5, 3, {3, 13, 21}, {}, {1, 2, 3}, {{3, 0}},
                 {{13, 1}}, {3, 13, 0, 0, 0, 0, 0, 0}, {21, 0, 0, 0, 0, 0, 0, 0},
                 {{3, 0}, {13, 4}, {21, 3}}},
        MoveCase{"PlayerPassesOverTheOtherArmy", false, 5, 4, 6, 4, {101, 3}, {}, {1, 2}, {}, {},
                 {101, 0, 0, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0, 0, 0}, {{3, 3}, {101, 4}}},
        MoveCase{"ComputerMovesOnlyItsOwn", true, 5, 4, 6, 4, {101, 3, 102}, {}, {1, 2, 3}, {},
                 {}, {3, 0, 0, 0, 0, 0, 0, 0}, {101, 102, 0, 0, 0, 0, 0, 0},
                 {{101, 3}, {102, 3}, {3, 4}}},
        MoveCase{"EdgeOfTheMapIsPacked", false, 17, 5, 16, 5, {3, 13}, {}, {1}, {}, {},
                 {13, 0, 0, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0, 0, 0}, {{3, 3}}},
        // Hex B = hex A: the selection names slots, so a chit climbs into each selected slot
        // above it while it has points, and one final pass is all the packing it gets.
        MoveCase{"LoneChitClimbsAndFallsBack", false, 5, 4, 5, 4, {3}, {}, {1, 2, 3, 4, 5, 6, 7, 8},
                 {}, {}, {3, 0, 0, 0, 0, 0, 0, 0}, {}, {{3, 0}}},
        MoveCase{"ThreeChitsOnePointEach", false, 5, 4, 5, 4, {3, 13, 21}, {},
                 {1, 2, 3, 4, 5, 6, 7, 8}, {{3, 1}, {13, 1}, {21, 1}}, {},
                 {3, 0, 0, 0, 13, 21, 0, 0}, {}, {{3, 0}, {13, 0}, {21, 0}}},
        MoveCase{"ThreeChitsFourPointsEach", false, 5, 4, 5, 4, {3, 13, 21}, {},
                 {1, 2, 3, 4, 5, 6, 7, 8}, {}, {}, {3, 0, 0, 0, 0, 13, 21, 0}, {},
                 {{3, 0}, {13, 0}, {21, 0}}},
        MoveCase{"SevenChitsReorder", false, 5, 4, 5, 4, {3, 13, 21, 14, 15, 22, 23}, {},
                 {1, 2, 3, 4, 5, 6, 7, 8}, {}, {}, {15, 22, 23, 3, 0, 13, 21, 14}, {},
                 {{3, 0}, {13, 0}, {21, 0}, {14, 0}, {15, 0}, {22, 0}, {23, 0}}},
        MoveCase{"FullStackInPlaceStays", false, 5, 4, 5, 4, {3, 13, 21, 14, 15, 22, 23, 24}, {},
                 {1, 2, 3, 4, 5, 6, 7, 8}, {}, {}, {3, 13, 21, 14, 15, 22, 23, 24}, {},
                 {{3, 4}, {24, 4}}}),
    test::CaseName());

// The 3 x 3 box around hex A less the two corners that the half-hex shift of the columns
// carries away: below an odd column, above an even one.
struct NeighbourCase {
  int aCol, aRow, bCol, bRow;
  bool moves;
};

class PixelTest : public ::testing::TestWithParam<NeighbourCase> {};

// A move costs the lone chit 1 of its 4 points; a refusal leaves it in place with all 4.
TEST_P(PixelTest, DecidesTheCornersOfTheBox) {
  const NeighbourCase& c = GetParam();
  RulesGame t;
  t.Stack(c.aCol, c.aRow, {3});
  t.HexA(c.aCol, c.aRow);
  t.HexB(c.bCol, c.bRow);
  t.SelectA({1});
  t.DrawPositions();
  t.Unit(3, UT_MOVEMENT_POINTS) = 4;
  MoveSelectedChits(t.game);
  EXPECT_EQ(t.game.board(c.bCol, c.bRow, 1), c.moves ? 3 : 0);
  EXPECT_EQ(t.game.board(c.aCol, c.aRow, 1), c.moves ? 0 : 3);
  EXPECT_EQ(t.Unit(3, UT_MOVEMENT_POINTS), c.moves ? 3 : 4);
}

// From odd column 5, the lower corners (4, 5) and (6, 5) are refused; from even column 6, the
// upper corners (5, 3) and (7, 3). Two columns or two rows away is refused too.
INSTANTIATE_TEST_SUITE_P(
    Movement, PixelTest,
    ::testing::Values(NeighbourCase{5, 4, 6, 5, false}, NeighbourCase{5, 4, 4, 5, false},
                      NeighbourCase{5, 4, 6, 3, true}, NeighbourCase{5, 4, 6, 4, true},
                      NeighbourCase{5, 4, 4, 3, true}, NeighbourCase{5, 4, 4, 4, true},
                      NeighbourCase{5, 4, 5, 3, true}, NeighbourCase{5, 4, 5, 5, true},
                      NeighbourCase{6, 4, 5, 3, false}, NeighbourCase{6, 4, 7, 3, false},
                      NeighbourCase{6, 4, 5, 5, true}, NeighbourCase{6, 4, 7, 5, true},
                      NeighbourCase{6, 4, 5, 4, true}, NeighbourCase{6, 4, 7, 4, true},
                      NeighbourCase{6, 4, 6, 3, true}, NeighbourCase{6, 4, 6, 5, true},
                      NeighbourCase{5, 4, 7, 4, false}, NeighbourCase{5, 4, 5, 6, false}),
    [](const auto& info) {
      // Builds names such as From5x4To6x5, since NeighbourCase has no name field.
      const NeighbourCase& c = info.param;
      return std::string("From") + std::to_string(c.aCol) + "x" + std::to_string(c.aRow) + "To" +
             std::to_string(c.bCol) + "x" + std::to_string(c.bRow);
    });

struct StaleCase {
  const char* name;
  int bCol, bRow;
  int bScreenX, bScreenY;  // the words of an earlier draw, hex A's are (232, 192)
  bool moves;
};

void PrintTo(const StaleCase& c, std::ostream* os) { *os << c.name; }

class StalePositions : public ::testing::TestWithParam<StaleCase> {};

// The rule trusts the position words of the last draw and never works them out again.
TEST_P(StalePositions, DecideByTheStoredWords) {
  const StaleCase& c = GetParam();
  RulesGame t;
  t.Stack(5, 4, {3});
  t.HexA(5, 4);
  t.HexB(c.bCol, c.bRow);
  t.SelectA({1});
  // The words are set by hand and DrawPositions is not called, so only these values decide.
  t.game.hexAScreenX = 232;
  t.game.hexAScreenY = 192;
  t.game.hexBScreenX = c.bScreenX;
  t.game.hexBScreenY = c.bScreenY;
  MoveSelectedChits(t.game);
  EXPECT_EQ(t.game.board(c.bCol, c.bRow, 1), c.moves ? 3 : 0);
}

// The limit sits at 80 pixels: 312 - 232 = 80 passes, 313 - 232 = 81 fails, and 80 down passes
// too. A true neighbour 92 pixels up fails and a corner 58 by 32 off passes. Identical words two
// columns apart still fail, so a column test applies as well.
INSTANTIATE_TEST_SUITE_P(
    Movement, StalePositions,
    ::testing::Values(StaleCase{"TrueNeighbourFarOnScreen", 5, 3, 232, 100, false},
                      StaleCase{"NeighbourJustOverTheLimit", 6, 4, 313, 192, false},
                      StaleCase{"NeighbourAtTheLimit", 6, 4, 312, 272, true},
                      StaleCase{"CornerCloseOnScreen", 6, 5, 290, 224, true},
                      StaleCase{"TwoColumnsAwayCloseOnScreen", 7, 4, 232, 192, false}),
    test::CaseName());

// A refused order leaves even the floors and the gaps of the stacks as they were.
TEST(Movement, RefusedCallChangesNothing) {
  RulesGame t;
  t.Stack(5, 4, {3});
  t.game.board(9, 9, 2) = 14;  // a gap under it
  t.HexA(5, 4);
  // Hex B two columns off makes this first order a refusal.
  t.HexB(7, 4);
  t.SelectA({1});
  t.DrawPositions();
  MoveSelectedChits(t.game);
  EXPECT_EQ(t.game.board(9, 9, 1), 0);
  EXPECT_EQ(t.game.board(9, 9, 2), 14);
  EXPECT_EQ(t.game.board(1, 1, 0), 0) << "no floor was written";

  t.HexB(6, 4);
  t.DrawPositions();
  MoveSelectedChits(t.game);
  EXPECT_EQ(t.game.board(6, 4, 1), 3);
  // The accepted order writes STACK_FLOOR into slot 0 of hexes across the board, the first and the
  // last alike.
  EXPECT_EQ(t.game.board(1, 1, 0), STACK_FLOOR);
  EXPECT_EQ(t.game.board(17, 10, 0), STACK_FLOOR);
  EXPECT_EQ(t.game.board(9, 9, 1), 14) << "every other hex is packed";
}

// Only the upper limits are tested, and before any hex is read.
TEST(Movement, HexOffTheBoardIsRefused) {
  RulesGame t;
  t.Stack(17, 5, {3});
  t.HexA(17, 5);
  t.HexB(18, 5);
  t.SelectA({1});
  // Equal screen words pass the pixel test, so only the board limits can refuse: column 18 the
  // first time, row 11 the second.
  t.game.hexAScreenX = t.game.hexBScreenX = 0;
  t.game.hexAScreenY = t.game.hexBScreenY = 0;
  MoveSelectedChits(t.game);
  EXPECT_EQ(t.game.board(17, 5, 1), 3);
  t.HexB(17, 11);
  MoveSelectedChits(t.game);
  EXPECT_EQ(t.game.board(17, 5, 1), 3);
}

// When hex B is not hex A, hex B is packed before each chit lands, so a mover never lands
// above a gap.
TEST(Movement, TargetHexIsPackedBeforeALanding) {
  RulesGame t;
  t.Stack(5, 4, {3, 13});
  // Hex B holds 101 in slot 3 and 102 in slot 6, with gaps below them.
  t.game.board(6, 4, 3) = 101;
  t.game.board(6, 4, 6) = 102;
  t.HexA(5, 4);
  t.HexB(6, 4);
  t.SelectA({1, 2});
  t.DrawPositions();
  MoveSelectedChits(t.game);
  // Packing drops 101 and 102 to slots 1 and 2 before 3 and 13 land on top in slot order.
  EXPECT_EQ(t.StackOf(6, 4), (Slots{101, 102, 3, 13, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace vennick::test
