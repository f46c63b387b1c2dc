#pragma once

namespace vennick {

// The two fire ranges, with dc and dr the column and row of hex B minus those of hex A. Each
// is a box less six cells chosen by the parity of hex A's column; the fire rules test the box
// and the cells in two stages (with a draw between), so both stages are offered apart.

// Normal fire: |dc| <= 2 and |dr| <= 2 ...
bool InFireBox(int dc, int dr);
// ... less (-2,-2), (2,2), (2,-2), (-2,2) and (1,2), (-1,2) from an odd column or
// (-1,-2), (1,-2) from an even one. Together: hex distance 2 or less.
bool IsFireCornerCell(int hexACol, int dc, int dr);
bool InFireRange(int hexACol, int hexARow, int hexBCol, int hexBRow);

// Long-range fire: |dc| <= 5 and |dr| <= 5 ...
bool InLongFireBox(int dc, int dr);
// ... less (-5,-5), (5,5), (5,-5), (-5,5) and (4,5), (-4,5) from an odd column or
// (-4,-5), (4,-5) from an even one.
bool IsLongFireCornerCell(int hexACol, int dc, int dr);
bool InLongFireRange(int hexACol, int hexARow, int hexBCol, int hexBRow);

}  // namespace vennick
