/*
 * Checks ranged fire: FireSelectedChits and FireSelectedChitsComputer firing from the stack in hex
 * A at hex B, the leaders-only FireLeaderVariant, the shot loop ResolveFireShots on its own, and
 * SweepEliminated. An order tests the range first, with a box test and then one draw bounded by
 * the mouse position, so steered shot rolls start at draw 1. Each shot then draws in
 * 1..FIRE_ROLL_MAX. A roll at a selected slot ends the shot as a hit or a miss, and a roll above
 * MAX_STACK misses. A roll at an unselected slot is drawn again, except in hotseat long-range
 * fire. Tests read back fire power, counters, flags, the long-range hand-over and the board.
 */
#include "rules_fixture.h"

namespace vennick::test {
namespace {

using Slots = std::vector<int>;

// Splits the shot draws of an order with redraw into shots: a shot ends on a roll that names
// a selected slot or misses outright (above 8).
std::vector<Slots> ShotsOf(const Slots& rolls, const Slots& selectedSlots) {
  // Appends each roll to the open shot and opens a new one after a roll above MAX_STACK or at a
  // selected slot. With selected {1}, rolls 2, 5, 1, 12 give {2, 5, 1} and {12}. The final empty
  // shot is dropped; an unfinished last shot would be kept.
  std::vector<Slots> shots(1);
  for (int d : rolls) {
    shots.back().push_back(d);
    bool ends = d > MAX_STACK;
    for (int k : selectedSlots) ends = ends || d == k;
    if (ends) shots.emplace_back();
  }
  if (shots.back().empty()) shots.pop_back();
  return shots;
}

// ---- Range: the box first, a draw with the mouse position, then the six cells. ----

struct RangeCase {
  const char* name;
  int aCol, aRow, bCol, bRow;
  // How many draws the range test makes: 0 when the box refuses, 1 once it reaches the mouse draw.
  int draws;
  bool fires;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class FireRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FireRange, TestsBoxThenDrawThenCornerCells) {
  const RangeCase& c = GetParam();
  RulesGame t;
  t.Stack(c.aCol, c.aRow, {3});
  t.Unit(3, UT_FIRE_POWER) = 0;  // fires without a shot: the draws are the range test's own
  t.HexA(c.aCol, c.aRow);
  t.HexB(c.bCol, c.bRow);
  t.SelectA({1});
  t.SelectB({});
  FireSelectedChits(t.game);
  ASSERT_EQ(t.draws.size(), static_cast<size_t>(c.draws));
  if (c.draws == 1) {
    EXPECT_EQ(t.draws[0].lo, kMouseX) << "MouseX is read first";
    EXPECT_EQ(t.draws[0].hi, kMouseY);
  }
  EXPECT_EQ(t.Unit(3, UT_FIRED), c.fires ? 1 : 0);
  EXPECT_EQ(t.game.panelMessage, c.fires ? MSG_FIRE_RESULT : MSG_NONE);
  // A plain short-range order leaves longRangeMode at 1.
  EXPECT_EQ(t.game.longRangeMode, 1);
}

// From odd column 3, the cell two rows down in the next column is refused and the one two rows up
// is accepted; from even column 4 it is the reverse. Box corners fail after the draw, and three
// columns or rows off fails before it.
INSTANTIATE_TEST_SUITE_P(
    Fire, FireRange,
    ::testing::Values(RangeCase{"SameHex", 3, 5, 3, 5, 1, true},
                      RangeCase{"OddColumnLowCornerCell", 3, 5, 4, 7, 1, false},
                      RangeCase{"OddColumnTwoUp", 3, 5, 4, 3, 1, true},
                      RangeCase{"OddColumnBoxCorner", 3, 5, 1, 3, 1, false},
                      RangeCase{"OddColumnStraightDown", 3, 5, 3, 7, 1, true},
                      RangeCase{"EvenColumnTwoDown", 4, 5, 5, 7, 1, true},
                      RangeCase{"EvenColumnHighCornerCell", 4, 5, 5, 3, 1, false},
                      RangeCase{"EvenColumnBoxCorner", 4, 5, 6, 7, 1, false},
                      RangeCase{"ThreeColumnsAway", 3, 5, 6, 5, 0, false},
                      RangeCase{"ThreeRowsAway", 3, 5, 3, 8, 0, false}),
    test::CaseName());

class LongRange : public ::testing::TestWithParam<RangeCase> {};

// A short-range chit in the selection loses its selection whatever the range turns out to be.
TEST_P(LongRange, TestsTheLongBoxAfterTheDeselection) {
  const RangeCase& c = GetParam();
  RulesGame t;
  // The test comment marks 3 as short-range; 73, with fire power 0, takes the order, so any draw
  // seen is the range draw.
  t.Stack(c.aCol, c.aRow, {3, 73});
  t.Unit(73, UT_FIRE_POWER) = 0;
  t.HexA(c.aCol, c.aRow);
  t.HexB(c.bCol, c.bRow);
  t.SelectA({1, 2});
  t.SelectB({});
  FireSelectedChits(t.game);
  EXPECT_EQ(t.game.longRangeMode, 2);
  // Slot 1 is cleared even where the long box refuses, so the deselection comes before the range
  // test.
  EXPECT_EQ(t.game.chitSelectedA[1], 0);
  EXPECT_EQ(t.game.chitSelectedA[2], 1);
  EXPECT_EQ(t.Unit(3, UT_FIRED), 0);
  ASSERT_EQ(t.draws.size(), static_cast<size_t>(c.draws));
  if (c.draws == 1) {
    EXPECT_EQ(t.draws[0].lo, kMouseX);
  }
  EXPECT_EQ(t.Unit(73, UT_FIRED), c.fires ? 1 : 0);
  EXPECT_EQ(t.game.panelMessage, c.fires ? MSG_FIRE_RESULT : MSG_NONE);
}

// The long box reaches five columns and five rows. The corner (12, 8) and the odd column's low
// cells and even column's high cells five rows off are refused after the draw; six off is refused
// with no draw.
INSTANTIATE_TEST_SUITE_P(
    Fire, LongRange,
    ::testing::Values(RangeCase{"OddFiveFour", 7, 3, 12, 7, 1, true},
                      RangeCase{"OddBoxCorner", 7, 3, 12, 8, 1, false},
                      RangeCase{"OddLowCellRight", 7, 3, 11, 8, 1, false},
                      RangeCase{"OddLowCellLeft", 7, 3, 3, 8, 1, false},
                      RangeCase{"OddFourUp", 7, 8, 11, 3, 1, true},
                      RangeCase{"EvenFourDown", 8, 3, 12, 8, 1, true},
                      RangeCase{"EvenHighCellRight", 8, 8, 12, 3, 1, false},
                      RangeCase{"EvenHighCellLeft", 8, 8, 4, 3, 1, false},
                      RangeCase{"SameHex", 8, 8, 8, 8, 1, true},
                      RangeCase{"SixRowsAway", 7, 3, 7, 9, 0, false},
                      RangeCase{"SixColumnsAway", 7, 3, 13, 3, 0, false}),
    test::CaseName());

// ---- Firers and fire power. ----

struct PowerCase {
  const char* name;
  int firePower;
  int weapon;
  int expected;
};

void PrintTo(const PowerCase& c, std::ostream* os) { *os << c.name; }

class FirePower : public ::testing::TestWithParam<PowerCase> {};

TEST_P(FirePower, OwnPowerPlusWeaponBonus) {
  const PowerCase& c = GetParam();
  RulesGame t;
  t.Stack(3, 5, {13});
  t.Stack(3, 6, {101});
  t.Unit(13, UT_FIRE_POWER) = c.firePower;
  t.Unit(13, UT_SUPPORT_WEAPON) = c.weapon;
  t.HexA(3, 5);
  t.HexB(3, 6);
  t.SelectA({1});
  t.SelectB({2});  // an empty slot: every shot misses
  FireSelectedChits(t.game);
  // Fire power is the chit's own plus its weapon bonus; the cases give the leader 3, the grenade 4
  // and the HMG 5.
  EXPECT_EQ(t.game.firePower, c.expected);
  EXPECT_EQ(t.game.shotCount, c.expected);
  EXPECT_EQ(t.game.missCount, c.expected);
  EXPECT_EQ(t.Unit(13, UT_FIRED), 1);
  EXPECT_EQ(t.game.panelMessage, MSG_FIRE_RESULT);
  EXPECT_EQ(t.game.targetCount, 1);
  // Rolls at slot 1, which holds 101 but is unselected, are drawn again, so shots are counted by
  // grouping the rolls.
  EXPECT_EQ(ShotsOf(t.Rolls(1, FIRE_ROLL_MAX), {2}).size(), static_cast<size_t>(c.expected));
}

// A weapon bonus counts even at fire power 0, and power 0 with no weapon still marks the chit
// fired with no shot.
INSTANTIATE_TEST_SUITE_P(Fire, FirePower,
                         ::testing::Values(PowerCase{"Plain", 4, SW_NONE, 4},
                                           PowerCase{"Leader", 4, SW_LEADER, 7},
                                           PowerCase{"Grenade", 4, SW_GRENADE, 8},
                                           PowerCase{"Hmg", 4, SW_HMG, 9},
                                           PowerCase{"RalliedWithGrenade", 0, SW_GRENADE, 4},
                                           PowerCase{"RalliedPlain", 0, SW_NONE, 0}),
                         test::CaseName());

TEST(Fire, EightHeavyMachineGunsMakeEightyShots) {
  RulesGame t;
  Slots firers{1, 2, 3, 4, 5, 13, 14, 15};
  t.Stack(3, 5, firers);
  for (int n : firers) {
    t.Unit(n, UT_FIRE_POWER) = 5;
    t.Unit(n, UT_SUPPORT_WEAPON) = SW_HMG;
  }
  t.HexA(3, 5);
  t.HexB(4, 5);
  t.SelectA({1, 2, 3, 4, 5, 6, 7, 8});
  t.SelectB({1});
  FireSelectedChits(t.game);
  // Eight firers at 5, each with an HMG bonus of 5, give 8 x 10 = 80 shots.
  EXPECT_EQ(t.game.shotCount, 80);
  EXPECT_EQ(ShotsOf(t.Rolls(1, FIRE_ROLL_MAX), {1}).size(), 80u);
  for (int n : firers) EXPECT_EQ(t.Unit(n, UT_FIRED), 1);
}

// Nobody qualifies: the refusal stays for the button to show, but the counters are set and
// the sweep runs all the same.
TEST(Fire, NoQualifyingFirer) {
  RulesGame t;
  t.Stack(3, 5, {3, 13, 14});
  t.Unit(3, UT_SHAKEN) = 1;
  t.Unit(13, UT_FIRED) = 1;
  t.Stack(9, 9, {55});
  t.Unit(55, UT_STRENGTH) = 0;
  // The counters start at 7 so their reset to 0 is visible.
  t.game.shotCount = t.game.missCount = t.game.destroyedCount = 7;
  t.HexA(3, 5);
  t.HexB(4, 5);
  t.SelectA({1, 2});  // 14 is not selected
  t.SelectB({1, 5, 8});
  FireSelectedChits(t.game);
  EXPECT_EQ(t.game.panelMessage, MSG_NONE);
  EXPECT_EQ(t.game.shotCount, 0);
  EXPECT_EQ(t.game.missCount, 0);
  EXPECT_EQ(t.game.destroyedCount, 0);
  EXPECT_EQ(t.game.targetCount, 3);
  EXPECT_EQ(t.Unit(14, UT_FIRED), 0);
  // The one draw is the range test's, made even though no firer qualifies.
  EXPECT_EQ(t.draws.size(), 1u);
  // Unit 55, at strength 0 on a hex in neither order, is still removed.
  EXPECT_EQ(t.game.board(9, 9, 1), 0) << "the sweep ran";
}

// Every number of the second army lies above the long-range threshold of the player's fire.
TEST(Fire, SelectedChitOfTheOtherArmySendsThePlayersOrderLong) {
  RulesGame t;
  // Selecting 101 alongside unit 3 puts the player's order into long-range mode: slot 1 loses its
  // selection and only 101 fires.
  t.Stack(3, 5, {3, 101});
  t.HexA(3, 5);
  t.HexB(4, 5);
  t.SelectA({1, 2});
  t.SelectB({});
  FireSelectedChits(t.game);
  EXPECT_EQ(t.game.longRangeMode, 2);
  EXPECT_EQ(t.game.chitSelectedA[1], 0);
  EXPECT_EQ(t.Unit(101, UT_FIRED), 1);
  EXPECT_EQ(t.Unit(3, UT_FIRED), 0);
}

// ---- One shot, its roll steered. ----

struct ShotCase {
  const char* name;
  bool computer;
  int roll;
  Slots stackB;
  Slots selectedB;
  int hitSlot;  // 0: a miss
  bool redrawn;
};

void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

class OneShot : public ::testing::TestWithParam<ShotCase> {};

TEST_P(OneShot, RollNamesASlotOrMisses) {
  const ShotCase& c = GetParam();
  RulesGame t;
  // The computer fires its own 103, the player fires 3. Fire power 1 makes one shot, whose first
  // roll is steered at draw 1 after the range draw.
  int firer = c.computer ? 103 : 3;
  t.Stack(3, 5, {firer});
  t.Unit(firer, UT_FIRE_POWER) = 1;
  t.Stack(4, 5, c.stackB);
  t.HexA(3, 5);
  t.HexB(4, 5);
  t.SelectA({1});
  t.SelectB(c.selectedB);
  t.SteerDraws(1, 1, FIRE_ROLL_MAX, {c.roll});
  if (c.computer) {
    FireSelectedChitsComputer(t.game);
  } else {
    FireSelectedChits(t.game);
  }
  Slots rolls = t.Rolls(1, FIRE_ROLL_MAX);
  ASSERT_FALSE(rolls.empty());
  EXPECT_EQ(rolls[0], c.roll);
  EXPECT_EQ(rolls.size() > 1, c.redrawn);
  EXPECT_EQ(t.game.shotCount, 1);
  int hitsOnOtherSlots = 0;
  // Walks hex B: the hit slot must lose exactly one point, losses elsewhere are summed, and no
  // chit may be shaken.
  for (int k = 1; k <= static_cast<int>(c.stackB.size()); ++k) {
    int n = c.stackB[k - 1];
    if (n == 0) continue;
    int lost = START_STRENGTH - t.Unit(n, UT_STRENGTH);
    if (k == c.hitSlot) {
      EXPECT_EQ(lost, 1) << "slot " << k;
    } else {
      hitsOnOtherSlots += lost;
    }
    EXPECT_EQ(t.Unit(n, UT_SHAKEN), 0) << "fire never shakes";
  }
  // A redrawn shot continues on unsteered rolls, so its outcome is left unchecked.
  if (!c.redrawn) {
    EXPECT_EQ(hitsOnOtherSlots, 0);
    EXPECT_EQ(t.game.missCount, c.hitSlot == 0 ? 1 : 0);
    EXPECT_EQ(t.game.shotHit, c.hitSlot == 0 ? 0 : 1);
  }
}

// 9 and 15 miss even with every slot selected, and 8 hits slot 8. The player's fire can hit its
// own unit 5; the computer's roll at its own 105 misses, while its roll of 1 hits the player's 5.
INSTANTIATE_TEST_SUITE_P(
    Fire, OneShot,
    ::testing::Values(
        ShotCase{"NineMissesAllSelected", false, 9, {101, 102, 103, 104, 105, 113, 114, 115},
                 {1, 2, 3, 4, 5, 6, 7, 8}, 0, false},
        ShotCase{"FifteenMisses", false, 15, {101, 102, 103, 104, 105, 113, 114, 115},
                 {1, 2, 3, 4, 5, 6, 7, 8}, 0, false},
        ShotCase{"EightHitsSlotEight", false, 8, {101, 102, 103, 104, 105, 113, 114, 115},
                 {1, 2, 3, 4, 5, 6, 7, 8}, 8, false},
        ShotCase{"SelectedEmptySlotMisses", false, 2, {101}, {1, 2}, 0, false},
        ShotCase{"UnselectedSlotIsDrawnAgain", false, 2, {101, 102}, {1}, 0, true},
        ShotCase{"PlayerHitsOwnArmy", false, 2, {101, 5}, {1, 2}, 2, false},
        ShotCase{"ComputerMissesOwnArmy", true, 2, {5, 105}, {1, 2}, 0, false},
        ShotCase{"ComputerHitsPlayer", true, 1, {5, 105}, {1, 2}, 1, false},
        ShotCase{"ComputerSelectedEmptySlotMisses", true, 3, {5, 105}, {1, 2, 3}, 0, false}),
    test::CaseName());

TEST(Fire, ChitAtStrengthZeroCannotBeHit) {
  RulesGame t;
  t.Stack(3, 5, {3});
  t.Unit(3, UT_FIRE_POWER) = 1;
  t.Stack(4, 5, {101});
  t.Unit(101, UT_STRENGTH) = 0;
  t.HexA(3, 5);
  t.HexB(4, 5);
  t.SelectA({1});
  t.SelectB({1});
  t.SteerDraws(1, 1, FIRE_ROLL_MAX, {1});
  FireSelectedChits(t.game);
  // Roll 1 names the strength-0 chit; it counts as a miss, not a destruction, and the final sweep
  // still clears the slot.
  EXPECT_EQ(t.game.missCount, 1);
  EXPECT_EQ(t.game.destroyedCount, 0);
  EXPECT_EQ(t.game.board(4, 5, 1), 0) << "swept";
}

// ---- Many shots against a full target hex, checked roll by roll. ----

TEST(Fire, EveryRollHitsItsSlotOrMisses) {
  RulesGame t;
  t.Stack(3, 5, {3, 4});
  for (int n : {3, 4}) {
    // Two firers at 5, each plus the HMG's 5, make 20 shots.
    t.Unit(n, UT_FIRE_POWER) = 5;
    t.Unit(n, UT_SUPPORT_WEAPON) = SW_HMG;
  }
  Slots targets{101, 102, 103, 104, 105, 113, 114, 115};
  t.Stack(4, 5, targets);
  t.HexA(3, 5);
  t.HexB(4, 5);
  t.SelectA({1, 2});
  t.SelectB({1, 2, 3, 4, 5, 6, 7, 8});
  FireSelectedChits(t.game);

  Slots rolls = t.Rolls(1, FIRE_ROLL_MAX);
  ASSERT_EQ(rolls.size(), 20u) << "every slot selected: one draw per shot";
  // The 21st draw is the range draw.
  ASSERT_EQ(t.draws.size(), 21u);
  Slots lost(9, 0);
  int misses = 0;
  // A roll up to MAX_STACK is a point lost by that slot; a higher roll is a miss.
  for (int d : rolls) (d <= MAX_STACK ? lost[d] : misses) += 1;
  for (int k = 1; k <= MAX_STACK; ++k) {
    EXPECT_EQ(t.Unit(targets[k - 1], UT_STRENGTH), START_STRENGTH - lost[k]) << "slot " << k;
  }
  EXPECT_EQ(t.game.missCount, misses);
  EXPECT_EQ(t.game.shotCount, 20);
  EXPECT_EQ(t.game.destroyedCount, 0);
}

TEST(Fire, UnselectedRollsAreDrawnAgain) {
  RulesGame t(Edition::Solo);
  t.Stack(3, 5, {3});
  t.Stack(4, 5, {101, 102});
  t.HexA(3, 5);
  t.HexB(4, 5);
  t.SelectA({1});
  t.SelectB({1});
  FireSelectedChits(t.game);
  // Unit 3 fires five shots, each ending on 1 or above MAX_STACK; rolls of 2 at the unselected 102
  // are drawn again and never hurt it.
  std::vector<Slots> shots = ShotsOf(t.Rolls(1, FIRE_ROLL_MAX), {1});
  ASSERT_EQ(shots.size(), 5u);
  int ones = 0;
  for (const Slots& s : shots) ones += s.back() == 1;
  EXPECT_EQ(t.Unit(101, UT_STRENGTH), START_STRENGTH - ones);
  EXPECT_EQ(t.Unit(102, UT_STRENGTH), START_STRENGTH);
  EXPECT_EQ(t.game.missCount, 5 - ones);
}

// The roll that empties a slot destroys its chit at once; a later roll on the slot misses.
TEST(Fire, DestroyedChitLeavesAtOnce) {
  RulesGame t;
  t.Stack(3, 5, {3});
  t.Unit(3, UT_FIRE_POWER) = 2;
  t.Stack(4, 5, {101, 102});
  t.Unit(101, UT_STRENGTH) = 1;
  t.HexA(3, 5);
  t.HexB(4, 5);
  t.SelectA({1});
  t.SelectB({1, 2});
  // The first roll takes 101 from 1 to 0 and destroys it; the second finds slot 1 empty and
  // misses.
  t.SteerDraws(1, 1, FIRE_ROLL_MAX, {1, 1});
  FireSelectedChits(t.game);
  EXPECT_EQ(t.game.destroyedCount, 1);
  EXPECT_EQ(t.game.missCount, 1);
  EXPECT_EQ(t.game.board(4, 5, 1), 0);
  EXPECT_EQ(t.game.board(4, 5, 2), 102) << "no packing inside the rule";
  // The destroyed unit's row is zeroed in every column below UNIT_ROW_WIPE_COLUMNS.
  for (int c = 0; c < UNIT_ROW_WIPE_COLUMNS; ++c) EXPECT_EQ(t.Unit(101, c), 0) << "column " << c;
}

// ---- The hand-over to long-range fire. ----

TEST(Fire, ShakenUnfiredLongRangeChitTakesTheOrder) {
  RulesGame t;
  t.Stack(3, 5, {3, 73});
  t.Unit(73, UT_SHAKEN) = 1;
  t.Stack(4, 5, {101});
  t.HexA(3, 5);
  t.HexB(4, 5);
  t.SelectA({1, 2});
  t.SelectB({1});
  FireSelectedChits(t.game);
  // The shaken 73 still takes the order into long-range mode and deselects slot 1, but does not
  // fire; only the range draw is made.
  EXPECT_EQ(t.game.longRangeMode, 2);
  EXPECT_EQ(t.game.chitSelectedA[1], 0);
  EXPECT_EQ(t.Unit(3, UT_FIRED), 0);
  EXPECT_EQ(t.Unit(73, UT_FIRED), 0);
  EXPECT_EQ(t.game.panelMessage, MSG_NONE);
  EXPECT_EQ(t.draws.size(), 1u);
}

TEST(Fire, FiredLongRangeChitLeavesNormalFire) {
  RulesGame t;
  t.Stack(3, 5, {3, 73});
  t.Unit(73, UT_FIRED) = 1;
  t.Unit(3, UT_SUPPORT_WEAPON) = SW_GRENADE;
  t.Stack(4, 5, {101});
  t.HexA(3, 5);
  t.HexB(4, 5);
  t.SelectA({1, 2});
  t.SelectB({2});
  FireSelectedChits(t.game);
  // A long-range chit that has already fired causes no hand-over: slot 1 stays selected and unit 3
  // fires at 5 plus the grenade bonus.
  EXPECT_EQ(t.game.longRangeMode, 1);
  EXPECT_EQ(t.game.chitSelectedA[1], 1);
  EXPECT_EQ(t.game.firePower, 5 + GRENADE_BONUS);
}

TEST(Fire, LongRangeFiresWithoutBonusAndWithoutShortRangeChits) {
  RulesGame t;
  t.Stack(3, 5, {3, 84, 13});
  t.Unit(84, UT_SUPPORT_WEAPON) = SW_HMG;
  t.Stack(7, 5, {101});
  t.HexA(3, 5);
  t.HexB(7, 5);
  t.SelectA({1, 2, 3, 4});  // slot 4 is empty and loses its flag too
  t.SelectB({2});
  FireSelectedChits(t.game);
  // The target four columns off is out of short range. Only 84 fires, its expected 5 carrying no
  // HMG bonus, and slots 1, 3 and 4 are deselected.
  EXPECT_EQ(t.game.firePower, 5);
  EXPECT_EQ(t.Unit(84, UT_FIRED), 1);
  EXPECT_EQ(t.Unit(3, UT_FIRED), 0);
  EXPECT_EQ(t.Unit(13, UT_FIRED), 0);
  for (int k : {1, 3, 4}) EXPECT_EQ(t.game.chitSelectedA[k], 0) << "slot " << k;
  EXPECT_EQ(t.game.chitSelectedA[2], 1);
}

TEST(Fire, ComputerHandsOverAboveOneSeventyTwo) {
  RulesGame t(Edition::Solo);
  t.Stack(3, 5, {103, 173, 73});
  t.Unit(173, UT_SUPPORT_WEAPON) = SW_HMG;
  t.Stack(8, 5, {5});
  t.HexA(3, 5);
  t.HexB(8, 5);
  t.SelectA({1, 2, 3});
  t.SelectB({2});
  FireSelectedChitsComputer(t.game);
  // Only 173, above the computer's threshold, takes the long-range order; its fire power of 3
  // carries no HMG bonus.
  EXPECT_EQ(t.game.longRangeMode, 2);
  EXPECT_EQ(t.game.chitSelectedA[1], 0) << "103 is below the computer's long-range numbers";
  EXPECT_EQ(t.game.chitSelectedA[2], 1);
  EXPECT_EQ(t.game.chitSelectedA[3], 0) << "73 is below 173";
  EXPECT_EQ(t.game.firePower, 3);
  EXPECT_EQ(t.Unit(173, UT_FIRED), 1);
}

TEST(Fire, ComputerFiresOnlyItsOwnChits) {
  RulesGame t(Edition::Solo);
  t.Stack(3, 5, {103, 73, 4});
  t.Stack(4, 5, {5});
  t.HexA(3, 5);
  t.HexB(4, 5);
  t.SelectA({1, 2, 3});
  t.SelectB({2});
  FireSelectedChitsComputer(t.game);
  // An adjacent target keeps the computer's order short. The player's 73 and 4 neither fire nor
  // cause a hand-over.
  EXPECT_EQ(t.game.longRangeMode, 1);
  EXPECT_EQ(t.game.firePower, 5);
  EXPECT_EQ(t.Unit(103, UT_FIRED), 1);
  EXPECT_EQ(t.Unit(73, UT_FIRED), 0);
  EXPECT_EQ(t.Unit(4, UT_FIRED), 0);
}

// ---- The editions differ on a long-range roll at an unselected slot. ----

TEST(Fire, HotseatLongRangeCountsUnselectedRollsAsMisses) {
  RulesGame t(Edition::Hotseat);
  t.Stack(7, 3, {74});
  t.Stack(12, 7, {101, 102});
  t.HexA(7, 3);
  t.HexB(12, 7);
  t.SelectA({1});
  t.SelectB({1});
  FireSelectedChits(t.game);
  // Unit 74 fires five shots; in hotseat long-range fire, a roll at the unselected slot 2 is not
  // drawn again but counts as a miss.
  ASSERT_EQ(t.draws.size(), 6u) << "the range draw and one per shot";
  Slots rolls = t.Rolls(1, FIRE_ROLL_MAX);
  ASSERT_EQ(rolls.size(), 5u);
  int ones = 0;
  for (int d : rolls) ones += d == 1;
  EXPECT_EQ(t.game.missCount, 5 - ones);
  EXPECT_EQ(t.Unit(101, UT_STRENGTH), START_STRENGTH - ones);
  EXPECT_EQ(t.Unit(102, UT_STRENGTH), START_STRENGTH);
}

TEST(Fire, HotseatLongRangeMissesOnASteeredUnselectedRoll) {
  RulesGame t(Edition::Hotseat);
  t.Stack(7, 3, {74});
  t.Unit(74, UT_FIRE_POWER) = 1;
  t.Stack(12, 7, {101, 102});
  t.HexA(7, 3);
  t.HexB(12, 7);
  t.SelectA({1});
  t.SelectB({1});
  t.SteerDraws(1, 1, FIRE_ROLL_MAX, {2});
  FireSelectedChits(t.game);
  // The steered 2 ends the shot as a miss: two draws, the range draw and that one roll.
  EXPECT_EQ(t.draws.size(), 2u);
  EXPECT_EQ(t.game.missCount, 1);
}

TEST(Fire, SoloLongRangeDrawsUnselectedRollsAgain) {
  RulesGame t(Edition::Solo);
  t.Stack(7, 3, {74});
  t.Unit(74, UT_FIRE_POWER) = 1;
  t.Stack(12, 7, {101, 102});
  t.HexA(7, 3);
  t.HexB(12, 7);
  t.SelectA({1});
  t.SelectB({1});
  t.SteerDraws(1, 1, FIRE_ROLL_MAX, {2});
  FireSelectedChits(t.game);
  Slots rolls = t.Rolls(1, FIRE_ROLL_MAX);
  ASSERT_GE(rolls.size(), 2u);
  // In the solo edition the steered 2 is drawn again; it stays one shot, ending as one hit or one
  // miss.
  EXPECT_EQ(ShotsOf(rolls, {1}).size(), 1u);
  EXPECT_EQ(t.game.missCount + (START_STRENGTH - t.Unit(101, UT_STRENGTH)), 1);
}

// ---- The shot loop's draw limit. ----

TEST(ShotLoop, ShotIsAbandonedAfterAThousandDraws) {
  RulesGame t;
  t.Stack(4, 5, {101});
  t.HexB(4, 5);
  t.SelectB({});
  t.game.shotCount = 3;
  t.game.missCount = 0;
  // Nothing is selected, and the rolls here stay in 1..MAX_STACK, so no roll ends a shot and each
  // runs into the draw limit.
  ResolveFireShots(t.game, {MAX_STACK, true, ANY_UNIT, false});
  // Each shot ends on its 1001st draw, neither hit nor miss, and the count starts again.
  EXPECT_EQ(t.draws.size(), 3003u);
  EXPECT_EQ(t.game.missCount, 0);
  EXPECT_EQ(t.Unit(101, UT_STRENGTH), START_STRENGTH);
}

// The draw count runs on across shots: the shot in which it passes the limit is abandoned,
// however few draws it made itself.
TEST(ShotLoop, DrawCountRunsAcrossShots) {
  RulesGame t;
  t.HexB(4, 5);
  t.SelectB({1});  // selected and empty: a roll of 1 ends the shot as a miss
  const int shots = 400;
  t.game.shotCount = shots;
  t.game.missCount = 0;
  // Slot 1 is selected and hex B is empty, so only a roll of 1 ends a shot, as a miss.
  ResolveFireShots(t.game, {MAX_STACK, true, ANY_UNIT, false});

  // Replays the rule's counting: the count is not reset between shots, and a shot is abandoned on
  // the draw that takes the count past SHOT_DRAW_LIMIT. With the limit at a thousand, a shot begun
  // at a count of 997 that needs 6 draws is abandoned on its fourth.
  Slots rolls = t.Rolls(1, MAX_STACK);
  size_t next = 0;
  int count = 0, misses = 0, abandoned = 0;
  for (int s = 0; s < shots; ++s) {
    for (;;) {
      ASSERT_LT(next, rolls.size());
      int d = rolls[next++];
      if (++count > SHOT_DRAW_LIMIT) {
        ++abandoned;
        break;
      }
      if (d == 1) {
        ++misses;
        break;
      }
    }
    // The count returns to 0 only after a shot that reached the limit, including a miss landing
    // exactly on it.
    if (count >= SHOT_DRAW_LIMIT) count = 0;
  }
  EXPECT_EQ(next, rolls.size());
  EXPECT_GE(abandoned, 1) << "about 8 draws a shot: the count passes 1000 within 400 shots";
  EXPECT_EQ(t.game.missCount, misses);
  EXPECT_EQ(misses + abandoned, shots);
}

// ---- The sweep. ----

TEST(Sweep, RemovesEveryChitAtStrengthZero) {
  RulesGame t;
  t.Stack(17, 10, {3, 55, 4});
  t.Stack(1, 1, {155});
  t.Unit(55, UT_STRENGTH) = 0;
  t.Unit(155, UT_STRENGTH) = 0;
  t.Unit(55, UT_SUPPORT_WEAPON) = SW_HMG;
  // Column 200 lies far past the named columns and is still wiped.
  t.Unit(55, 200) = 9;
  SweepEliminated(t.game);
  EXPECT_EQ(t.StackOf(17, 10), (Slots{3, 0, 4, 0, 0, 0, 0, 0})) << "the gap stays";
  EXPECT_EQ(t.game.board(1, 1, 1), 0);
  for (int c : {UT_REAL_UNIT, UT_FIRE_POWER, UT_MOVEMENT_POINTS, UT_SUPPORT_WEAPON, 200}) {
    EXPECT_EQ(t.Unit(55, c), 0) << "column " << c;
  }
  // A living chit in the same stack keeps its row.
  EXPECT_EQ(t.Unit(3, UT_STRENGTH), START_STRENGTH);
  EXPECT_EQ(t.Unit(3, UT_FIRE_POWER), 5);
}

// ---- The leaders-only variant. ----

TEST(Fire, LeaderVariantFiresLeadersWithTheirOwnPower) {
  RulesGame t;
  t.Stack(3, 5, {1, 2, 4, 73, 14});
  // Units 1, 4, 73 and 150 carry leaders; 150 stands on no hex.
  for (int n : {1, 4, 73, 150}) t.Unit(n, UT_SUPPORT_WEAPON) = SW_LEADER;
  t.Unit(1, UT_FIRED) = 1;    // leaders may fire again
  t.Unit(150, UT_FIRED) = 1;  // on the whole table
  t.Unit(14, UT_FIRED) = 1;   // others may not
  t.Unit(4, UT_SHAKEN) = 1;
  t.Stack(4, 5, {101});
  t.HexA(3, 5);
  t.HexB(4, 5);
  t.SelectA({1, 2, 3, 4, 5});
  t.SelectB({2});
  t.game.longRangeMode = 7;
  FireLeaderVariant(t.game);
  EXPECT_EQ(t.game.firePower, 3 + 3) << "units 1 and 73, no bonus";
  EXPECT_EQ(t.Unit(1, UT_FIRED), 1);
  EXPECT_EQ(t.Unit(73, UT_FIRED), 1);
  EXPECT_EQ(t.Unit(2, UT_FIRED), 0);
  EXPECT_EQ(t.Unit(4, UT_FIRED), 0);
  EXPECT_EQ(t.Unit(14, UT_FIRED), 1);
  // The flag of leader 150, off the map, is cleared, while 14, not a leader, keeps its flag.
  // Shaken leader 4 and non-leader 2 do not fire.
  EXPECT_EQ(t.Unit(150, UT_FIRED), 0);
  EXPECT_EQ(t.game.chitSelectedA[2], 1) << "no hand-over to long-range fire";
  // The variant leaves longRangeMode as it found it.
  EXPECT_EQ(t.game.longRangeMode, 7);
  EXPECT_EQ(t.game.panelMessage, MSG_FIRE_RESULT);
}

}  // namespace
}  // namespace vennick::test
