// The platform layer: the generator, text files, the canvas and the input script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/canvas.h"
#include "platform/file_stream.h"
#include "platform/generator.h"
#include "platform/input_state.h"
#include "platform/process.h"
#include "platform/scripted_platform.h"
#include "platform/text.h"
#include "test_support.h"

namespace vennick {
namespace {

// States and fractions worked out by hand from 48271 * s mod (2^31 - 1), starting at 4660.
TEST(Generator, FirstDrawsFollowTheFormula) {
  EXPECT_EQ(Generator::Step(4660), 224942860);
  EXPECT_EQ(Generator::Step(224942860), 539475828);
  Generator g;
  EXPECT_DOUBLE_EQ(g.NextFraction(), 0.4189887270692887);
  EXPECT_EQ(g.state(), 539475828);
  EXPECT_DOUBLE_EQ(g.NextFraction(), 0.21256311710331344);
  EXPECT_DOUBLE_EQ(g.NextFraction(), 0.694284713397524);
  EXPECT_EQ(g.state(), 2049422479);
}

TEST(Generator, RandomIntTakesBoundsInEitherOrderAndCountsEveryDraw) {
  Generator g;
  EXPECT_EQ(g.RandomInt(1, 20), 9);
  EXPECT_EQ(g.RandomInt(20, 1), 5);
  EXPECT_EQ(g.RandomInt(0, 0), 0);  // still advances the state
  EXPECT_EQ(g.RandomInt(1, 1000), 150);
  EXPECT_EQ(g.RandomInt(-5, 5), 1);
  EXPECT_EQ(g.state(), 1649319252);
  EXPECT_EQ(g.draws(), 5);
}

TEST(Text, DecimalJoinAndSubstring) {
  EXPECT_EQ(IntToString(-42), "-42");
  EXPECT_EQ(IntToString(0), "0");
  EXPECT_EQ(ConcatStrings("Unit ID ", IntToString(105)), "Unit ID 105");
  EXPECT_EQ(MidString("031021011", 3, 2), "10");
  EXPECT_EQ(MidString("0310", 4, 5), "0");
  EXPECT_EQ(MidString("0310", 9, 1), "");
  EXPECT_EQ(CompareStrings("1", "1"), 0);
  EXPECT_EQ(CompareStrings("0", "1"), -1);
}

// What would end a program with an abort and no word of why ends it with exit code 1 and one
// line on stderr; a body that ends by itself keeps its exit code.
struct MainCase {
  const char* name;
  int (*body)();
  int exitCode;
  std::string told;
};

const MainCase kMainCases[] = {
    {"EndsByItself", [] { return 3; }, 3, ""},
    {"OutOfMemory", []() -> int { throw std::bad_alloc(); }, 1, "vennick: cannot go on: not enough memory\n"},
    {"AnyOtherException", []() -> int { throw std::length_error("vector::reserve"); }, 1,
     "vennick: cannot go on: vector::reserve\n"},
};

void PrintTo(const MainCase& c, std::ostream* os) { *os << c.name; }

class ProgramMain : public ::testing::TestWithParam<MainCase> {};

TEST_P(ProgramMain, EndsWithAnExitCodeAndSaysWhy) {
  test::StderrCatcher err;
  EXPECT_EQ(RunMain("vennick", GetParam().body), GetParam().exitCode);
  EXPECT_EQ(err.Take(), GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(Bodies, ProgramMain, ::testing::ValuesIn(kMainCases), test::CaseName());

class FileStreamTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) { test::WriteBytes(dir_ + "/" + name, bytes); }
  test::WorkFolder folder_;
  std::string dir_ = folder_.Path("files");
};

TEST_F(FileStreamTest, ReadsLinesByLfOrZeroDroppingEveryCr) {
  Write("in.txt", std::string("ab\r\ncd\0e\rf\nlast", 16));
  FileStream f;
  ASSERT_TRUE(f.OpenRead(dir_ + "\\in.txt"));  // a backslash stands for a slash
  std::vector<std::string> lines;
  do {
    lines.push_back(f.ReadLine());
  } while (!f.AtEnd());
  EXPECT_EQ(lines, (std::vector<std::string>{"ab", "cd", "ef", "last"}));
}

TEST_F(FileStreamTest, WritesCrLfAndLittleEndianIntegers) {
  FileStream f;
  ASSERT_TRUE(f.OpenWrite(dir_ + "/out.dat"));
  f.WriteLine("171081850");
  f.WriteInt(-2);
  f.WriteInt(0x01020304);
  ASSERT_TRUE(f.Close());
  std::ifstream in(dir_ + "/out.dat", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, std::string("171081850\r\n\xFE\xFF\xFF\xFF\x04\x03\x02\x01", 19));

  FileStream r;
  ASSERT_TRUE(r.OpenRead(dir_ + "/out.dat"));
  r.ReadLine();
  int32_t a = 0, b = 0, c = 0;
  EXPECT_TRUE(r.ReadInt(a));
  EXPECT_TRUE(r.ReadInt(b));
  EXPECT_FALSE(r.ReadInt(c));
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, 0x01020304);
}

// Reading under a limit on a file that holds more, or that grows once opened: what comes is
// what the limit lets through, and PastLimit tells whether the file went on.
struct LimitCase {
  const char* name;
  std::string bytes;   // the file when it is opened
  std::string grown;   // added to it after the open (and the size's check)
  int64_t limit;
  std::vector<std::string> lines;
  bool past;
};

const LimitCase kLimitCases[] = {
    {"ShorterThanTheLimit", "ab\ncd", "", 6, {"ab", "cd"}, false},
    {"AsLongAsTheLimit", "ab\ncd", "", 5, {"ab", "cd"}, false},
    {"OneByteLonger", "ab\ncd", "", 4, {"ab", "c"}, true},
    {"OnlyALineEndMore", "ab\ncd\n", "", 5, {"ab", "cd"}, true},
    {"OneLongLine", std::string(100, 'x'), "", 10, {std::string(10, 'x')}, true},
    {"GrowsPastTheLimit", "ab\n", std::string(100, 'y'), 10, {"ab", std::string(7, 'y')}, true},
    {"GrowsUpToTheLimit", "ab\n", "cd", 10, {"ab", "cd"}, false},
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class FileStreamLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FileStreamLimit, ReadsNoFurtherThanTheLimit) {
  const LimitCase& c = GetParam();
  test::WorkFolder folder;
  test::WriteBytes("files/in.txt", c.bytes);
  FileStream f;
  ASSERT_TRUE(f.OpenRead("files/in.txt"));
  f.LimitReading(c.limit);
  std::ofstream("files/in.txt", std::ios::binary | std::ios::app) << c.grown;

  std::vector<std::string> lines;
  do {
    lines.push_back(f.ReadLine());
  } while (!f.AtEnd());

  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(f.PastLimit(), c.past);
  EXPECT_EQ(f.PastLimit(), c.past);  // asking again reads nothing away
}

INSTANTIATE_TEST_SUITE_P(Files, FileStreamLimit, ::testing::ValuesIn(kLimitCases), test::CaseName());

TEST_F(FileStreamTest, IntegersStopAtTheLimitToo) {
  Write("in.dat", std::string("\x01\0\0\0\x02\0\0\0", 8));
  FileStream f;
  ASSERT_TRUE(f.OpenRead(dir_ + "/in.dat"));
  f.LimitReading(6);
  int32_t a = 0, b = 0;
  EXPECT_TRUE(f.ReadInt(a));
  EXPECT_FALSE(f.ReadInt(b));
  EXPECT_EQ(a, 1);
  EXPECT_TRUE(f.PastLimit());
}

TEST_F(FileStreamTest, MissingFileOrFolderDoesNotOpen) {
  FileStream f;
  EXPECT_FALSE(f.OpenRead(dir_ + "/none.txt"));
  EXPECT_FALSE(f.OpenRead(dir_));  // a folder is no file
  EXPECT_TRUE(f.AtEnd());
  EXPECT_EQ(f.ReadLine(), "");
}

RgbaImage MakeImage(int w, int h, bool alpha, std::vector<uint32_t> rgba) {
  RgbaImage img;
  img.width = w;
  img.height = h;
  img.hasAlpha = alpha;
  for (uint32_t p : rgba) {
    img.rgba.push_back(static_cast<uint8_t>(p >> 24));
    img.rgba.push_back(static_cast<uint8_t>(p >> 16));
    img.rgba.push_back(static_cast<uint8_t>(p >> 8));
    img.rgba.push_back(static_cast<uint8_t>(p));
  }
  return img;
}

TEST(Canvas, MasksByAlphaOrByExactBlackAndClipsAtTheEdges) {
  // Alpha picture: 127 is left out, 128 kept. Picture without alpha: exact black left out.
  Picture withAlpha = Picture::FromImage(MakeImage(2, 1, true, {0x11223380, 0x4455667F}), "a.png");
  Picture noAlpha = Picture::FromImage(MakeImage(3, 1, false, {0x000000FF, 0x010000FF, 0x000001FF}), "b.png");
  Canvas c;
  c.Resize(4, 2);
  c.Clear();
  c.DrawPicture(1, &withAlpha, 0, 0);
  c.DrawPicture(2, &noAlpha, 2, 1);  // its third pixel falls off the canvas
  c.DrawPicture(0, nullptr, 0, 0);   // handle 0 draws nothing
  const uint32_t* px = c.Pixels();
  EXPECT_EQ(px[0], 0xFF112233u);
  EXPECT_EQ(px[1], 0xFF000000u);
  EXPECT_EQ(px[4 + 2], 0xFF000000u);
  EXPECT_EQ(px[4 + 3], 0xFF010000u);
  EXPECT_FALSE(withAlpha.opaque);
}

TEST(Canvas, TextIsWhiteEightPixelsAPieceAndSkipsOtherCharacters) {
  Canvas a, b;
  a.Resize(40, 16);
  b.Resize(40, 16);
  a.DrawText("A\x01" "B", 0, 0);  // the control character is skipped, not drawn
  b.DrawText("AB", 0, 0);
  const uint32_t* pa = a.Pixels();
  const uint32_t* pb = b.Pixels();
  EXPECT_TRUE(std::equal(pa, pa + 40 * 16, pb));
  int white = 0;
  for (int i = 0; i < 40 * 16; ++i) white += pa[i] == 0xFFFFFFFFu;
  EXPECT_GT(white, 20);
  for (int y = 0; y < 16; ++y) EXPECT_EQ(pa[y * 40 + 20], 0xFF000000u);  // nothing past 16 px
}

TEST(Canvas, LineIncludesItsEndPixelAndAPointIsOnePixel) {
  Canvas c;
  c.Resize(10, 10);
  c.DrawLine(1, 1, 4, 3);
  c.DrawLine(8, 8, 8, 8);
  c.DrawLine(-5, 0, 20, 0);  // clipped, no crash
  const uint32_t* px = c.Pixels();
  EXPECT_EQ(px[1 * 10 + 1], 0xFFFFFFFFu);
  EXPECT_EQ(px[3 * 10 + 4], 0xFFFFFFFFu);
  EXPECT_EQ(px[8 * 10 + 8], 0xFFFFFFFFu);
  EXPECT_EQ(px[8 * 10 + 9], 0xFF000000u);
  EXPECT_EQ(px[9], 0xFFFFFFFFu);
}

TEST(Canvas, LazyDrawingGivesTheSamePixelsAsEager) {
  Picture cover = Picture::FromImage(MakeImage(4, 4, false, std::vector<uint32_t>(16, 0x336699FF)), "c.png");
  Picture dot = Picture::FromImage(MakeImage(1, 1, true, {0xFF0000FF}), "d.png");
  Canvas eager, lazy;
  eager.Resize(4, 4);
  lazy.Resize(4, 4);
  lazy.SetLazy(true);
  for (Canvas* c : {&eager, &lazy}) {
    c->DrawPicture(2, &dot, 0, 0);
    c->DrawPicture(1, &cover, 0, 0);  // covers everything before it
    c->DrawText("x", -3, -5);
    c->DrawPicture(2, &dot, 3, 3);
    c->DrawLine(0, 3, 3, 0);
  }
  EXPECT_TRUE(std::equal(eager.Pixels(), eager.Pixels() + 16, lazy.Pixels()));
}

// A lazy canvas does not draw again the calls it drew last, and keeps its version: drawn over
// what they left, they would leave it as it is. Any other calls are drawn and move the version,
// also a repeat of a frame that something was drawn over since.
TEST(Canvas, RepeatedFrameIsNotDrawnAgain) {
  Canvas c;
  c.Resize(16, 16);
  c.SetLazy(true);
  auto frame = [&](const char* text, bool clear = true) {
    if (clear) c.Clear();
    c.DrawText(text, 0, 0);
    const uint32_t* p = c.Pixels();
    return std::vector<uint32_t>(p, p + 16 * 16);
  };
  std::vector<uint32_t> a = frame("a");
  uint64_t version = c.version();
  EXPECT_EQ(frame("a"), a);
  EXPECT_EQ(c.version(), version);

  std::vector<uint32_t> b = frame("b");
  EXPECT_NE(b, a);
  EXPECT_NE(c.version(), version);

  frame("a");
  version = c.version();
  std::vector<uint32_t> over = frame("_", false);  // drawn over the last frame, without a clear
  EXPECT_NE(over, a);
  EXPECT_NE(c.version(), version);
  version = c.version();
  EXPECT_EQ(frame("_", false), over);
  EXPECT_EQ(c.version(), version);
  EXPECT_EQ(frame("a"), a);
}

TEST(InputScript, ParsesCommandsAndStampsTime) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(InputScript::Parse("# a click\nmove 10 20\n\ndown left\nframes 2\nup left  # late\nms 5\nkey 65\nkey s\n", s, error)) << error;
  ASSERT_EQ(s.events.size(), 5u);
  EXPECT_EQ(s.events[1].stamp, 0);
  EXPECT_EQ(s.events[2].stamp, 2000);
  EXPECT_EQ(s.events[3].stamp, 2300);
  EXPECT_EQ(s.events[3].a, 65);
  EXPECT_EQ(s.events[4].a, KEY_S);
  EXPECT_EQ(s.lastTime, 2300);
}

TEST(InputScript, RejectsMalformedLinesNamingThem) {
  for (const char* bad : {"move 1", "down middle", "key enter now", "frames -1", "jump 3", "key 999"}) {
    InputScript s;
    std::string error;
    EXPECT_FALSE(InputScript::Parse(std::string("frames 1\n") + bad, s, error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

// A script may span at most InputScript::kMaxFrames frames; the line that passes the bound is
// named, whatever mix of frames and ms brings it there.
TEST(InputScript, RefusesTheLineThatRunsPastTheLongestScript) {
  struct Case {
    std::string text;
    int refusedLine;  // 0: accepted
  };
  std::string seventeenMs;
  for (int i = 0; i < 17; ++i) seventeenMs += "ms 1000000000\n";  // 16 of them fit
  const Case cases[] = {
      {"frames 1000000000\n", 0},
      {"frames 999999999\nms 16\n", 0},
      {"frames 999999999\nms 17\n", 2},
      {"frames 1000000000\n# then\nframes 1\n", 3},
      {seventeenMs, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    InputScript s;
    std::string error;
    bool parsed = InputScript::Parse(c.text, s, error);
    if (c.refusedLine == 0) {
      EXPECT_TRUE(parsed) << error;
      EXPECT_LE(s.lastTime, InputScript::kMaxFrames * ScriptedPlatform::kUnitsPerFrame);
    } else {
      EXPECT_FALSE(parsed);
      EXPECT_EQ(error, "script line " + std::to_string(c.refusedLine) +
                           ": the script runs past 1000000000 frames, the most a script may span");
    }
  }
}

TEST(ParseNumber, TakesDigitsOnlyWithinTheBounds) {
  const std::pair<const char*, long long> good[] = {{"5", 5}, {"007", 7}, {"-3", -3}, {"1000", 1000}};
  for (const auto& [word, value] : good) {
    long long n = 0;
    EXPECT_TRUE(ParseNumber(word, -10, 1000, n)) << word;
    EXPECT_EQ(n, value) << word;
  }
  for (const char* word : {"", "5abc", "+5", " 5", "5 ", "0x10", "1e3", "-", "1001", "-11",
                           "99999999999999999999999"}) {
    long long n = 42;
    EXPECT_FALSE(ParseNumber(word, -10, 1000, n)) << word;
    EXPECT_EQ(n, 42) << word;
  }
}

TEST(InputState, HoldsTheTwoButtonsAndCountsKeysIgnoringOtherCodes) {
  InputState in;
  for (int bad : {-1, 0, 3, kMouseButtonCount + 5}) {
    in.Press(bad);
    EXPECT_EQ(in.Held(bad), 0) << bad;
  }
  in.Press(MOUSE_RIGHT);
  EXPECT_EQ(in.Held(MOUSE_LEFT), 0);
  EXPECT_EQ(in.Held(MOUSE_RIGHT), 1);
  for (int bad : {-1, kKeyCodeCount, 100000}) {
    in.CountKeyPress(bad);
    EXPECT_EQ(in.TakeKeyPresses(bad), 0) << bad;
  }
  in.CountKeyPress(0);
  in.CountKeyPress(kKeyCodeCount - 1);
  in.CountKeyPress(kKeyCodeCount - 1);
  EXPECT_EQ(in.TakeKeyPresses(0), 1);
  EXPECT_EQ(in.TakeKeyPresses(kKeyCodeCount - 1), 2);
  in.CountKeyPress(KEY_S);
  in.ForgetKeys();
  in.ForgetButtons();
  EXPECT_EQ(in.TakeKeyPresses(KEY_S), 0);
  EXPECT_EQ(in.Held(MOUSE_RIGHT), 0);
}

TEST(ScriptedPlatform, QueriesApplyDueEventsAndAdvanceTheClock) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(InputScript::Parse("move 5 6\ndown left\nframes 1\nup left\nkey space\nkey space\n", s, error));
  ScriptedPlatform p(s);
  p.SetGraphicsMode(1024, 768, 32, 60, 0);
  EXPECT_EQ(p.MouseDown(MOUSE_LEFT), 1);
  EXPECT_EQ(p.clock(), 1);
  EXPECT_EQ(p.MouseX(), 5);
  EXPECT_EQ(p.KeyPressCount(KEY_SPACE), 0);  // not due yet
  // A wait for the release spins until the clock reaches the release's stamp.
  int queries = 0;
  while (p.MouseDown(MOUSE_LEFT) == 1) ++queries;
  EXPECT_EQ(p.clock(), 1001);
  EXPECT_EQ(queries, 997);
  EXPECT_EQ(p.KeyPressCount(KEY_SPACE), 2);
  EXPECT_EQ(p.KeyPressCount(KEY_SPACE), 0);  // the query resets the count
}

TEST(ScriptedPlatform, ClearMouseStateForgetsAHeldButtonUntilPressedAnew) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(InputScript::Parse("down right\nframes 1\nup right\ndown right\nframes 1\n", s, error));
  ScriptedPlatform p(s);
  EXPECT_EQ(p.MouseDown(MOUSE_RIGHT), 1);
  p.ClearMouseState();
  EXPECT_EQ(p.MouseDown(MOUSE_RIGHT), 0);
  while (p.clock() < 1000) p.MouseX();
  EXPECT_EQ(p.MouseDown(MOUSE_RIGHT), 1);
}

TEST(ScriptedPlatform, PositionsAreClampedToTheWindowLikeAPointer) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(InputScript::Parse("move 5000 -3\n", s, error));
  ScriptedPlatform p(s);
  p.SetGraphicsMode(800, 600, 0, 60, 0);
  EXPECT_EQ(p.MouseX(), 799);
  EXPECT_EQ(p.MouseY(), 0);
}

TEST(ScriptedPlatform, RunEndsAtTheFirstFlipAfterTheScriptIsPlayedOut) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(InputScript::Parse("frames 2\n", s, error));
  ScriptedPlatform p(s, 100);
  int shown = 0;
  try {
    for (;;) {
      p.MouseX();
      p.FlipBuffers(-1);
      ++shown;
    }
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  EXPECT_EQ(p.frames(), 3);
  EXPECT_EQ(shown, 2);

  ScriptedPlatform limited(s, 2);
  limited.FlipBuffers(-1);
  try {
    limited.FlipBuffers(-1);
    ADD_FAILURE() << "the frame limit did not end the run";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 3);
  }
}

// A wait for a release shows no frame, yet the frames it spends on the clock count against the
// limit: the run stops once the clock leaves the last frame allowed, and a release due within
// the limit still ends the wait.
TEST(ScriptedPlatform, AWaitThatShowsNoFrameStopsAtTheFrameLimit) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(InputScript::Parse("down left\nframes 5\nup left\nframes 1\n", s, error));
  struct Case {
    long long limit;
    int exitCode;  // -1: the wait ended
    int64_t clock;
  };
  for (const Case& c : {Case{5, 3, 5000}, Case{6, -1, 5001}}) {
    SCOPED_TRACE(c.limit);
    ScriptedPlatform p(s, c.limit);
    int exitCode = -1;
    try {
      while (p.MouseDown(MOUSE_LEFT) == 1) {
      }
    } catch (const ProgramEnd& end) {
      exitCode = end.exitCode;
    }
    EXPECT_EQ(exitCode, c.exitCode);
    EXPECT_EQ(p.LimitReached(), c.exitCode == 3);
    EXPECT_EQ(p.clock(), c.clock);
    EXPECT_EQ(p.frames(), 0);
  }
}

}  // namespace
}  // namespace vennick
