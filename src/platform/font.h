#pragma once

namespace vennick {

constexpr int kFontFirstChar = 32;
constexpr int kFontLastChar = 127;
constexpr int kFontGlyphCount = kFontLastChar - kFontFirstChar + 1;
constexpr int kFontWidth = 8;
constexpr int kFontHeight = 16;

// Row bitmaps of the glyphs 32..127, most significant bit leftmost.
extern const unsigned char kFontGlyphs[kFontGlyphCount][kFontHeight];

}  // namespace vennick
