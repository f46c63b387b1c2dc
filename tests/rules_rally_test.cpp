/*
 * Tests RallyHex and RallyHexComputer on one stack placed at hex (6, 4), which is also made hex A.
 * Each test marks some chits shaken, optionally steers the rolls, runs a rally and then checks the
 * draws the fixture recorded, the unit table, rallyCount, panelMessage and the slot-1 hexUsed
 * flag. Each roll is drawn from 1 to RALLY_ROLL_MAX. A result above RALLY_SUCCESS_ABOVE clears
 * UT_SHAKEN and zeroes UT_FIRE_POWER. RallyHex sets the hex's used flag, so a second call on that
 * hex does nothing. RallyHexComputer never sets the flag, so every call rolls again.
 */
#include "rules_fixture.h"

namespace vennick::test {
namespace {

using Slots = std::vector<int>;

// Puts the stack list into hex (6, 4), makes that hex A and sets UT_SHAKEN to 1 for each number in
// shaken; units not listed keep the fixture's values.
void RallyHexAt(RulesGame& t, const Slots& stack, const Slots& shaken) {
  t.Stack(6, 4, stack);
  t.HexA(6, 4);
  for (int n : shaken) t.Unit(n, UT_SHAKEN) = 1;
}

// Each shaken chit of the army rolls once, in slot order; above 5 rallies at the cost of its
// fire power.
TEST(Rally, ShakenChitsRollInSlotOrder) {
  RulesGame t;
  // Of the five shaken chits only 3, 13 and 21 get a draw, in that slot order; 101 and 102 stay
  // shaken without one, as the checks below require.
  RallyHexAt(t, {4, 3, 101, 0, 13, 0, 21, 102}, {3, 101, 13, 21, 102});
  t.SelectA({});  // the selection plays no part
  RallyHex(t.game);
  ASSERT_EQ(t.draws.size(), 3u);
  int rallied = 0;
  Slots units{3, 13, 21};
  for (size_t i = 0; i < units.size(); ++i) {
    EXPECT_EQ(t.draws[i].lo, 1);
    EXPECT_EQ(t.draws[i].hi, RALLY_ROLL_MAX);
    // The draws are not steered here, so each expectation is derived from the result the fixture
    // recorded for that draw.
    bool rallies = t.draws[i].result > RALLY_SUCCESS_ABOVE;
    rallied += rallies;
    EXPECT_EQ(t.Unit(units[i], UT_SHAKEN), rallies ? 0 : 1) << units[i];
    EXPECT_EQ(t.Unit(units[i], UT_FIRE_POWER), rallies ? 0 : ProfileOf(units[i]).firePower);
  }
  EXPECT_EQ(t.game.rallyCount, rallied);
  EXPECT_EQ(t.game.panelMessage, rallied > 0 ? MSG_RALLY_RESULT : MSG_NONE);
  EXPECT_EQ(t.Unit(101, UT_SHAKEN), 1);
  EXPECT_EQ(t.Unit(102, UT_SHAKEN), 1);
  EXPECT_EQ(t.Unit(4, UT_FIRE_POWER), 5) << "not shaken, so untouched";
  // The slot-1 used flag is set whatever the rolls gave, even when nothing rallied.
  EXPECT_EQ(t.game.hexUsed(6, 4, 1), 1);
}

struct RollCase {
  int roll;
  bool rallies;
};

class RallyRoll : public ::testing::TestWithParam<RollCase> {};

TEST_P(RallyRoll, AboveFiveRallies) {
  const RollCase& c = GetParam();
  RulesGame t;
  RallyHexAt(t, {3}, {3});
  t.Unit(3, UT_MOVEMENT_POINTS) = 2;
  t.Unit(3, UT_FIRED) = 1;
  // Forces the single roll to c.roll, so each parameter checks one side of the threshold.
  t.SteerDraws(0, 1, RALLY_ROLL_MAX, {c.roll});
  RallyHex(t.game);
  EXPECT_EQ(t.Unit(3, UT_SHAKEN), c.rallies ? 0 : 1);
  EXPECT_EQ(t.Unit(3, UT_FIRE_POWER), c.rallies ? 0 : 5);
  EXPECT_EQ(t.game.rallyCount, c.rallies ? 1 : 0);
  EXPECT_EQ(t.game.panelMessage, c.rallies ? MSG_RALLY_RESULT : MSG_NONE);
  // A rally changes only the shaken flag and fire power; movement points, the fired flag and
  // strength stay as set.
  EXPECT_EQ(t.Unit(3, UT_MOVEMENT_POINTS), 2);
  EXPECT_EQ(t.Unit(3, UT_FIRED), 1);
  EXPECT_EQ(t.Unit(3, UT_STRENGTH), START_STRENGTH);
}

// Rolls 5 and 6 straddle the threshold: 5 leaves unit 3 shaken with fire power 5, while 6 rallies
// it.
INSTANTIATE_TEST_SUITE_P(Rally, RallyRoll,
                         ::testing::Values(RollCase{1, false}, RollCase{5, false},
                                           RollCase{6, true}, RollCase{10, true}),
                         [](const auto& info) { return std::string("Roll") + std::to_string(info.param.roll); });

TEST(Rally, SecondOrderOnTheHexDoesNothing) {
  RulesGame t;
  RallyHexAt(t, {3, 13}, {3, 13});
  // Roll 9 rallies unit 3 and roll 2 fails unit 13; the second call on the hex makes no third
  // draw.
  t.SteerDraws(0, 1, RALLY_ROLL_MAX, {9, 2});
  RallyHex(t.game);
  ASSERT_EQ(t.game.rallyCount, 1);
  RallyHex(t.game);
  EXPECT_EQ(t.draws.size(), 2u);
  EXPECT_EQ(t.game.rallyCount, 1);
  EXPECT_EQ(t.Unit(13, UT_SHAKEN), 1);
}

TEST(Rally, HexWithoutShakenChitsIsUsedUp) {
  RulesGame t;
  RallyHexAt(t, {}, {});
  // A stale count of 4 shows that the count is reset to 0 even when there is nothing to roll.
  t.game.rallyCount = 4;
  RallyHex(t.game);
  EXPECT_TRUE(t.draws.empty());
  EXPECT_EQ(t.game.rallyCount, 0);
  EXPECT_EQ(t.game.panelMessage, MSG_NONE);
  EXPECT_EQ(t.game.hexUsed(6, 4, 1), 1);
}

TEST(Rally, ComputerRalliesItsArmyEveryCallWithoutTheFlag) {
  RulesGame t(Edition::Solo);
  RallyHexAt(t, {3, 101, 102}, {3, 101, 102});
  // Only 101 and 102 roll on the first call: 8 rallies 101 and 3 leaves 102 shaken; unit 3 never
  // rolls. The third roll, 4, is taken by the repeat call for 102 alone.
  t.SteerDraws(0, 1, RALLY_ROLL_MAX, {8, 3, 4});
  RallyHexComputer(t.game);
  EXPECT_EQ(t.Unit(101, UT_SHAKEN), 0);
  EXPECT_EQ(t.Unit(102, UT_SHAKEN), 1);
  EXPECT_EQ(t.Unit(3, UT_SHAKEN), 1);
  EXPECT_EQ(t.game.rallyCount, 1);
  EXPECT_EQ(t.game.panelMessage, MSG_RALLY_RESULT);
  EXPECT_EQ(t.game.hexUsed(6, 4, 1), 0);

  // Again for the same hex: 102 rolls again; the count starts anew, the message stays.
  RallyHexComputer(t.game);
  ASSERT_EQ(t.draws.size(), 3u);
  EXPECT_EQ(t.draws[2].result, 4);
  EXPECT_EQ(t.Unit(102, UT_SHAKEN), 1);
  // Nothing rallied on the repeat, so the count drops to 0, yet the message from the first call is
  // not cleared.
  EXPECT_EQ(t.game.rallyCount, 0);
  EXPECT_EQ(t.game.panelMessage, MSG_RALLY_RESULT);
}

}  // namespace
}  // namespace vennick::test
