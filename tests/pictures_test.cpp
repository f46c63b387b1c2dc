// The pictures the build draws: every file the game loads is there, loads, has the size the
// screen layout relies on, and uses only fully clear or fully opaque pixels (the drawing
// layer keeps alpha >= 128 and drops the rest, so anything in between would show as jagged
// fringes).
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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
