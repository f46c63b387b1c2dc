/*
 * Tests fire range as a square box around hex A, less the corner cells that the shifted columns
 * carry out of reach; InRange joins both stages.
 */
#include "rules/ranges.h"

#include <cstdlib>

namespace vennick {

bool InRangeBox(int dc, int dr, int reach) {
  return std::abs(dc) <= reach && std::abs(dr) <= reach;
}

bool IsRangeCornerCell(int hexACol, int dc, int dr, int reach) {
  if (std::abs(dc) == reach && std::abs(dr) == reach) return true;
  // For reach 2 from odd column 3, dr = 2 with dc = ±1 is out of range.
  int side = hexACol % 2 != 0 ? reach : -reach;
  return dr == side && std::abs(dc) == reach - 1;
}

bool InRange(int hexACol, int hexARow, int hexBCol, int hexBRow, int reach) {
  int dc = hexBCol - hexACol;
  int dr = hexBRow - hexARow;
  return InRangeBox(dc, dr, reach) && !IsRangeCornerCell(hexACol, dc, dr, reach);
}

}  // namespace vennick
