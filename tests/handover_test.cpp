// END: the turn hand-over of each edition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace vennick {
namespace {

// Below 100 adds 100, otherwise subtracts 100: 5 gives 105, 185 gives 85.
int Partner(int m) { return m < 100 ? m + 100 : m - 100; }

// Each unit kind once for side 0, then once plus 100.
std::vector<int> AllUnitNumbers() {
  std::vector<int> ids;
  for (int side = 0; side <= 100; side += 100) {
    for (int id : UNIT_KIND_IDS) ids.push_back(id + side);
  }
  return ids;
}

std::string ChitFile(int n) { return "files/sq" + std::to_string(n) + ".png"; }

// The highest picture handle given out so far: every later load gets a higher one.
int LastHandle(Platform& p) {
  // Stops at the first handle with no picture; returns 0 when none is loaded.
  int h = 1;
  while (p.PictureOf(h) != nullptr) ++h;
  return h - 1;
}

// Every hand-over here starts from PHASE_FIGHT.
void EndTurn(Game& g) {
  g.phase = PHASE_FIGHT;
  HandOverTurn(g);
}

// When swapped, unit 5 must show files/sq105.png and unit 105 files/sq5.png.
void ExpectPictures(test::TestGame& t, bool swapped) {
  for (int m : AllUnitNumbers()) {
    EXPECT_EQ(t.platform.PathOf(t.game.chitImage[m]), ChitFile(swapped ? Partner(m) : m)) << m;
  }
}

// A unit placed in hex (col, row), slot, with the values its partner number must inherit.
struct PlacedUnit {
  int id, col, row, slot, strength, shaken, weapon;
};

// Two armies mid-turn: unit 5 shaken and worn down, the enemy's 105 elsewhere.
const std::vector<PlacedUnit> kPlaced = {
    {5, 2, 6, 1, 7, 1, SW_HMG},     {73, 2, 6, 2, 10, 0, SW_NONE},
    {105, 9, 2, 1, 4, 0, SW_LEADER}, {185, 17, 10, 8, 1, 1, SW_NONE},
};

TEST(HotseatEnd, FirstEndHandsEachArmyThePartnerNumbersWithItsState) {
  test::TestGame t(Edition::Hotseat, /*withPictures=*/true);
  Game& g = t.game;
  for (const PlacedUnit& u : kPlaced) {
    g.board(u.col, u.row, u.slot) = u.id;
    g.unitTable(u.id, UT_STRENGTH) = u.strength;
    g.unitTable(u.id, UT_SHAKEN) = u.shaken;
    g.unitTable(u.id, UT_SUPPORT_WEAPON) = u.weapon;
  }
  // Per-turn values END resets rather than carries to the partner.
  g.unitTable(5, UT_FIRED) = 1;
  g.unitTable(5, UT_MOVEMENT_POINTS) = 1;
  g.unitTable(105, UT_FIRE_POWER) = 0;  // rallied this turn
  // Expected back at 0, 0 and 1 after END.
  g.hexUsed(2, 6, 1) = 1;
  g.panelMessage = 1;
  g.pauseAfterAction = 0;
  // Show later that END loads no picture and draws no random number.
  int lastHandle = LastHandle(t.platform);
  long long draws = t.platform.generator().draws();

  EndTurn(g);

  for (const PlacedUnit& u : kPlaced) {
    int p = Partner(u.id);
    EXPECT_EQ(g.board(u.col, u.row, u.slot), p) << u.id;
    EXPECT_EQ(g.unitTable(p, UT_STRENGTH), u.strength) << u.id;
    EXPECT_EQ(g.unitTable(p, UT_SHAKEN), u.shaken) << u.id;
    EXPECT_EQ(g.unitTable(p, UT_SUPPORT_WEAPON), u.weapon) << u.id;
  }
  // Row 5 now holds what row 105 held, its fire power of 0 restored to 5; row 105, once row 5 with
  // 1 movement point, gets 4.
  EXPECT_EQ(g.unitTable(5, UT_FIRE_POWER), 5);          // the rallied unit fires again
  EXPECT_EQ(g.unitTable(105, UT_MOVEMENT_POINTS), 4);   // full movement for the next turn
  for (int n = 0; n < UNIT_ROWS; ++n) EXPECT_EQ(g.unitTable(n, UT_FIRED), 0);
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) EXPECT_EQ(g.hexUsed(c, r, 1), 0);
  }
  // The first END of a game marks the sides swapped, moves to turn 1 and lights the END button
  // lamp.
  EXPECT_EQ(g.sideSwapped, 1);
  EXPECT_EQ(g.turnNumber, 1);
  EXPECT_EQ(g.phase, 0);
  EXPECT_EQ(g.panelMessage, 0);
  EXPECT_EQ(g.endButtonLamp, 1);
  EXPECT_EQ(g.pauseAfterAction, 1);
  EXPECT_EQ(g.playerInteracted, 1);
  EXPECT_EQ(t.platform.generator().draws(), draws);
  // Every chit looks as before under its new number, and no picture was loaded anew.
  ExpectPictures(t, true);
  EXPECT_EQ(LastHandle(t.platform), lastHandle);
}

TEST(HotseatEnd, SecondEndRestoresNumbersStatesAndPictures) {
  test::TestGame t(Edition::Hotseat, /*withPictures=*/true);
  Game& g = t.game;
  // Non-default strengths, shake and weapon on both sides for the round trip to restore.
  DealRandomSetUp(g);
  g.unitTable(5, UT_STRENGTH) = 3;
  g.unitTable(5, UT_SHAKEN) = 1;
  g.unitTable(133, UT_STRENGTH) = 6;
  g.unitTable(133, UT_SUPPORT_WEAPON) = SW_GRENADE;
  std::vector<int> board;
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      for (int k = 1; k <= MAX_STACK; ++k) board.push_back(g.board(c, r, k));
    }
  }
  std::vector<int> rows;
  for (int m : AllUnitNumbers()) {
    for (int c = UT_REAL_UNIT; c <= UT_SUPPORT_WEAPON; ++c) rows.push_back(g.unitTable(m, c));
  }
  int lastHandle = LastHandle(t.platform);

  // Two ends swap twice; only the turn count, now 2, and the lamp, now out, differ.
  EndTurn(g);
  EndTurn(g);

  size_t i = 0;
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      for (int k = 1; k <= MAX_STACK; ++k) EXPECT_EQ(g.board(c, r, k), board[i++]);
    }
  }
  i = 0;
  for (int m : AllUnitNumbers()) {
    for (int c = UT_REAL_UNIT; c <= UT_SUPPORT_WEAPON; ++c) {
      EXPECT_EQ(g.unitTable(m, c), rows[i++]) << m << " column " << c;
    }
  }
  EXPECT_EQ(g.sideSwapped, 0);
  EXPECT_EQ(g.turnNumber, 2);
  EXPECT_EQ(g.endButtonLamp, 0);
  ExpectPictures(t, false);
  EXPECT_EQ(LastHandle(t.platform), lastHandle);
}

TEST(HotseatEnd, NumbersOutsideTheArmiesFollowTheThreePasses) {
  test::TestGame t(Edition::Hotseat);
  Game& g = t.game;
  struct Case {
    int before, after;
  };
  // Numbers 1 to 98 and 101 to 198 trade sides; 99 stays, 100 becomes 0 and 199 becomes 99.
  const std::vector<Case> cases = {
      {1, 101}, {85, 185}, {101, 1}, {185, 85}, {98, 198}, {198, 98},
      {99, 99}, {100, 0},  // a scenario's unit 100 leaves the map
      {199, 99},
  };
  for (size_t i = 0; i < cases.size(); ++i) g.board(1 + static_cast<int>(i), 4, 1) = cases[i].before;
  // An empty slot must stay 0 and not turn into 100.
  g.board(1, 4, 2) = 0;
  // Row 199 is wiped before the rows trade places, so row 99 inherits nothing from it.
  g.unitTable(199, UT_STRENGTH) = 5;
  // Row 450 lies outside both armies.
  g.unitTable(450, UT_FIRE_POWER) = 6;
  g.unitTable(450, 10) = 3;

  EndTurn(g);

  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(g.board(1 + static_cast<int>(i), 4, 1), cases[i].after) << cases[i].before;
  }
  EXPECT_EQ(g.board(1, 4, 2), 0);
  // Row 99 ends at 0 and row 199 at START_STRENGTH; row 450 loses its fire power but keeps column
  // 10.
  EXPECT_EQ(g.unitTable(99, UT_STRENGTH), 0);
  EXPECT_EQ(g.unitTable(199, UT_STRENGTH), START_STRENGTH);
  EXPECT_EQ(g.unitTable(450, UT_FIRE_POWER), 0);
  EXPECT_EQ(g.unitTable(450, 10), 3);
}

TEST(HotseatEnd, NewAfterAnOddNumberOfEndsKeepsTheSwappedPictures) {
  test::TestGame t(Edition::Hotseat, /*withPictures=*/true);
  Game& g = t.game;
  // An odd number of ends leaves the sides swapped; New with phase set to fight must reset turn
  // and phase but keep the swap and its pictures.
  for (int ends = 0; ends < 3; ++ends) EndTurn(g);
  g.phase = PHASE_FIGHT;

  DealRandomSetUp(g);

  EXPECT_EQ(g.sideSwapped, 1);
  EXPECT_EQ(g.turnNumber, 0);
  EXPECT_EQ(g.phase, 0);
  ExpectPictures(t, true);
}

TEST(SoloEnd, RunsTheComputerTurnBetweenTwoProfileResets) {
  test::TestGame t(Edition::Solo);
  Game& g = t.game;
  g.board(3, 3, 1) = 5;
  g.board(4, 3, 1) = 105;
  // Each unit number gets its own number as picture handle, so any exchange of pictures would show
  // at the end.
  for (int m : AllUnitNumbers()) g.chitImage[m] = m;
  g.unitTable(5, UT_FIRED) = 1;
  g.unitTable(5, UT_MOVEMENT_POINTS) = 0;
  g.unitTable(5, UT_SHAKEN) = 1;
  g.hexUsed(3, 3, 1) = 1;
  g.panelMessage = 2;
  // Turn 4 becomes 5 before the computer's turn and is not counted again afterwards, as the later
  // END reaching 6 shows.
  g.turnNumber = 4;
  g.pauseAfterAction = 0;

  int calls = 0;
  // Stands in for the computer's turn: checks what it finds, then spends unit 105 and marks hex
  // (4, 3) used.
  g.runComputerTurn = [&](Game& cg) {
    ++calls;
    // What the computer finds when its turn begins.
    EXPECT_EQ(cg.playerInteracted, 1);
    EXPECT_EQ(cg.turnNumber, 5);
    EXPECT_EQ(cg.phase, 0);
    EXPECT_EQ(cg.panelMessage, 0);
    EXPECT_EQ(cg.endButtonLamp, 1);
    EXPECT_EQ(cg.pauseAfterAction, 1);
    EXPECT_EQ(cg.unitTable(5, UT_FIRED), 0);
    EXPECT_EQ(cg.unitTable(5, UT_MOVEMENT_POINTS), 4);
    EXPECT_EQ(cg.hexUsed(3, 3, 1), 1);  // the rally flags are cleared only afterwards
    // The computer's turn spends its units.
    cg.phase = PHASE_FIRE;
    cg.unitTable(105, UT_FIRED) = 1;
    cg.unitTable(105, UT_MOVEMENT_POINTS) = 0;
    cg.unitTable(105, UT_FIRE_POWER) = 0;
    cg.unitTable(105, UT_STRENGTH) = 2;
    cg.hexUsed(4, 3, 1) = 1;
    cg.pauseAfterAction = 0;
    cg.phase = PHASE_START;
  };

  // After the computer's turn, unit 105's fired mark, movement points and fire power are reset but
  // its lost strength is kept, and both rally flags are cleared.
  EndTurn(g);

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(g.unitTable(105, UT_FIRED), 0);
  EXPECT_EQ(g.unitTable(105, UT_MOVEMENT_POINTS), 4);
  EXPECT_EQ(g.unitTable(105, UT_FIRE_POWER), 5);
  EXPECT_EQ(g.unitTable(105, UT_STRENGTH), 2);
  EXPECT_EQ(g.unitTable(5, UT_SHAKEN), 1);
  EXPECT_EQ(g.hexUsed(3, 3, 1), 0);
  EXPECT_EQ(g.hexUsed(4, 3, 1), 0);
  EXPECT_EQ(g.pauseAfterAction, 0);  // as the computer's turn left it
  // No renumbering and no picture exchange in the solo edition.
  EXPECT_EQ(g.board(3, 3, 1), 5);
  EXPECT_EQ(g.board(4, 3, 1), 105);
  EXPECT_EQ(g.sideSwapped, 0);
  for (int m : AllUnitNumbers()) EXPECT_EQ(g.chitImage[m], m);

  // Without a computer turn END still hands over.
  g.runComputerTurn = nullptr;
  g.unitTable(5, UT_FIRED) = 1;
  g.hexUsed(3, 3, 1) = 1;
  EndTurn(g);
  // The lamp lit by the first END goes out at the second, and pauseAfterAction is set to 1 again
  // when no computer turn changes it.
  EXPECT_EQ(g.turnNumber, 6);
  EXPECT_EQ(g.endButtonLamp, 0);
  EXPECT_EQ(g.pauseAfterAction, 1);
  EXPECT_EQ(g.unitTable(5, UT_FIRED), 0);
  EXPECT_EQ(g.hexUsed(3, 3, 1), 0);
}

}  // namespace
}  // namespace vennick
