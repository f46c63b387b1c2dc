// Loading pictures: every picture that cannot be loaded is named with its reason, and a
// picture too large is refused from its header, before any of its pixels are read.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/png_io.h"
#include "platform/scripted_platform.h"
#include "test_support.h"

namespace vennick {
namespace {

std::string BigEndian(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The start of a PNG file: the signature and a sound header chunk for an RGBA picture of the
// given size, and nothing after it.
std::string PngHeaderOnly(uint32_t width, uint32_t height) {
  std::string chunk = "IHDR" + BigEndian(width) + BigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
  return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + chunk + BigEndian(static_cast<uint32_t>(crc));
}

std::string SmallPng(const std::string& dir, int width, int height) {
  std::string path = dir + "/made.png";
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFF336699u);
  EXPECT_TRUE(WritePng(path, width, height, pixels.data(), true));
  std::string bytes = test::ReadBytes(path);
  std::filesystem::remove(path);
  return bytes;
}

struct PictureCase {
  const char* name;
  void (*make)(const std::string& path, const std::string& dir);
  std::string why;  // "" when the picture loads
};

const PictureCase kPictures[] = {
    {"Missing", [](const std::string&, const std::string&) {}, "missing"},
    {"InAMissingFolder", [](const std::string&, const std::string&) {}, "missing"},
    {"Folder", [](const std::string& path, const std::string&) { std::filesystem::create_directory(path); },
     "not a file"},
    {"EmptyFile", [](const std::string& path, const std::string&) { test::WriteBytes(path, ""); }, "not a PNG file"},
    {"TextFile", [](const std::string& path, const std::string&) { test::WriteBytes(path, "GIF89a and more\n"); },
     "not a PNG file"},
    {"CutShort",
     [](const std::string& path, const std::string& dir) {
       std::string bytes = SmallPng(dir, 40, 30);
       test::WriteBytes(path, bytes.substr(0, bytes.size() - 20));
     },
     "damaged (the file ends early)"},
    {"HeaderWithABadChecksum",
     [](const std::string& path, const std::string&) {
       std::string bytes = PngHeaderOnly(40, 30);
       bytes[bytes.size() - 1] ^= 1;
       test::WriteBytes(path, bytes);
     },
     "damaged (IHDR: CRC error)"},
    // The header of a picture of 8192 x 8192 would ask for 256 MB: refused before any of it.
    {"HostileHeader",
     [](const std::string& path, const std::string&) { test::WriteBytes(path, PngHeaderOnly(8192, 8192)); },
     "too large (8192 x 8192 pixels; no side may pass 4096)"},
    {"OneTooWide", [](const std::string& path, const std::string& dir) { test::WriteBytes(path, SmallPng(dir, 4097, 1)); },
     "too large (4097 x 1 pixels; no side may pass 4096)"},
    {"OneTooTall", [](const std::string& path, const std::string& dir) { test::WriteBytes(path, SmallPng(dir, 1, 4097)); },
     "too large (1 x 4097 pixels; no side may pass 4096)"},
    {"LargestAllowed", [](const std::string& path, const std::string& dir) { test::WriteBytes(path, SmallPng(dir, 4096, 2)); },
     ""},
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class PictureLoading : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureLoading, ReadPngGivesTheReason) {
  const PictureCase& c = GetParam();
  test::WorkFolder folder;
  std::string dir = folder.Path("files");
  std::string path = dir + (std::string(c.name) == "InAMissingFolder" ? "/none/x.png" : "/x.png");
  c.make(path, dir);

  RgbaImage image;
  std::string why = "untouched";
  bool loaded = ReadPng(path, image, &why);

  EXPECT_EQ(loaded, c.why.empty());
  if (loaded) {
    EXPECT_EQ(image.width, 4096);
    EXPECT_EQ(image.rgba.size(), 4096u * 2 * 4);
  } else {
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.rgba.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Files, PictureLoading, ::testing::ValuesIn(kPictures),
                         test::CaseName());

// Every failed load names the file and its fault of the moment, and gives no picture.
TEST(PictureLoading, EachFailedLoadIsToldWithItsFaultAndTheHandleIsNone) {
  test::WorkFolder folder;
  ScriptedPlatform platform;
  test::StderrCatcher err;
  EXPECT_EQ(platform.LoadImage(".\\files\\sq1.png", -1), 0);
  test::WriteBytes("files/sq1.png", "text");
  EXPECT_EQ(platform.LoadImage(".\\files\\sq1.png", -1), 0);
  EXPECT_EQ(err.Take(),
            "vennick: cannot load the picture files/sq1.png: missing\n"
            "vennick: cannot load the picture files/sq1.png: not a PNG file\n");
  EXPECT_EQ(platform.PictureOf(0), nullptr);
}

// A picture the memory left cannot hold is one more picture that cannot be loaded: named, and
// nothing of it kept; the next picture takes the first handle.
TEST(PictureLoading, APictureTooBigForTheMemoryLeftIsToldAndLeftOut) {
  test::WorkFolder folder;
  test::WriteBytes("files/big.png", SmallPng(folder.Path("files"), 512, 512));  // 1 MB decoded
  test::WriteBytes("files/small.png", SmallPng(folder.Path("files"), 40, 30));
  ScriptedPlatform platform;
  test::StderrCatcher err;
  {
    test::AllocationLimit limit(512 * 1024);
    EXPECT_EQ(platform.LoadImage(".\\files\\big.png", -1), 0);
  }
  EXPECT_EQ(platform.LoadImage(".\\files\\small.png", -1), 1);
  EXPECT_EQ(err.Take(), "vennick: cannot load the picture files/big.png: not enough memory\n");
  ASSERT_NE(platform.PictureOf(1), nullptr);
  EXPECT_EQ(platform.PictureOf(1)->width, 40);
}

TEST(PictureLoading, BytesOfAStrangeFileNameAreEscaped) {
  test::WorkFolder folder;
  ScriptedPlatform platform;
  test::StderrCatcher err;
  EXPECT_EQ(platform.LoadImage("files/\x1b[31mred\n.png", -1), 0);
  EXPECT_EQ(err.Take(), "vennick: cannot load the picture files/\\x1b[31mred\\x0a.png: missing\n");
}

}  // namespace
}  // namespace vennick
