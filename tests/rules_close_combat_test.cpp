/*
 * Checks close combat inside one hex: FightSameHex for the player and FightSameHexComputer for the
 * computer, run on the RulesGame fixture. Each test puts a stack on hex (5, 5), makes it both hex
 * A and hex B, and selects attacker and victim slots. It may steer the rolls, then reads back the
 * recorded draws, the shot, miss, destroyed and target counters, the panel message and the unit
 * rows. Each roll in 1..FIGHT_ROLL_MAX names a slot of the same stack. No range draw comes first,
 * and in every case here a blow is exactly one draw, never drawn again.
 */
#include "rules_fixture.h"

namespace vennick::test {
namespace {

using Slots = std::vector<int>;

// A fight hex (5, 5) as the Fight button leaves it: hex B is hex A.
void FightHex(RulesGame& t, const Slots& stack, const Slots& attackers, const Slots& victims) {
  t.Stack(5, 5, stack);
  t.HexA(5, 5);
  t.HexB(5, 5);
  t.SelectA(attackers);
  t.SelectB(victims);
}

// A hex in which no selected slot yields an attacker. shaken and fired name a unit number, not a
// slot.
struct NoAttackerCase {
  const char* name;
  Slots stack;
  Slots attackers;
  int shaken;  // unit shaken, 0 for none
  int fired;   // unit that has fired, 0 for none
};

void PrintTo(const NoAttackerCase& c, std::ostream* os) { *os << c.name; }

class NoAttacker : public ::testing::TestWithParam<NoAttackerCase> {};

TEST_P(NoAttacker, DrawsNothingAndShowsNoResult) {
  const NoAttackerCase& c = GetParam();
  RulesGame t;
  // Victim slots 2, 3 and 8 are selected, though only slot 2 holds a chit, unit 101.
  FightHex(t, c.stack, c.attackers, {2, 3, 8});
  if (c.shaken) t.Unit(c.shaken, UT_SHAKEN) = 1;
  if (c.fired) t.Unit(c.fired, UT_FIRED) = 1;
  // The counters and panel start non-zero, so the test can see the rule reset them even when
  // nobody attacks.
  t.game.shotCount = t.game.missCount = t.game.destroyedCount = 5;
  t.game.panelMessage = 7;
  FightSameHex(t.game);
  EXPECT_TRUE(t.draws.empty());
  EXPECT_EQ(t.game.panelMessage, MSG_NONE);
  EXPECT_EQ(t.game.shotCount, 0);
  EXPECT_EQ(t.game.missCount, 0);
  EXPECT_EQ(t.game.destroyedCount, 0);
  // The target count is the number of selected victim slots, 3, whether or not they are occupied
  // or attacked.
  EXPECT_EQ(t.game.targetCount, 3);
  EXPECT_EQ(t.Unit(101, UT_STRENGTH), START_STRENGTH);
}

// With stack {3, 101}: NoneSelected picks nothing, Shaken and AlreadyFought pick slot 1 with unit
// 3 flagged, OnlyTheOtherArmy picks 101's slot 2, and EmptySlot picks slot 4, which holds nothing.
INSTANTIATE_TEST_SUITE_P(
    CloseCombat, NoAttacker,
    ::testing::Values(NoAttackerCase{"NoneSelected", {3, 101}, {}, 0, 0},
                      NoAttackerCase{"Shaken", {3, 101}, {1}, 3, 0},
                      NoAttackerCase{"AlreadyFought", {3, 101}, {1}, 0, 3},
                      NoAttackerCase{"OnlyTheOtherArmy", {3, 101}, {2}, 0, 0},
                      NoAttackerCase{"EmptySlot", {3, 101}, {4}, 0, 0}),
    test::CaseName());

TEST(CloseCombat, AttackersWithoutFirePowerStillAttack) {
  RulesGame t;
  FightHex(t, {3, 101}, {1}, {2});
  t.Unit(3, UT_FIRE_POWER) = 0;
  t.Unit(3, UT_SUPPORT_WEAPON) = SW_HMG;  // no weapon counts in close combat
  // Fire power 0 gives no blows and no draws, yet unit 3 is still marked fired and the result
  // panel is shown.
  FightSameHex(t.game);
  EXPECT_TRUE(t.draws.empty());
  EXPECT_EQ(t.game.panelMessage, MSG_FIRE_RESULT);
  EXPECT_EQ(t.game.shotCount, 0);
  EXPECT_EQ(t.Unit(3, UT_FIRED), 1);
}

TEST(CloseCombat, WithoutASelectedVictimEveryShotMisses) {
  RulesGame t;
  FightHex(t, {3, 13, 101, 102}, {1, 2}, {});
  FightSameHex(t.game);
  // Unit 3 brings 5 blows and unit 13 brings 4 from their start-up rows; with no victim selected,
  // all 9 rolls miss.
  EXPECT_EQ(t.game.shotCount, 5 + 4);
  EXPECT_EQ(t.game.missCount, 9);
  EXPECT_EQ(t.Rolls(1, FIGHT_ROLL_MAX).size(), 9u);
  EXPECT_EQ(t.draws.size(), 9u);
  EXPECT_EQ(t.game.panelMessage, MSG_FIRE_RESULT);
}

// Roll by roll: 9, an unselected slot, an empty slot and the attacker's own army all miss
// without a second roll; every hit costs a point of strength and shakes.
TEST(CloseCombat, EveryRollHitsASelectedEnemyOrMisses) {
  RulesGame t;
  //          1   2   3    4    5  6  7    8
  Slots hex{3, 13, 101, 102, 5, 0, 103, 4};
  // Attackers are units 3, 13 and 4. The victim slots hold two enemies, the attackers' own unit 5
  // and an empty slot, while 103 in slot 7 is unselected.
  FightHex(t, hex, {1, 2, 8}, {3, 4, 5, 6});
  for (int n : {3, 13, 4}) t.Unit(n, UT_FIRE_POWER) = 5;
  t.Unit(4, UT_SUPPORT_WEAPON) = SW_GRENADE;
  FightSameHex(t.game);

  Slots rolls = t.Rolls(1, FIGHT_ROLL_MAX);
  ASSERT_EQ(rolls.size(), 15u);
  ASSERT_EQ(t.draws.size(), 15u);
  // Counts how often each slot number was rolled, indexed by the roll itself; only counts 3 and 4
  // can cost strength.
  Slots hits(10, 0);
  for (int d : rolls) hits[d] += 1;
  EXPECT_EQ(t.Unit(101, UT_STRENGTH), START_STRENGTH - hits[3]);
  EXPECT_EQ(t.Unit(102, UT_STRENGTH), START_STRENGTH - hits[4]);
  EXPECT_EQ(t.Unit(101, UT_SHAKEN), hits[3] > 0 ? 1 : 0);
  EXPECT_EQ(t.Unit(102, UT_SHAKEN), hits[4] > 0 ? 1 : 0);
  for (int n : {5, 103, 3, 13, 4}) {
    EXPECT_EQ(t.Unit(n, UT_STRENGTH), START_STRENGTH) << n;
    EXPECT_EQ(t.Unit(n, UT_SHAKEN), 0) << n;
  }
  // For example, three 3s and two 4s leave 15 - 3 - 2 = 10 misses.
  EXPECT_EQ(t.game.missCount, 15 - hits[3] - hits[4]);
  EXPECT_EQ(t.game.targetCount, 4);
  for (int n : {3, 13, 4}) EXPECT_EQ(t.Unit(n, UT_FIRED), 1);
}

struct RollCase {
  const char* name;
  int roll;
  bool hits;
};

void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

class OneBlow : public ::testing::TestWithParam<RollCase> {};

TEST_P(OneBlow, NineAndEveryNonHitMissWithoutARedraw) {
  const RollCase& c = GetParam();
  RulesGame t;
  // Fire power 1 gives one blow; its roll is steered from draw 0, because no range draw comes
  // before it.
  FightHex(t, {3, 101, 102, 5, 0, 103, 104, 105}, {1}, {2, 3, 4, 5, 6, 8});
  t.Unit(3, UT_FIRE_POWER) = 1;
  t.SteerDraws(0, 1, FIGHT_ROLL_MAX, {c.roll});
  FightSameHex(t.game);
  ASSERT_EQ(t.draws.size(), 1u);
  EXPECT_EQ(t.draws[0].result, c.roll);
  EXPECT_EQ(t.game.missCount, c.hits ? 0 : 1);
  EXPECT_EQ(t.game.shotHit, c.hits ? 1 : 0);
}

// Rolls 2 and 8 name the selected enemies 101 and 105. Rolls 4 (own unit 5), 5 (empty slot), 7
// (unselected 104) and 1 (the attacker itself) all miss, as 9 does.
INSTANTIATE_TEST_SUITE_P(CloseCombat, OneBlow,
                         ::testing::Values(RollCase{"Nine", 9, false},
                                           RollCase{"SelectedEnemy", 2, true},
                                           RollCase{"SelectedEnemyInSlotEight", 8, true},
                                           RollCase{"SelectedOwnArmy", 4, false},
                                           RollCase{"SelectedEmptySlot", 5, false},
                                           RollCase{"UnselectedEnemy", 7, false},
                                           RollCase{"AttackerItself", 1, false}),
                         test::CaseName());

TEST(CloseCombat, VictimAtItsLastPointIsDestroyedAndSwept) {
  RulesGame t;
  FightHex(t, {3, 101, 102}, {1}, {2, 3});
  t.Unit(3, UT_FIRE_POWER) = 3;
  t.Unit(101, UT_STRENGTH) = 1;
  // Roll 2 destroys 101 and empties slot 2 at once, roll 3 hits 102, and the final 2 finds slot 2
  // empty and misses.
  t.SteerDraws(0, 1, FIGHT_ROLL_MAX, {2, 3, 2});
  FightSameHex(t.game);
  EXPECT_EQ(t.game.destroyedCount, 1);
  EXPECT_EQ(t.game.missCount, 1) << "the second roll on the emptied slot";
  EXPECT_EQ(t.StackOf(5, 5), (Slots{3, 0, 102, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.Unit(101, UT_SHAKEN), 0) << "its row is wiped";
  EXPECT_EQ(t.Unit(101, UT_REAL_UNIT), 0);
  EXPECT_EQ(t.Unit(102, UT_STRENGTH), START_STRENGTH - 1);
  EXPECT_EQ(t.Unit(102, UT_SHAKEN), 1);
}

TEST(CloseCombat, TwoHitsCostTwoPoints) {
  RulesGame t;
  FightHex(t, {3, 101}, {1}, {2});
  t.Unit(3, UT_FIRE_POWER) = 2;
  t.SteerDraws(0, 1, FIGHT_ROLL_MAX, {2, 2});
  FightSameHex(t.game);
  EXPECT_EQ(t.Unit(101, UT_STRENGTH), START_STRENGTH - 2);
  // Shaken is a flag set to 1, not a count of hits.
  EXPECT_EQ(t.Unit(101, UT_SHAKEN), 1);
  EXPECT_EQ(t.game.missCount, 0);
}

// The computer calls once per occupied slot; the second call finds every attacker spent.
TEST(CloseCombat, SecondCallInThePhaseDoesNothing) {
  RulesGame t;
  FightHex(t, {3, 101}, {1}, {2});
  FightSameHex(t.game);
  size_t drawsAfterFirst = t.draws.size();
  int strength = t.Unit(101, UT_STRENGTH);
  // The first call marked unit 3 fired, so this call finds no attacker but still resets the
  // counters and recounts the one victim slot.
  FightSameHex(t.game);
  EXPECT_EQ(t.draws.size(), drawsAfterFirst);
  EXPECT_EQ(t.game.panelMessage, MSG_NONE);
  EXPECT_EQ(t.game.shotCount, 0);
  EXPECT_EQ(t.game.missCount, 0);
  EXPECT_EQ(t.game.targetCount, 1);
  EXPECT_EQ(t.Unit(101, UT_STRENGTH), strength);
}

TEST(CloseCombat, LargestOrderMakesFortyDraws) {
  RulesGame t;
  Slots hex{1, 2, 3, 4, 5, 13, 14, 15};
  FightHex(t, hex, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8});
  // All eight units belong to the attacker's army, so 8 x 5 = 40 blows land on no enemy.
  for (int n : hex) t.Unit(n, UT_FIRE_POWER) = 5;
  FightSameHex(t.game);
  EXPECT_EQ(t.game.shotCount, 40);
  EXPECT_EQ(t.draws.size(), 40u);
  EXPECT_EQ(t.game.missCount, 40) << "nobody of the other army stands in the hex";
}

TEST(CloseCombat, ComputerAttacksWithItsArmyAndHitsThePlayers) {
  RulesGame t(Edition::Solo);
  FightHex(t, {3, 101, 102}, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3});
  t.Unit(101, UT_FIRE_POWER) = 1;
  t.Unit(102, UT_FIRE_POWER) = 1;
  // The computer attacks only with its own 101 and 102. Roll 1 hits the player's unit 3 and shakes
  // it, while roll 3 names the computer's own 102 and misses.
  t.SteerDraws(0, 1, FIGHT_ROLL_MAX, {1, 3});
  FightSameHexComputer(t.game);
  EXPECT_EQ(t.game.shotCount, 2);
  EXPECT_EQ(t.Unit(3, UT_FIRED), 0);
  EXPECT_EQ(t.Unit(3, UT_STRENGTH), START_STRENGTH - 1);
  EXPECT_EQ(t.Unit(3, UT_SHAKEN), 1);
  EXPECT_EQ(t.Unit(102, UT_STRENGTH), START_STRENGTH);
  EXPECT_EQ(t.game.missCount, 1);
}

}  // namespace
}  // namespace vennick::test
