// The computer's combat: the rally pass, the close-combat pass and the fire rounds.
#include <gtest/gtest.h>

#include <vector>

#include "opponent_support.h"

namespace vennick {
namespace {

using test::OpponentGame;
using test::Draw;
using test::Shown;

std::vector<Shown> Firing(const OpponentGame& o) {
  std::vector<Shown> out;
  for (const Shown& s : o.ShownInPhase(PHASE_FIRE)) {
    if (s.panelMessage > MSG_NONE) out.push_back(s);
  }
  return out;
}

TEST(ComputerCombat, EmptyMapRalliesEveryHexAndEndsInPhaseZero) {
  OpponentGame o;
  o.g.hexUsed(4, 4, 1) = 1;
  RunComputerCombat(o.g);
  EXPECT_TRUE(o.draws.empty());
  ASSERT_EQ(o.shown.size(), 170u);
  // Columns outer, rows inner, every hex whether or not it holds a chit.
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      const Shown& s = o.shown[(c - 1) * BOARD_ROWS + (r - 1)];
      EXPECT_EQ(s.phase, PHASE_RALLY);
      EXPECT_EQ(s.hexACol, c);
      EXPECT_EQ(s.hexARow, r);
    }
  }
  EXPECT_EQ(o.g.phase, PHASE_START);
  EXPECT_EQ(o.g.hexUsed(4, 4, 1), 0);
  EXPECT_EQ(o.g.panelMessage, MSG_NONE);
}

// A call at a target out of range leaves the message as it was, and the pause rule reads it.
// The fire rounds clear it after every slot, so the last fight's result, left over from the
// close-combat pass, is gone by the time the first shooter's scan calls the fire rule.
TEST(ComputerCombat, LeftoverFightResultCausesNoPauseInTheFireRounds) {
  OpponentGame o(false, test::SpaceEveryFrame(1000));
  o.Stack(1, 1, {73});     // a non-shooter slot, and a target out of range of the shooter
  o.Stack(17, 10, {101});  // fights last, with nobody to hit: the message is 1
  // Fight rolls of both slots and the shots, then the first round's roll: scan order 1, which
  // reaches (1, 1) first.
  o.SteerDraw(2 + o.g.unitTable(101, UT_FIRE_POWER), 1, 4, 1);
  RunComputerCombat(o.g);
  std::vector<Shown> fight = o.ShownInPhase(PHASE_FIGHT);
  ASSERT_EQ(fight.size(), 3u);  // two fights and the pause after the second
  EXPECT_EQ(fight[1].panelMessage, MSG_FIRE_RESULT);
  // One refused call in each round, and no pause frame.
  EXPECT_EQ(o.ShownInPhase(PHASE_FIRE).size(), 2u);
  EXPECT_EQ(o.g.panelMessage, MSG_NONE);
}

// Close combat is called once per occupied slot: the first call uses up the attackers, and the
// two later calls for the same hex draw nothing and do not pause.
TEST(ComputerCombat, HexOfTwoComputerChitsAndOneHumanIsFoughtThreeTimes) {
  OpponentGame o(false, test::SpaceEveryFrame(1000));
  o.Stack(5, 4, {101, 102, 3});
  o.g.unitTable(3, UT_STRENGTH) = 40;  // survives whatever the rolls
  int shots = o.g.unitTable(101, UT_FIRE_POWER) + o.g.unitTable(102, UT_FIRE_POWER);
  RunComputerCombat(o.g);

  std::vector<Draw> expected = {{1, 10, 0}};
  for (int i = 0; i < shots; ++i) expected.push_back({1, 9, 0});
  expected.insert(expected.end(), {{1, 10, 0}, {1, 10, 0}, {1, 4, 0}});
  ASSERT_GE(o.draws.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(o.draws[i].lo, expected[i].lo) << i;
    EXPECT_EQ(o.draws[i].hi, expected[i].hi) << i;
  }
  // Three redraws and one pause frame, the pause right after the first fight.
  std::vector<Shown> fight = o.ShownInPhase(PHASE_FIGHT);
  ASSERT_EQ(fight.size(), 4u);
  EXPECT_EQ(fight[0].panelMessage, MSG_FIRE_RESULT);
  EXPECT_EQ(fight[1].panelMessage, MSG_FIRE_RESULT);
  EXPECT_EQ(fight[2].panelMessage, MSG_NONE);
  EXPECT_EQ(fight[3].panelMessage, MSG_NONE);
  // The fight selected exactly the human chit's slot as the one to hit.
  EXPECT_EQ(fight[0].selectedB, (std::array<int, MAX_STACK + 1>{0, 0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(o.g.pauseAfterAction, 1);
}

// The roll of a shooter's slot picks the scan order; its stack fires at the first target hex of
// the scan, and the later calls from the same hex fire nothing.
TEST(ComputerCombat, ScanOrderChoosesTheFirstTargetInRange) {
  struct Case {
    int order;
    int targets[2][2];
    int firedAt[2];
  };
  const Case cases[] = {
      {1, {{5, 3}, {5, 4}}, {5, 3}}, {4, {{5, 3}, {5, 4}}, {5, 3}},
      {2, {{5, 3}, {5, 4}}, {5, 4}}, {3, {{5, 3}, {5, 4}}, {5, 4}},
      {1, {{5, 4}, {6, 5}}, {5, 4}}, {3, {{5, 4}, {6, 5}}, {5, 4}},
      {2, {{5, 4}, {6, 5}}, {6, 5}}, {4, {{5, 4}, {6, 5}}, {6, 5}},
  };
  for (const Case& k : cases) {
    OpponentGame o;
    o.g.pauseAfterAction = 0;
    o.Stack(5, 5, {101});
    o.Stack(k.targets[0][0], k.targets[0][1], {3});
    o.Stack(k.targets[1][0], k.targets[1][1], {4});
    // Before the second round's roll: a fight roll per occupied slot, the computer's shots,
    // and the first round's roll.
    o.SteerDraw(3 + o.g.unitTable(101, UT_FIRE_POWER) + 1, 1, 4, k.order);
    RunComputerCombat(o.g);
    std::vector<Shown> firing = Firing(o);
    ASSERT_EQ(firing.size(), 1u) << "order " << k.order;
    EXPECT_EQ(firing[0].hexBCol, k.firedAt[0]) << "order " << k.order;
    EXPECT_EQ(firing[0].hexBRow, k.firedAt[1]) << "order " << k.order;
    // Both target hexes were called and redrawn.
    EXPECT_EQ(o.ShownInPhase(PHASE_FIRE).size(), 2u);
  }
}

// An unfired long-range chit takes the first call alone; long-range fire clears the other
// chits' selection, and they fire at the next target hex in normal range.
TEST(ComputerCombat, LongRangeChitHandsOverWithinAFireRound) {
  OpponentGame o;
  o.g.pauseAfterAction = 0;
  o.Stack(5, 5, {173, 101});
  o.Stack(5, 3, {3});
  o.Stack(5, 4, {4});
  int fight = o.g.unitTable(173, UT_FIRE_POWER) + o.g.unitTable(101, UT_FIRE_POWER);
  // Four fight rolls and the shots, two first-round rolls, then slot 1's second-round roll.
  o.SteerDraw(4 + fight + 2, 1, 4, 1);
  RunComputerCombat(o.g);
  std::vector<Shown> firing = Firing(o);
  ASSERT_EQ(firing.size(), 2u);
  EXPECT_EQ(firing[0].hexBRow, 3);
  EXPECT_EQ(firing[0].selectedA, (std::array<int, MAX_STACK + 1>{0, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(firing[1].hexBRow, 4);
  EXPECT_EQ(firing[1].selectedA, (std::array<int, MAX_STACK + 1>{0, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(o.g.unitTable(173, UT_FIRED), 1);
  EXPECT_EQ(o.g.unitTable(101, UT_FIRED), 1);
}

// Nothing packs the stacks during the turn: a hex whose slot 1 is empty is passed over even
// though a target stands above it.
TEST(ComputerCombat, HexWithAnEmptySlotOneIsNotFiredAt) {
  for (bool packed : {false, true}) {
    OpponentGame o;
    o.g.pauseAfterAction = 0;
    o.Stack(5, 5, {101});
    o.g.board(5, 4, packed ? 1 : 2) = 3;
    RunComputerCombat(o.g);
    EXPECT_EQ(o.ShownInPhase(PHASE_FIRE).size(), packed ? 1u : 0u) << "packed " << packed;
    if (!packed) {
      // Only the two scan rolls were drawn after the fight.
      ASSERT_GE(o.draws.size(), 2u);
      EXPECT_EQ(o.draws[o.draws.size() - 1].hi, 4);
      EXPECT_EQ(o.draws[o.draws.size() - 2].hi, 4);
      EXPECT_EQ(o.g.unitTable(3, UT_STRENGTH), START_STRENGTH);
    }
    EXPECT_EQ(o.g.panelMessage, MSG_NONE);
  }
}

TEST(ComputerCombat, FirstRoundSelectsOnlyTheLongRangeChitsOfTheTarget) {
  OpponentGame o;
  o.g.pauseAfterAction = 0;
  o.Stack(5, 5, {101});
  o.Stack(5, 4, {3, 73});
  RunComputerCombat(o.g);
  std::vector<Shown> fire = o.ShownInPhase(PHASE_FIRE);
  ASSERT_EQ(fire.size(), 2u);  // one call in each round
  EXPECT_EQ(fire[0].selectedB, (std::array<int, MAX_STACK + 1>{0, 0, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(fire[1].selectedB, (std::array<int, MAX_STACK + 1>{0, 1, 1, 0, 0, 0, 0, 0, 0}));
  // The chit fired in the first round and not again in the second.
  EXPECT_EQ(fire[0].panelMessage, MSG_FIRE_RESULT);
  EXPECT_EQ(fire[1].panelMessage, MSG_NONE);
}

// In the old combat the scan orders run on: a roll of o scans the map 5 - o times.
TEST(ComputerCombatOld, ScanOrdersRunOnIntoEachOther) {
  for (int order = 1; order <= 4; ++order) {
    OpponentGame o;
    o.g.pauseAfterAction = 0;
    o.Stack(5, 5, {101});
    o.Stack(5, 4, {3});
    o.SteerDraw(2 + o.g.unitTable(101, UT_FIRE_POWER), 1, 4, order);
    RunComputerCombatOld(o.g);
    EXPECT_EQ(o.ShownInPhase(PHASE_FIRE).size(), static_cast<size_t>(5 - order)) << order;
    EXPECT_EQ(o.CountDraws(1, 4), 1);
    EXPECT_EQ(o.g.phase, PHASE_START);
  }
}

}  // namespace
}  // namespace vennick
