/*
 * Pixel-level drawing helpers shared by the picture functions: colour arithmetic, an Image of
 * pixels with clipped shapes, two bitmap fonts, seeded noise and the hex-grid geometry. Colour
 * helpers work per channel and clamp each result to 0..255. Image shapes write through Set or
 * clamp their own loops to the image, so coordinates outside it are dropped rather than written.
 * The noise functions depend only on their coordinates and seed, so every run draws the same
 * texture.
 */
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/font.h"
#include "platform/line.h"
#include "platform/png_io.h"

namespace vennick::pictures {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

namespace {

int ClampChannel(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

}  // namespace

// Each channel moves from a toward b by t, rounded to nearest: channels 0 and 255 at t 0.5 give
// 127.5, which rounds to 128.
Colour Mix(Colour a, Colour b, float t) {
  t = Clamp01(t);
  auto channel = [t](int x, int y) {
    return ClampChannel(static_cast<int>(std::lround(static_cast<float>(x) +
                                                     (static_cast<float>(y - x)) * t)));
  };
  return Rgb(channel(RedOf(a), RedOf(b)), channel(GreenOf(a), GreenOf(b)),
             channel(BlueOf(a), BlueOf(b)));
}

// Adds the same delta to all three channels; a channel of 224 plus 50 clamps to 255, so strong
// shades lose hue.
Colour Shade(Colour c, int delta) {
  return Rgb(ClampChannel(RedOf(c) + delta), ClampChannel(GreenOf(c) + delta),
             ClampChannel(BlueOf(c) + delta));
}

Colour Scale(Colour c, float f) {
  auto channel = [f](int x) { return ClampChannel(static_cast<int>(std::lround(x * f))); };
  return Rgb(channel(RedOf(c)), channel(GreenOf(c)), channel(BlueOf(c)));
}

// The pixel count is multiplied as size_t so large sizes do not overflow int.
Image::Image(int width, int height, Colour fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

void Image::Set(int x, int y, Colour c) {
  if (Inside(x, y)) pixels_[Index(x, y)] = c;
}

// Coverage at or below 0 leaves the pixel alone; at 1 or above, c replaces it with its top byte
// forced on; in between, the existing pixel is mixed toward c.
void Image::Blend(int x, int y, Colour c, float coverage) {
  if (!Inside(x, y) || coverage <= 0.0f) return;
  Colour& p = pixels_[Index(x, y)];
  p = coverage >= 1.0f ? (c | 0xFF000000u) : Mix(p, c, coverage);
}

// The loop ranges are clamped to the image, so rectangles partly outside are clipped, and a zero
// or negative w or h draws nothing.
void Image::FillRect(int x, int y, int w, int h, Colour c) {
  for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
    for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) pixels_[Index(xx, yy)] = c;
}

// Four bands of the given thickness inside the rectangle's bounds; FrameRect(0, 0, 54, 54, c, 2)
// covers rows 0-1 and 52-53 and columns 0-1 and 52-53.
void Image::FrameRect(int x, int y, int w, int h, Colour c, int thickness) {
  FillRect(x, y, w, thickness, c);
  FillRect(x, y + h - thickness, w, thickness, c);
  FillRect(x, y, thickness, h, c);
  FillRect(x + w - thickness, y, thickness, h, c);
}

// Both ends are included, so HLine(0, 1023, y, c) covers 1024 pixels.
void Image::HLine(int x1, int x2, int y, Colour c) {
  if (x2 < x1) std::swap(x1, x2);
  for (int x = x1; x <= x2; ++x) Set(x, y, c);
}

void Image::VLine(int x, int y1, int y2, Colour c) {
  if (y2 < y1) std::swap(y1, y2);
  for (int y = y1; y <= y2; ++y) Set(x, y, c);
}

void Image::Line(int x1, int y1, int x2, int y2, Colour c) {
  ForEachLinePixel(x1, y1, x2, y2, [&](long long x, long long y) {
    Set(static_cast<int>(x), static_cast<int>(y), c);
  });
}

// Pixels are tested at their centres, hence the 0.5; the box is widened by a pixel so no covered
// pixel is missed.
void Image::FillCircle(float cx, float cy, float radius, Colour c) {
  int x0 = static_cast<int>(std::floor(cx - radius - 1));
  int x1 = static_cast<int>(std::ceil(cx + radius + 1));
  int y0 = static_cast<int>(std::floor(cy - radius - 1));
  int y1 = static_cast<int>(std::ceil(cy + radius + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float dx = static_cast<float>(x) + 0.5f - cx;
      float dy = static_cast<float>(y) + 0.5f - cy;
      if (dx * dx + dy * dy <= radius * radius) Set(x, y, c);
    }
}

// A pixel is in the ring when its centre lies within radius but beyond radius minus thickness: for
// (8, 8, 7, 1.2), pixel (8, 1) has squared distance 42.5, between 33.64 and 49, so it is drawn.
void Image::FrameCircle(float cx, float cy, float radius, float thickness, Colour c) {
  int x0 = static_cast<int>(std::floor(cx - radius - 1));
  int x1 = static_cast<int>(std::ceil(cx + radius + 1));
  int y0 = static_cast<int>(std::floor(cy - radius - 1));
  int y1 = static_cast<int>(std::ceil(cy + radius + 1));
  float inner = radius - thickness;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float dx = static_cast<float>(x) + 0.5f - cx;
      float dy = static_cast<float>(y) + 0.5f - cy;
      float d2 = dx * dx + dy * dy;
      if (d2 <= radius * radius && d2 > inner * inner) Set(x, y, c);
    }
}

// Even-odd scanline fill at each row's pixel centre; fewer than three points draw nothing.
void Image::FillPolygon(const std::vector<std::pair<float, float>>& points, Colour c) {
  if (points.size() < 3) return;
  for (int y = 0; y < height_; ++y) {
    float py = static_cast<float>(y) + 0.5f;
    std::vector<float> crossings;
    for (size_t i = 0; i < points.size(); ++i) {
      auto [ax, ay] = points[i];
      auto [bx, by] = points[(i + 1) % points.size()];
      // One endpoint at or below the scanline and the other above counts a shared vertex once and
      // skips horizontal edges, so by - ay is never zero in the division.
      if ((ay <= py && by > py) || (by <= py && ay > py))
        crossings.push_back(ax + (py - ay) / (by - ay) * (bx - ax));
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings pair up as enter and leave; pixels whose centre lies in [enter, leave) are
    // filled.
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      for (int x = 0; x < width_; ++x) {
        float px = static_cast<float>(x) + 0.5f;
        if (px >= crossings[i] && px < crossings[i + 1]) pixels_[Index(x, y)] = c;
      }
  }
}

void Image::Paste(const Image& source, int x, int y) {
  for (int sy = 0; sy < source.height(); ++sy)
    for (int sx = 0; sx < source.width(); ++sx) {
      Colour c = source.Get(sx, sy);
      // Source pixels whose top byte is zero are skipped, leaving the destination showing through.
      if ((c >> 24) != 0) Set(x + sx, y + sy, c);
    }
}

bool Image::Save(const std::string& path, std::string* why) const {
  return WritePng(path, width_, height_, pixels_.data(), true, why);
}

// Every byte advances a fixed width, including bytes DrawText leaves blank, so DrawButton's
// centring matches what is drawn.
int TextWidth(const std::string& text, int scale) {
  return static_cast<int>(text.size()) * kFontWidth * scale;
}

void DrawText(Image& image, const std::string& text, int x, int y, Colour c, int scale) {
  for (size_t i = 0; i < text.size(); ++i) {
    int code = static_cast<unsigned char>(text[i]);
    // A character outside the font is skipped, but later ones still land at their own index, so it
    // leaves a gap.
    if (code < kFontFirstChar || code > kFontLastChar) continue;
    const unsigned char* glyph = kFontGlyphs[code - kFontFirstChar];
    int left = x + static_cast<int>(i) * kFontWidth * scale;
    for (int row = 0; row < kFontHeight; ++row)
      for (int col = 0; col < kFontWidth; ++col)
        if ((glyph[row] >> (7 - col)) & 1) image.FillRect(left + col * scale, y + row * scale, scale, scale, c);
  }
}

namespace {

// Five rows per glyph, '#' for ink.
const std::map<char, std::vector<const char*>>& SmallGlyphs() {
  // A function-local static, built once on first use.
  static const std::map<char, std::vector<const char*>> glyphs = {
      {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
      {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
      {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
      {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
      {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
      {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
      {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
      {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
      {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
      {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
      {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
      {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
      {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#"}},
      {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
      {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
      {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
      {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
      {'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
      {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}}, {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},
      {'Z', {"###", "..#", ".#.", "#..", "###"}}, {'-', {"...", "...", "###", "...", "..."}},
      {' ', {"...", "...", "...", "...", "..."}},
  };
  return glyphs;
}

}  // namespace

// Unknown characters take no space at all; known ones are separated by one pixel, so "M1" is 5 + 1
// + 3 = 9 wide, matching DrawSmallText's advance without its trailing gap.
int SmallTextWidth(const std::string& text) {
  int width = 0;
  for (char ch : text) {
    auto it = SmallGlyphs().find(ch);
    if (it == SmallGlyphs().end()) continue;
    if (width > 0) width += 1;
    width += static_cast<int>(std::string(it->second[0]).size());
  }
  return width;
}

void DrawSmallText(Image& image, const std::string& text, int x, int y, Colour c) {
  int left = x;
  for (char ch : text) {
    auto it = SmallGlyphs().find(ch);
    if (it == SmallGlyphs().end()) continue;
    int w = 0;
    for (int row = 0; row < 5; ++row) {
      std::string bits = it->second[static_cast<size_t>(row)];
      w = static_cast<int>(bits.size());
      for (int col = 0; col < w; ++col)
        if (bits[static_cast<size_t>(col)] == '#') image.Set(left + col, y + row, c);
    }
    left += w + 1;
  }
}

// Unsigned multiplies wrap, and the xor-shift steps spread every input bit across the word.
float HashNoise(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^
               seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  h *= 0x27D4EB2Du;
  h ^= h >> 16;
  // The low 24 bits divided by 2^24 give a value in [0, 1).
  return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

float ValueNoise(float x, float y, uint32_t seed) {
  float fx = std::floor(x);
  float fy = std::floor(y);
  int ix = static_cast<int>(fx);
  int iy = static_cast<int>(fy);
  float tx = x - fx;
  float ty = y - fy;
  // Smoothstep weighting, 3t² - 2t³, flattens the blend at lattice points so cells join without
  // visible creases; t 0.5 stays 0.5.
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  float a = HashNoise(ix, iy, seed);
  float b = HashNoise(ix + 1, iy, seed);
  float c = HashNoise(ix, iy + 1, seed);
  float d = HashNoise(ix + 1, iy + 1, seed);
  float top = a + (b - a) * tx;
  float bottom = c + (d - c) * tx;
  // Bilinear blend of the four corner hashes; at integer coordinates the result is the hash there.
  return top + (bottom - top) * ty;
}

float FractalNoise(float x, float y, uint32_t seed, int octaves) {
  float sum = 0.0f;
  float weight = 0.5f;
  float total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    // Each octave uses a different seed and a frequency 2.03 times higher, at half the weight of
    // the one before.
    sum += ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u) * weight;
    total += weight;
    x *= 2.03f;
    y *= 2.03f;
    weight *= 0.5f;
  }
  // Dividing by the summed weights keeps the result in [0, 1); three octaves weigh 0.5 + 0.25 +
  // 0.125 = 0.875.
  return sum / total;
}

// Columns count from 1, so column 1 starts at x 0.
int HexLeft(int column) { return kHexStepX * (column - 1); }

// Rows count from 1; even columns sit kHexEvenShiftY lower than odd ones.
int HexTop(int column, int row) {
  return kHexStepY * (row - 1) + (column % 2 == 0 ? kHexEvenShiftY : 0);
}

float HexEdgeDistance(float px, float py, int left, int top) {
  // Centre 38.5 and 33 pixels from the top-left; the corners lie 4/3 of a column step apart
  // and the flat sides one row step apart, so neighbouring hexes share their edges exactly.
  constexpr float kHalfWidth = kHexStepX * 2.0f / 3.0f;
  constexpr float kHalfHeight = kHexStepY / 2.0f;
  float dx = std::fabs(px - (static_cast<float>(left) + 38.5f));
  float dy = std::fabs(py - (static_cast<float>(top) + 33.0f));
  float flat = dy - kHalfHeight;
  // Distance from the slanted edge through (kHalfWidth, 0) and (kHalfWidth / 2, kHalfHeight),
  // normalised by that line's normal so it is measured in pixels like flat.
  float slant = (kHalfHeight * dx + kHalfWidth * 0.5f * dy - kHalfWidth * kHalfHeight) /
                std::sqrt(kHalfHeight * kHalfHeight + kHalfWidth * kHalfWidth * 0.25f);
  // The larger of the two gives a signed distance: negative inside the hex, zero on its outline,
  // positive outside.
  return std::max(flat, slant);
}

}  // namespace vennick::pictures
