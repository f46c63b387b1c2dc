#include "rules/ranges.h"

#include <cstdlib>

namespace vennick {
namespace {

bool InBox(int dc, int dr, int reach) { return std::abs(dc) <= reach && std::abs(dr) <= reach; }

// The four corners of the box, and two more cells beside the corner that the column's half-hex
// shift carries out of reach: below for an odd column, above for an even one.
bool IsCornerCell(int hexACol, int dc, int dr, int reach) {
  if (std::abs(dc) == reach && std::abs(dr) == reach) return true;
  int side = hexACol % 2 != 0 ? reach : -reach;
  return dr == side && std::abs(dc) == reach - 1;
}

}  // namespace

bool InFireBox(int dc, int dr) { return InBox(dc, dr, 2); }
bool IsFireCornerCell(int hexACol, int dc, int dr) { return IsCornerCell(hexACol, dc, dr, 2); }
bool InFireRange(int hexACol, int hexARow, int hexBCol, int hexBRow) {
  int dc = hexBCol - hexACol;
  int dr = hexBRow - hexARow;
  return InFireBox(dc, dr) && !IsFireCornerCell(hexACol, dc, dr);
}

bool InLongFireBox(int dc, int dr) { return InBox(dc, dr, 5); }
bool IsLongFireCornerCell(int hexACol, int dc, int dr) { return IsCornerCell(hexACol, dc, dr, 5); }
bool InLongFireRange(int hexACol, int hexARow, int hexBCol, int hexBRow) {
  int dc = hexBCol - hexACol;
  int dr = hexBRow - hexARow;
  return InLongFireBox(dc, dr) && !IsLongFireCornerCell(hexACol, dc, dr);
}

}  // namespace vennick
