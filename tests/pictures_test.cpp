// The pictures the build draws: every file the game loads is there, loads, has the size the
// screen layout relies on, and uses only fully clear or fully opaque pixels (the drawing
// layer keeps alpha >= 128 and drops the rest, so anything in between would show as jagged
// fringes).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "pictures/raster.h"
#include "state/constants.h"
#include "state/game.h"
#include "platform/png_io.h"
#include "platform/scripted_platform.h"
#include "test_support.h"

namespace vennick {
namespace {

// The game's own load list: 37 interface pictures, then each first-army counter followed by
// its second-army counterpart.
std::vector<std::string> GamePicturePaths() {
  std::vector<std::string> paths;
  for (const InterfacePicture& picture : InterfacePictures()) paths.push_back(picture.path);
  for (int id : UNIT_KIND_IDS) {
    paths.push_back(ChitPicturePath(id));
    paths.push_back(ChitPicturePath(id + 100));
  }
  return paths;
}

// ".\fx\lmg.png" -> "fx/lmg.png"
std::string Relative(std::string path) {
  for (char& ch : path)
    if (ch == '\\') ch = '/';
  return path.rfind("./", 0) == 0 ? path.substr(2) : path;
}

struct Size {
  int width;
  int height;
  bool opaque;  // every pixel must be kept
};

const std::map<std::string, Size>& ExpectedSizes() {
  static const std::map<std::string, Size> sizes = [] {
    std::map<std::string, Size> s = {
        {"files/bakboard.png", {1024, 768, true}}, {"fx/hexes.png", {1024, 674, false}},
        {"fx/dash.png", {1024, 94, true}},         {"fx/box.png", {54, 54, false}},
        {"fx/shaken.png", {50, 50, false}},        {"fx/corn.png", {50, 30, false}},
    };
    for (const char* icon : {"lmg", "mmg", "hmg", "glmg", "gmmg", "ghmg"})
      s[std::string("fx/") + icon + ".png"] = {25, 25, false};
    for (const char* button : {"mov", "mov2", "shoot", "shoot2", "fight", "fight2", "rally",
                               "rally2", "next", "next2", "end", "end2", "dom"})
      s[std::string("fx/") + button + ".png"] = {50, 30, true};
    for (int id : UNIT_KIND_IDS)
      for (int n : {id, id + 100}) s["files/sq" + std::to_string(n) + ".png"] = {50, 50, true};
    return s;
  }();
  return sizes;
}

TEST(Pictures, EveryPictureTheGameLoadsIsThereAtItsSizeWithoutPartialAlpha) {
  const std::vector<std::string> paths = GamePicturePaths();
  ASSERT_EQ(paths.size(), 101u);
  ScriptedPlatform platform;
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string file = Relative(paths[i]);
    SCOPED_TRACE(file);
    int handle = platform.LoadImage(test::BinDir() + "/" + file, -1);
    ASSERT_EQ(handle, static_cast<int>(i) + 1);
    const Picture* picture = platform.PictureOf(handle);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->width, 0);
    EXPECT_GT(picture->height, 0);

    RgbaImage image;
    ASSERT_TRUE(ReadPng(test::BinDir() + "/" + file, image));
    int partial = 0;
    int clear = 0;
    for (size_t p = 3; p < image.rgba.size(); p += 4) {
      if (image.rgba[p] != 0 && image.rgba[p] != 255) ++partial;
      if (image.rgba[p] == 0) ++clear;
    }
    EXPECT_EQ(partial, 0);

    auto expected = ExpectedSizes().find(file);
    if (expected != ExpectedSizes().end()) {
      EXPECT_EQ(picture->width, expected->second.width);
      EXPECT_EQ(picture->height, expected->second.height);
      if (expected->second.opaque) {
        EXPECT_EQ(clear, 0);
        EXPECT_TRUE(picture->opaque);
      }
    }
  }
}

TEST(Pictures, HexGridFollowsTheHexRule) {
  // Each hex's outline passes through the top and bottom middle of the hex as the game places
  // it (top-left 58(c - 1), 64(r - 1), 32 lower in even columns), and its inside is clear, so
  // that the frames, counters and picking all agree with the drawn grid.
  RgbaImage grid;
  ASSERT_TRUE(ReadPng(test::BinDir() + "/fx/hexes.png", grid));
  ASSERT_EQ(grid.width, 1024);
  ASSERT_EQ(grid.height, 674);
  auto alpha = [&](int x, int y) {
    return grid.rgba[(static_cast<size_t>(y) * static_cast<size_t>(grid.width) + static_cast<size_t>(x)) * 4 + 3];
  };
  for (int c = 1; c <= BOARD_COLS; ++c)
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      SCOPED_TRACE("hex " + std::to_string(c) + "," + std::to_string(r));
      int x = 58 * (c - 1);
      int y = 64 * (r - 1) + (c % 2 == 0 ? 32 : 0);
      EXPECT_EQ(alpha(x + 38, y), 255);
      EXPECT_EQ(alpha(x + 38, y + 64), 255);
      for (int inside : {y + 12, y + 24, y + 44, y + 56}) EXPECT_EQ(alpha(x + 38, inside), 0);
      EXPECT_EQ(alpha(x + 10, y + 33), 0);
      EXPECT_EQ(alpha(x + 66, y + 33), 0);
    }
}

// The counters' print is near-black ink on a light body; the bevel, the type code and the
// body's shading are all far lighter.
bool IsInk(const RgbaImage& image, int x, int y) {
  size_t at = static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x);
  const uint8_t* p = &image.rgba[at * 4];
  return p[3] == 255 && std::max({p[0], p[1], p[2]}) < 80;
}

// A digit of the counters' small font as the generator draws it: its rows of '#' and '.'.
std::string SmallDigit(char digit) {
  const std::string text(1, digit);
  const int width = pictures::SmallTextWidth(text);
  pictures::Image drawn(width, 5);
  pictures::DrawSmallText(drawn, text, 0, 0, pictures::Hex(0xFFFFFF));
  std::string rows;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < width; ++x) rows += drawn.Get(x, y) != pictures::kClear ? '#' : '.';
  return rows;
}

// The number a player reads on a counter: the small print above the unit-type symbol, read
// glyph by glyph (a glyph ends at a column without ink) against the small font's digits; "?"
// stands for a glyph that is none of them.
std::string ReadCounterNumber(const RgbaImage& counter) {
  // Inside the bevel and above the symbol.
  constexpr int kLeft = 2, kRight = 47, kTop = 2, kBottom = 8;
  int textTop = kBottom + 1;
  for (int y = kTop; y <= kBottom; ++y)
    for (int x = kLeft; x <= kRight; ++x)
      if (IsInk(counter, x, y)) textTop = std::min(textTop, y);
  auto inkInColumn = [&](int x) {
    for (int y = kTop; y <= kBottom; ++y)
      if (IsInk(counter, x, y)) return true;
    return false;
  };
  std::string text;
  for (int x = kLeft; x <= kRight; ++x) {
    if (!inkInColumn(x)) continue;
    int last = x;
    while (last < kRight && inkInColumn(last + 1)) ++last;
    // Ink outside the five rows of the text makes the glyph one that no digit matches.
    std::string glyph;
    for (int y = kTop; y <= kBottom; ++y)
      for (int gx = x; gx <= last; ++gx) {
        if (y >= textTop && y < textTop + 5) glyph += IsInk(counter, gx, y) ? '#' : '.';
        else if (IsInk(counter, gx, y)) glyph += '!';
      }
    char read = '?';
    for (char digit = '0'; digit <= '9'; ++digit)
      if (glyph == SmallDigit(digit)) read = digit;
    text += read;
    x = last;
  }
  return text;
}

// At each END the armies exchange numbers (unit 21 becomes unit 121 and back) and every unit
// keeps its picture, while the panel gives the side at the controls 1 to 98. So a counter
// prints its unit's number within the army, the same on both armies' counters and in the same
// place: all their print is alike, and only the colours tell the armies apart.
TEST(Pictures, BothArmiesCountersPrintTheNumberWithinTheArmyAlike) {
  for (int id : UNIT_KIND_IDS) {
    SCOPED_TRACE("unit " + std::to_string(id));
    RgbaImage first;
    RgbaImage second;
    ASSERT_TRUE(ReadPng(test::BinDir() + "/files/sq" + std::to_string(id) + ".png", first));
    ASSERT_TRUE(ReadPng(test::BinDir() + "/files/sq" + std::to_string(id + 100) + ".png", second));
    ASSERT_EQ(first.width, second.width);
    ASSERT_EQ(first.height, second.height);
    EXPECT_EQ(ReadCounterNumber(first), std::to_string(id));
    EXPECT_EQ(ReadCounterNumber(second), std::to_string(id));
    int printedDifferently = 0;
    for (int y = 0; y < first.height; ++y)
      for (int x = 0; x < first.width; ++x)
        printedDifferently += IsInk(first, x, y) != IsInk(second, x, y);
    EXPECT_EQ(printedDifferently, 0) << "pixels printed on one army's counter and not the other's";
  }
}

// The files of a folder, as "fx/box.png" and so on, whose names end with `ending`.
std::vector<std::string> FilesEndingWith(const std::string& bin, const std::string& ending) {
  std::vector<std::string> found;
  for (const char* folder : {"fx", "files"}) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(bin + "/" + folder, error)) {
      std::string name = entry.path().filename().string();
      if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
        found.push_back(std::string(folder) + "/" + name);
      }
    }
  }
  return found;
}

// A build stopped while the generator writes a picture must not leave a picture cut short in
// its place: it would look newer than the generator and never be drawn again. The stop here is
// a file-size limit, whose signal ends the generator midway through the board's 800 KB.
TEST(PictureGenerator, AWriteCutShortLeavesNoDamagedPictureAndTheNextRunDrawsTheRest) {
  test::WorkFolder folder;
  const std::string bin = folder.Path("bin");
  const std::string run =
      test::ShellWord(test::BinDir() + "/../vennick-pictures") + " --when-needed " + test::ShellWord(bin);

  test::ProgramResult stopped = test::RunShell("ulimit -f 64; exec " + run);
  ASSERT_EQ(stopped.exitCode, 128 + SIGXFSZ) << stopped.err;
  std::vector<std::string> drawn = FilesEndingWith(bin, ".png");
  EXPECT_FALSE(drawn.empty()) << "the limit left no room for the small pictures";
  for (const std::string& picture : drawn) {
    RgbaImage image;
    std::string why;
    EXPECT_TRUE(ReadPng(bin + "/" + picture, image, &why)) << picture << ": " << why;
  }

  // With the signal ignored the write fails instead: told in one line, no temporary file kept.
  test::ProgramResult failed = test::RunShell("trap '' XFSZ; ulimit -f 64; exec " + run);
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.err, "vennick-pictures: cannot write " + bin + "/files/bakboard.png.tmp: File too large\n");
  EXPECT_EQ(FilesEndingWith(bin, ".tmp"), std::vector<std::string>{});

  test::ProgramResult finished = test::RunShell(run);
  EXPECT_EQ(finished.exitCode, 0) << finished.err;
  for (const std::string& path : GamePicturePaths()) {
    RgbaImage image;
    std::string why;
    EXPECT_TRUE(ReadPng(bin + "/" + Relative(path), image, &why)) << path << ": " << why;
  }
  EXPECT_EQ(FilesEndingWith(bin, ".tmp"), std::vector<std::string>{});
}

}  // namespace
}  // namespace vennick
