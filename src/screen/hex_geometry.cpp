#include "screen/screen.h"

namespace vennick {
namespace {

// Column bands of the picking rule: column 1 is 17 < x < 59, column k is 58k - 39 < x < 58k + 1.
bool InColumnBand(int k, int x) {
  if (k == 1) return 17 < x && x < 59;
  return HEX_STEP_X * k - 39 < x && x < HEX_STEP_X * k + 1;
}

// Row bands for the parity of the column; each band of rows 1..9 reaches into the next row's,
// and the later row wins there.
bool InRowBand(int col, int r, int y) {
  bool even = col % 2 == 0;
  if (r == BOARD_ROWS) return (even ? 609 : 576) < y && y < 643;
  int shift = even ? PICK_EVEN_SHIFT_Y : 0;
  return HEX_STEP_Y * (r - 1) + shift < y && y < 66 * r + 1 + shift;
}

void PickHex(Game& g, int& col, int& row) {
  int x = g.platform.MouseX();
  int y = g.platform.MouseY();
  g.pickedCol = 0;
  for (int k = 1; k <= BOARD_COLS; ++k) {
    if (InColumnBand(k, x)) g.pickedCol = k;
  }
  if (g.pickedCol > 0) col = g.pickedCol;
  for (int r = 1; r <= BOARD_ROWS; ++r) {
    if (InRowBand(col, r, y)) row = r;
  }
}

}  // namespace

void PickHexA(Game& g) { PickHex(g, g.hexACol, g.hexARow); }
void PickHexB(Game& g) { PickHex(g, g.hexBCol, g.hexBRow); }

}  // namespace vennick
