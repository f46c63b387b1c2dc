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

// Decodes a PNG file; false (and an empty image) when the file is missing or not a valid PNG.
bool ReadPng(const std::string& path, RgbaImage& out);

// Writes 32-bit pixels 0xAARRGGBB as an RGBA (withAlpha) or RGB PNG; false on failure.
bool WritePng(const std::string& path, int width, int height, const uint32_t* pixels,
              bool withAlpha);

}  // namespace vennick
