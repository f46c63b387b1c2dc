#pragma once
#include <string>

namespace vennick {

// The text operations the game uses: decimal text of an integer, joining, comparing by code
// units and a 1-based substring clamped to the text.
inline std::string IntToString(long long value) { return std::to_string(value); }

inline std::string ConcatStrings(const std::string& a, const std::string& b) { return a + b; }

inline int CompareStrings(const std::string& a, const std::string& b) {
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Characters start..start+length-1 (1-based) of the text; the range is clamped to the text.
inline std::string MidString(const std::string& text, long long start, long long length) {
  long long size = static_cast<long long>(text.size());
  if (start < 1) {
    length += start - 1;
    start = 1;
  }
  if (length <= 0 || start > size) return std::string();
  if (start - 1 + length > size) length = size - (start - 1);
  return text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length));
}

}  // namespace vennick
