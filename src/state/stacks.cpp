/*
 * Keeps the map's stacks in order and marks which unit numbers stand on the map. It also clears
 * each hex's rally flag, and StirWithMouse moves the generator on by the mouse position.
 * PackStacks must write STACK_FLOOR into slot 0 before it compacts. With slot 0 empty, PackPass's
 * k = 0 step would pull the chit in slot 1 down into the floor. With the floors in place, the one
 * CompactStacks sweep gives what the packing passes would.
 */
#include "state/state.h"

namespace vennick {

void StirWithMouse(Game& g) {
  int x = g.platform.MouseX();
  int y = g.platform.MouseY();
  // x and y serve only as the draw's range, so the position changes the generator's state and
  // nothing else.
  g.platform.RandomInt(x, y);
}

void ClearHexUsed(Game& g) {
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) g.hexUsed(c, r, 1) = 0;
  }
}

void RecountRealUnits(Game& g) {
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      for (int k = 1; k <= MAX_STACK; ++k) {
        int n = g.board(c, r, k);
        // Each slot clears the row of the number it holds, then sets it when that number is a
        // unit. An empty slot thus clears row 0. A unit number found on no slot keeps whatever
        // value it had.
        g.unitTable(n, UT_REAL_UNIT) = 0;
        if (n > 0) g.unitTable(n, UT_REAL_UNIT) = 1;
      }
    }
  }
}

void WriteStackFloors(Game& g) {
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) g.board(c, r, 0) = STACK_FLOOR;
  }
}

void PackPass(Game& g) {
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      for (int k = MAX_STACK - 1; k >= 0; --k) {
        if (g.board(c, r, k) == 0) {
          g.board(c, r, k) = g.board(c, r, k + 1);
          g.board(c, r, k + 1) = 0;
        }
      }
    }
  }
}

void CompactStacks(Game& g, int skipCol, int skipRow) {
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      if (c == skipCol && r == skipRow) continue;
      // `to` is the next slot to fill, and each chit is copied down to it in turn. For example,
      // {0,7,0,9} becomes {7,9,0,...}, so the order is kept.
      int to = 1;
      for (int k = 1; k <= MAX_STACK; ++k) {
        int n = g.board(c, r, k);
        if (n == 0) continue;
        if (k != to) {
          g.board(c, r, to) = n;
          g.board(c, r, k) = 0;
        }
        ++to;
      }
    }
  }
}

void PackStacks(Game& g) {
  WriteStackFloors(g);
  // With the floors in place, the packing passes leave every stack packed in its old order:
  // the same board in one compaction.
  CompactStacks(g);
}

}  // namespace vennick
