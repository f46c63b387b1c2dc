#pragma once
#include <cstdint>

namespace vennick {

// The game's one random generator: a Lehmer generator (multiplier 48271, modulus 2^31 - 1)
// that starts at 4660 and is never reseeded. A draw takes two steps and builds a 53-bit
// fraction in [0, 1) from them.
class Generator {
 public:
  static constexpr int32_t kStartState = 4660;

  // One step of the state: s := 48271 * s mod (2^31 - 1).
  static int32_t Step(int32_t s);

  // A fraction in [0, 1) from two steps of the state.
  double NextFraction();

  // A uniform integer between the two bounds, inclusive; the bounds may come in either order.
  int RandomInt(int lo, int hi);

  int32_t state() const { return state_; }
  int64_t draws() const { return draws_; }

 private:
  int32_t state_ = kStartState;
  int64_t draws_ = 0;
};

}  // namespace vennick
