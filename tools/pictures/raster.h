#pragma once
// A small raster toolkit for drawing the game's pictures: an RGBA image with hard-edged
// primitives for pictures that carry transparency (the game keeps a pixel only when its alpha
// is at least 128, so every pixel we write is either fully opaque or fully clear) and
// coverage blending for the opaque ones.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vennick::pictures {

using Colour = uint32_t;  // 0xAARRGGBB

constexpr Colour kClear = 0x00000000u;

constexpr Colour Rgb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<uint32_t>(r & 255) << 16) |
         (static_cast<uint32_t>(g & 255) << 8) | static_cast<uint32_t>(b & 255);
}
constexpr Colour Hex(uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFFu); }

inline int RedOf(Colour c) { return static_cast<int>((c >> 16) & 255); }
inline int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 255); }
inline int BlueOf(Colour c) { return static_cast<int>(c & 255); }

// Linear mix of two opaque colours, t = 0 gives a, t = 1 gives b.
Colour Mix(Colour a, Colour b, float t);
// Every channel moved by delta (positive lightens), clamped.
Colour Shade(Colour c, int delta);
// Every channel multiplied by f, clamped.
Colour Scale(Colour c, float f);

float Clamp01(float v);

class Image {
 public:
  Image(int width, int height, Colour fill = kClear);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Colour>& pixels() const { return pixels_; }

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Colour Get(int x, int y) const { return pixels_[Index(x, y)]; }
  // Writes one pixel; positions outside the image are ignored.
  void Set(int x, int y, Colour c);
  // Mixes an opaque colour over the pixel by coverage (0..1); the pixel stays opaque.
  void Blend(int x, int y, Colour c, float coverage);

  void FillRect(int x, int y, int w, int h, Colour c);
  // A rectangle outline of the given thickness, drawn inside the rectangle.
  void FrameRect(int x, int y, int w, int h, Colour c, int thickness = 1);
  void HLine(int x1, int x2, int y, Colour c);
  void VLine(int x, int y1, int y2, Colour c);
  // A one-pixel line from end to end (both ends included).
  void Line(int x1, int y1, int x2, int y2, Colour c);
  // Pixels whose centre lies within radius of (cx, cy), in pixel-centre coordinates.
  void FillCircle(float cx, float cy, float radius, Colour c);
  void FrameCircle(float cx, float cy, float radius, float thickness, Colour c);
  // Pixels whose centre lies inside the polygon (even-odd rule); points in pixel units where
  // pixel (x, y) covers [x, x + 1) x [y, y + 1).
  void FillPolygon(const std::vector<std::pair<float, float>>& points, Colour c);

  // Copies every non-clear pixel of the source with its top-left at (x, y).
  void Paste(const Image& source, int x, int y);

  // Writes the image as an RGBA PNG; false and, when `why` is given, the reason on failure.
  bool Save(const std::string& path, std::string* why = nullptr) const;

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }

  int width_;
  int height_;
  std::vector<Colour> pixels_;
};

// The built-in 8 x 16 text font, scaled by whole pixels; width of a text at a scale.
int TextWidth(const std::string& text, int scale = 1);
void DrawText(Image& image, const std::string& text, int x, int y, Colour c, int scale = 1);

// A compact five-pixel-high font of our own for the small print on counters and the map
// (digits, capital letters, '-' and ' '); glyphs are 3 pixels wide (M, N, W: 5) with one pixel
// between them.
int SmallTextWidth(const std::string& text);
void DrawSmallText(Image& image, const std::string& text, int x, int y, Colour c);

// Deterministic noise: a hash of integer coordinates and a seed, in [0, 1).
float HashNoise(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1) with one unit per lattice cell, and its fractal sum.
float ValueNoise(float x, float y, uint32_t seed);
float FractalNoise(float x, float y, uint32_t seed, int octaves);

// Map hexes: flat-topped, 58 pixels apart in x and 64 in y, even columns 32 pixels lower.
constexpr int kHexStepX = 58;
constexpr int kHexStepY = 64;
constexpr int kHexEvenShiftY = 32;
constexpr int kBoardColumns = 17;
constexpr int kBoardRows = 10;

// Top-left pixel of hex (column, row), both from 1.
int HexLeft(int column);
int HexTop(int column, int row);
// Signed distance in pixels from the point (pixel-centre coordinates) to the outline of the
// hex whose top-left pixel is (left, top): negative inside, positive outside.
float HexEdgeDistance(float px, float py, int left, int top);
inline bool InsideHex(float px, float py, int left, int top) {
  return HexEdgeDistance(px, py, left, top) < 0.0f;
}

}  // namespace vennick::pictures
