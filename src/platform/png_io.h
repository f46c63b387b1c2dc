#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vennick {

// A decoded picture as 8-bit RGBA, row by row.
struct RgbaImage {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;  // the file carried an alpha channel (or a transparency chunk)
  std::vector<uint8_t> rgba;
};

// The longest side of a picture that ReadPng decodes. The largest picture of the game is
// 1024 x 768; the limit keeps a small file with a hostile header from costing hundreds of
// megabytes.
constexpr int kMaxPictureSide = 4096;

// Decodes a PNG file. On failure: false, an empty image and, when `why` is given, the reason
// in a few words ("missing", "not a file", "not a PNG file", "damaged (...)", "too large (...)",
// "not enough memory").
bool ReadPng(const std::string& path, RgbaImage& out, std::string* why = nullptr);

// Writes 32-bit pixels 0xAARRGGBB as an RGBA (withAlpha) or RGB PNG, to a regular file only
// (see OpenRegularFileForWriting). On failure: false and, when `why` is given, the reason.
bool WritePng(const std::string& path, int width, int height, const uint32_t* pixels,
              bool withAlpha, std::string* why = nullptr);

}  // namespace vennick
