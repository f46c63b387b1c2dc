// Whole frames, pixel for pixel: the canvas against a plain reference compositor that redraws
// the frame's draw log from the picture files, and against golden PNGs kept with the tests
// (VENNICK_UPDATE_GOLDEN=1 writes them anew after a deliberate change of the pictures).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/font.h"
#include "platform/png_io.h"
#include "test_support.h"

namespace vennick {
namespace {

// The masking rule written out plainly: alpha 128 and above is kept; without alpha every pixel
// but exact black is kept.
void ReferenceImage(std::vector<uint32_t>& px, int w, int h, const std::string& path, int x0, int y0) {
  static std::map<std::string, RgbaImage> cache;
  if (!cache.count(path)) {
    ASSERT_TRUE(ReadPng(path, cache[path])) << path;
  }
  const RgbaImage& img = cache[path];
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* s = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      bool keep = img.hasAlpha ? s[3] >= 128 : (s[0] || s[1] || s[2]);
      int cx = x0 + x, cy = y0 + y;
      if (keep && cx >= 0 && cx < w && cy >= 0 && cy < h) {
        px[static_cast<size_t>(cy) * w + cx] = 0xFF000000u | (s[0] << 16) | (s[1] << 8) | s[2];
      }
    }
  }
}

void ReferenceText(std::vector<uint32_t>& px, int w, int h, const std::string& text, int x0, int y0) {
  int pen = x0;
  for (unsigned char c : text) {
    if (c < 32 || c > 127) continue;
    for (int row = 0; row < 16; ++row) {
      for (int col = 0; col < 8; ++col) {
        int cx = pen + col, cy = y0 + row;
        if ((kFontGlyphs[c - 32][row] >> (7 - col) & 1) && cx >= 0 && cx < w && cy >= 0 && cy < h) {
          px[static_cast<size_t>(cy) * w + cx] = 0xFFFFFFFFu;
        }
      }
    }
    pen += 8;
  }
}

void ReferenceLine(std::vector<uint32_t>& px, int w, int h, int x1, int y1, int x2, int y2) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, err = dx + dy;
  for (;;) {
    if (x1 >= 0 && x1 < w && y1 >= 0 && y1 < h) px[static_cast<size_t>(y1) * w + x1] = 0xFFFFFFFFu;
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x1 += sx;
    if (e2 <= dx) err += dx, y1 += sy;
  }
}

std::vector<uint32_t> Composite(const std::vector<std::string>& draws, int w, int h) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0xFF000000u);
  for (const std::string& line : draws) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind == "clear") {
      std::fill(px.begin(), px.end(), 0xFF000000u);
    } else if (kind == "image") {
      std::string path;
      int x, y;
      in >> path >> x >> y;
      if (path != "none") ReferenceImage(px, w, h, path, x, y);
    } else if (kind == "text") {
      int x, y;
      in >> x >> y;
      size_t open = line.find('"');
      ReferenceText(px, w, h, line.substr(open + 1, line.size() - open - 2), x, y);
    } else if (kind == "line") {
      int a, b, c, d;
      in >> a >> b >> c >> d;
      ReferenceLine(px, w, h, a, b, c, d);
    }
  }
  return px;
}

struct Scene {
  const char* name;
  Edition edition;
  const char* script;
};

// Each scene ends on the frame it shows; the frame is drawn from a clear, so its draw log is
// the whole picture.
const Scene kScenes[] = {
    // New, hex A chosen, the mouse on a chit of strip A: stacks, icons, badges, frames, the
    // line, the strip and the unit information.
    {"hotseat_new_hover", Edition::Hotseat,
     "key enter\nframes 1\nmove 406 750\ndown left\nframes 1\nup left\nframes 1\n"
     "move 40 640\ndown left\nframes 1\nup left\nframes 1\n"
     "move 700 120\ndown right\nframes 1\nup right\nframes 1\nmove 29 700\nframes 2\n"},
    // The solo edition in the movement phase holding a chit: lamps, the corner, the holding
    // message and the cursor box over the strips.
    {"solo_holding_chit", Edition::Solo,
     "key enter\nframes 1\nmove 406 750\ndown left\nframes 1\nup left\nframes 1\n"
     "move 40 640\ndown left\nframes 1\nup left\nframes 1\n"
     "move 244 750\ndown left\nframes 1\nup left\nframes 1\n"
     "move 83 700\ndown right\nframes 1\nup right\nframes 1\nmove 300 720\nframes 2\n"},
};

class GoldenFrames : public ::testing::TestWithParam<Scene> {};

TEST_P(GoldenFrames, CanvasEqualsTheReferenceAndTheGolden) {
  const Scene& scene = GetParam();
  ASSERT_EQ(chdir(test::BinDir().c_str()), 0);
  // First run: how many frames the script shows. Second: capture the last one.
  ReplayRun probe(scene.edition, test::Script(scene.script));
  probe.Run();
  long long last = probe.game().platform.frames();
  ReplayRun run(scene.edition, test::Script(scene.script));
  run.CaptureDraws(last);
  run.CapturePixels(last);
  run.Run();
  const auto& shot = run.Pixels(last);
  ASSERT_EQ(shot.width, 1024);
  ASSERT_EQ(run.Draws(last).front(), "clear");

  std::vector<uint32_t> expected = Composite(run.Draws(last), shot.width, shot.height);
  size_t differing = 0;
  for (size_t i = 0; i < expected.size(); ++i) differing += expected[i] != shot.pixels[i];
  EXPECT_EQ(differing, 0u) << "pixels that differ from the reference compositor";

  std::string golden = std::string(VENNICK_SOURCE_DIR) + "/tests/golden/" + scene.name + ".png";
  if (std::getenv("VENNICK_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(WritePng(golden, shot.width, shot.height, shot.pixels.data(), false));
  }
  RgbaImage stored;
  ASSERT_TRUE(ReadPng(golden, stored)) << golden << " (set VENNICK_UPDATE_GOLDEN=1 to write it)";
  ASSERT_EQ(stored.width, shot.width);
  ASSERT_EQ(stored.height, shot.height);
  differing = 0;
  for (size_t i = 0; i < shot.pixels.size(); ++i) {
    const uint8_t* s = &stored.rgba[i * 4];
    uint32_t p = 0xFF000000u | (s[0] << 16) | (s[1] << 8) | s[2];
    differing += p != shot.pixels[i];
  }
  EXPECT_EQ(differing, 0u) << "pixels that differ from " << golden;
}

INSTANTIATE_TEST_SUITE_P(Scenes, GoldenFrames, ::testing::ValuesIn(kScenes),
                         test::CaseName());

}  // namespace
}  // namespace vennick
