#include "state/state.h"

namespace vennick {
namespace {

// One group of a random set-up: the units that start stacked together in one hex.
struct SetUpGroup {
  int rowLo;
  int rowHi;
  int ids[5];
  int count;
};

// The first army deploys in the lower rows, the other army in the upper rows. The draws are
// made group by group in this order, so the order is part of every dealt game.
constexpr SetUpGroup kSetUpGroups[] = {
    {5, 10, {1, 2, 3}, 3},
    {5, 10, {4, 5, 13}, 3},
    {5, 10, {14}, 1},
    {5, 10, {15}, 1},
    {5, 10, {51, 52, 53}, 3},
    {5, 10, {54}, 1},
    {5, 10, {55, 63, 64, 65}, 4},
    {5, 10, {21, 22, 23, 24}, 4},
    {5, 10, {25, 33, 34}, 3},
    {5, 10, {35, 71, 72, 73}, 4},
    {5, 10, {74, 75, 83, 84}, 4},
    {5, 10, {85}, 1},
    {1, 4, {101, 102, 103, 104}, 4},
    {1, 4, {105, 113, 114}, 3},
    {1, 4, {115, 151, 174, 153}, 4},
    {1, 4, {154, 155, 163, 164, 173}, 5},
    {1, 4, {121, 122, 123, 185}, 4},
    {1, 4, {125, 133, 134, 184, 171}, 5},
    {1, 4, {172, 165, 152, 175}, 4},
    {1, 4, {183, 135, 124}, 3},
};

// Long-range units never carry a support weapon.
bool BarredFromWeapons(int n) { return n > 172 || (72 < n && n < 100); }

}  // namespace

void DealRandomSetUp(Game& g) {
  Platform& p = g.platform;
  g.phase = PHASE_START;
  g.turnNumber = 0;
  g.panelMessage = MSG_NONE;
  g.unitInfoShown = 0;

  ClearHexUsed(g);
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      for (int k = 1; k <= MAX_STACK; ++k) g.board(c, r, k) = 0;
    }
  }
  for (int n = 0; n < UNIT_ROWS; ++n) {
    for (int c = 0; c < UNIT_ROW_WIPE_COLUMNS; ++c) g.unitTable(n, c) = 0;
  }

  // Nothing keeps two groups apart: a later group on an occupied hex writes over the lower
  // slots of the one already there.
  for (const SetUpGroup& group : kSetUpGroups) {
    int col = p.RandomInt(1, BOARD_COLS);
    int row = p.RandomInt(group.rowLo, group.rowHi);
    p.RandomInt(1, MAX_STACK);
    for (int j = 0; j < group.count; ++j) g.board(col, row, j + 1) = group.ids[j];
  }

  RecountRealUnits(g);
  for (int n = 0; n < UNIT_ROWS; ++n) {
    g.unitTable(n, UT_SHAKEN) = 0;
    g.unitTable(n, UT_FIRED) = 0;
    g.unitTable(n, UT_SUPPORT_WEAPON) = SW_NONE;
    g.unitTable(n, UT_STRENGTH) = START_STRENGTH;
  }
  // Every row draws, the empty-slot row 0 and the numbers that are no unit included, so the
  // number of draws never depends on the board.
  for (int n = 0; n < UNIT_ROWS; ++n) {
    p.RandomInt(1, 20);
    int w = p.RandomInt(1, 30);
    if (w == SW_LEADER || w == SW_GRENADE || w == SW_HMG) g.unitTable(n, UT_SUPPORT_WEAPON) = w;
  }
  for (int n = 0; n < UNIT_ROWS; ++n) {
    if (BarredFromWeapons(n)) g.unitTable(n, UT_SUPPORT_WEAPON) = SW_NONE;
  }
  ResetUnitStats(g);
}

}  // namespace vennick
