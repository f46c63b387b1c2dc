#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vennick {

// Every index into the game's tables is checked: an index out of range is a bug in the game,
// never something to read past silently.
[[noreturn]] inline void IndexOutOfRange(const char* what, long long index, long long size) {
  std::fprintf(stderr, "vennick: %s index %lld out of range 0..%lld\n", what, index, size - 1);
  std::abort();
}

#define VENNICK_CHECK_INDEX(what, index, size)                                 \
  do {                                                                         \
    if ((index) < 0 || (index) >= (size)) IndexOutOfRange(what, index, size);  \
  } while (0)

template <typename T, int N>
class CheckedArray {
 public:
  T& operator[](int i) {
    VENNICK_CHECK_INDEX("array", i, N);
    return v_[i];
  }
  const T& operator[](int i) const {
    VENNICK_CHECK_INDEX("array", i, N);
    return v_[i];
  }
  void Fill(T value) {
    for (T& x : v_) x = value;
  }

 private:
  T v_[N]{};
};

// A zero-filled integer table [row, column].
class IntTable2 {
 public:
  IntTable2(int rows, int cols)
      : rows_(rows), cols_(cols), v_(static_cast<size_t>(rows) * cols, 0) {}
  int32_t& operator()(int r, int c) {
    VENNICK_CHECK_INDEX("table row", r, rows_);
    VENNICK_CHECK_INDEX("table column", c, cols_);
    return v_[static_cast<size_t>(r) * cols_ + c];
  }
  int32_t operator()(int r, int c) const { return const_cast<IntTable2&>(*this)(r, c); }
  int rows() const { return rows_; }
  int cols() const { return cols_; }

 private:
  int rows_;
  int cols_;
  std::vector<int32_t> v_;
};

// A zero-filled integer table [column, row, slot].
class IntTable3 {
 public:
  IntTable3(int a, int b, int c) : a_(a), b_(b), c_(c), v_(static_cast<size_t>(a) * b * c, 0) {}
  int32_t& operator()(int i, int j, int k) {
    VENNICK_CHECK_INDEX("map column", i, a_);
    VENNICK_CHECK_INDEX("map row", j, b_);
    VENNICK_CHECK_INDEX("map slot", k, c_);
    return v_[(static_cast<size_t>(i) * b_ + j) * c_ + k];
  }
  int32_t operator()(int i, int j, int k) const { return const_cast<IntTable3&>(*this)(i, j, k); }
 private:
  int a_;
  int b_;
  int c_;
  std::vector<int32_t> v_;
};

}  // namespace vennick
