#include "platform/generator.h"

namespace vennick {

int32_t Generator::Step(int32_t s) {
  // Schrage's method keeps every intermediate value inside 32 bits.
  int32_t next = 48271 * (s % 44488) - 3399 * (s / 44488);
  if (next < 0) next += 2147483647;
  return next;
}

double Generator::NextFraction() {
  int32_t s1 = Step(state_);
  int32_t s2 = Step(s1);
  state_ = s2;
  // 27 bits from the first step, 26 from the second: exact in a double.
  double high = static_cast<double>(s1 & ((1 << 29) - 4));
  double low = static_cast<double>(s2 & ((1 << 29) - 8)) / 134217728.0;  // 2^27
  return (high + low) / 536870912.0;                                      // 2^29
}

int Generator::RandomInt(int lo, int hi) {
  ++draws_;
  double r = NextFraction();
  if (hi > lo) return lo + static_cast<int>(r * (static_cast<double>(hi) - lo + 1.0));
  return hi + static_cast<int>(r * (static_cast<double>(lo) - hi + 1.0));
}

}  // namespace vennick
