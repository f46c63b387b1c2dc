#pragma once
#include "core/game.h"

namespace vennick {

// Top-left pixel of hex (col, row): 58 (col - 1), 64 (row - 1), 32 lower in even columns.
inline int HexScreenX(int col) { return HEX_STEP_X * (col - 1); }
inline int HexScreenY(int col, int row) {
  return HEX_STEP_Y * (row - 1) + (col % 2 == 0 ? HEX_EVEN_SHIFT_Y : 0);
}

// The hex under the mouse becomes hex A / hex B; a coordinate outside every band stays.
void PickHexA(Game& g);
void PickHexB(Game& g);

// The whole game view except the strips, with the centre panel at its end.
void DrawGameScreen(Game& g);
// The two stack strips, then the stack badges of the map.
void DrawStackStrips(Game& g);

}  // namespace vennick
