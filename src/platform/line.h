#pragma once
#include <cstdlib>

namespace vennick {

// Visits every pixel of the straight line from (x1, y1) to (x2, y2), both ends included, in
// order from the first end (Bresenham's walk).
template <typename Plot>
void ForEachLinePixel(long long x1, long long y1, long long x2, long long y2, Plot plot) {
  long long dx = std::llabs(x2 - x1);
  long long dy = -std::llabs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1;
  int sy = y1 < y2 ? 1 : -1;
  long long err = dx + dy;
  for (;;) {
    plot(x1, y1);
    if (x1 == x2 && y1 == y2) break;
    long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

}  // namespace vennick
