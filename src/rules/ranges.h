#pragma once

namespace vennick {

// The two fire reaches, in hexes.
constexpr int FIRE_RANGE = 2;
constexpr int LONG_FIRE_RANGE = 5;

// A fire range of a reach, with dc and dr the column and row of hex B minus those of hex A: the
// box |dc| <= reach, |dr| <= reach less six cells chosen by the parity of hex A's column. The
// fire rules test the box and the cells in two stages (with a draw between), so both stages
// are offered apart.
bool InRangeBox(int dc, int dr, int reach);
// The four corners of the box, and the two cells beside a corner that the column's half-hex
// shift carries out of reach: (reach - 1, reach) and (1 - reach, reach) from an odd column,
// (reach - 1, -reach) and (1 - reach, -reach) from an even one.
bool IsRangeCornerCell(int hexACol, int dc, int dr, int reach);
// Both stages at once.
bool InRange(int hexACol, int hexARow, int hexBCol, int hexBRow, int reach);

// Normal fire: hex distance 2 or less.
inline bool InFireRange(int hexACol, int hexARow, int hexBCol, int hexBRow) {
  return InRange(hexACol, hexARow, hexBCol, hexBRow, FIRE_RANGE);
}
// Long-range fire.
inline bool InLongFireRange(int hexACol, int hexARow, int hexBCol, int hexBRow) {
  return InRange(hexACol, hexARow, hexBCol, hexBRow, LONG_FIRE_RANGE);
}

}  // namespace vennick
