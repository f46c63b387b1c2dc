// Measures the game's costs against baselines taken in the same run: frame composition, start-up,
// a whole computer turn, memory over a long hotseat game, and presentation through SDL.
// Run it through ./bench.sh, which builds optimised and provides a display.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "flow/flow.h"
#include "opponent/opponent.h"
#include "platform/file_stream.h"
#include "platform/png_io.h"
#include "platform/scripted_platform.h"
#include "platform/sdl_platform.h"
#include "replay/replay.h"
#include "screen/screen.h"

namespace vennick {
namespace {

using Clock = std::chrono::steady_clock;

// Wall-clock milliseconds of one call of `work`, measured on the steady clock.
double MillisOf(const std::function<void()>& work) {
  auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy and returns the element at size / 2. Every caller passes an odd count, so this is
// the true middle. The vector must not be empty.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double MedianOf(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(MillisOf(work));
  return Median(times);
}

// Prints one line. The ratio is value / baseline, or 0 when the baseline is not positive. The goal
// text and whether it was met come from the caller.
void Report(const char* name, double value, const char* unit, double baseline, const char* baselineName,
            const char* goal, bool met) {
  std::printf("%-22s %10.3f %-3s  baseline (%s) %9.3f %-3s  ratio %6.2f  goal %s: %s\n", name, value,
              unit, baselineName, baseline, unit, baseline > 0 ? value / baseline : 0.0, goal,
              met ? "met" : "NOT met");
}

// Set by main before any bench runs; PeakKilobytesOf uses it for the replay program's path and its
// --dir.
std::string binDir;

// A script that does not parse ends the bench with exit code 1, after printing the parser's
// message.
InputScript ScriptOf(const std::string& text) {
  InputScript s;
  std::string error;
  if (!InputScript::Parse(text, s, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  return s;
}

// A busy position: both armies dealt by New, stacks of eight under hex A and hex B, all
// selected, the mouse on a chit of strip A so the unit information shows.
void MakeBusy(Game& g) {
  LoadInterfacePictures(g);
  LoadChitPictures(g);
  WriteStartingUnitRows(g);
  DealRandomSetUp(g);
  // These ids go in the slots of hex A, and the same ids plus 100 in the slots of hex B. The loop
  // below first clears every dealt copy of them, so each stands only in the new stacks.
  const int a[8] = {1, 2, 3, 4, 5, 13, 14, 15};
  for (int c = 1; c <= BOARD_COLS; ++c)
    for (int r = 1; r <= BOARD_ROWS; ++r)
      for (int k = 1; k <= MAX_STACK; ++k) {
        int n = g.board(c, r, k);
        for (int id : a)
          if (n == id || n == id + 100) g.board(c, r, k) = 0;
      }
  for (int k = 1; k <= MAX_STACK; ++k) {
    g.board(g.hexACol, g.hexARow, k) = a[k - 1];
    g.board(g.hexBCol, g.hexBRow, k) = a[k - 1] + 100;
    g.chitSelectedA[k] = 1;
    g.chitSelectedB[k] = 1;
  }
  // A support weapon and a shaken unit in the stacks give the frame more to draw.
  g.unitTable(3, UT_SUPPORT_WEAPON) = SW_HMG;
  g.unitTable(104, UT_SHAKEN) = 1;
  g.phase = PHASE_MOVEMENT;
  g.playerInteracted = 1;
  PackStacks(g);
}

void BenchFrame() {
  // Baseline: copying 1024 x 768 32-bit pixels. The empty asm with a memory clobber keeps the
  // compiler from dropping the copy as unused.
  std::vector<uint32_t> src(1024 * 768, 0x12345678u), dst(1024 * 768);
  double copy = MedianOf(301, [&] {
    std::memcpy(dst.data(), src.data(), src.size() * 4);
    asm volatile("" : : "r"(dst.data()) : "memory");
  });
  // The pointer stays at (29, 700) for as many frames as any bench needs.
  ScriptedPlatform p(ScriptOf("move 29 700\nframes 100000000\n"));
  p.SetGraphicsMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 60, 0);
  p.canvas().SetLazy(true);
  Game g(p, Edition::Hotseat);
  MakeBusy(g);
  auto compose = [&] {
    p.ClearScreen();
    DrawGameScreen(g);
    DrawStackStrips(g);
    // The canvas is lazy, so Pixels() is what forces the pixels to be produced inside the timed
    // work.
    p.canvas().Pixels();
    p.canvas().MarkShown();
  };
  // A lamp that changes from frame to frame, so that every frame is drawn in full.
  double frame = MedianOf(301, [&] {
    ToggleFlag(g.moveButtonLamp);
    compose();
  });
  // Only a warning: the measurement still goes on and is reported.
  if (g.unitInfoShown != 1) std::fprintf(stderr, "(the unit information did not show)\n");
  Report("frame composition", frame, "ms", copy, "memcpy of a frame", "<= 3 x copy", frame <= 3 * copy);
  // The same frame again, as in an idle game: the canvas finds the calls repeated.
  double repeated = MedianOf(301, compose);
  Report("repeated frame", repeated, "ms", frame, "frame composition", "< 0.5 x composition",
         repeated < 0.5 * frame);
}

void BenchStartUp() {
  std::vector<std::string> files;
  // Baseline: decoding every interface picture and both chits of each unit kind, which is the
  // count the report names.
  for (const InterfacePicture& pic : InterfacePictures()) files.push_back(pic.path);
  for (int id : UNIT_KIND_IDS) {
    files.push_back(ChitPicturePath(id));
    files.push_back(ChitPicturePath(id + 100));
  }
  double decode = MedianOf(21, [&] {
    for (const std::string& f : files) {
      RgbaImage img;
      ReadPng(NativePath(f), img);
    }
  });
  double startUp = MedianOf(21, [&] {
    // A whole start-up through ReplayRun, ended by the script's Enter. The goal is an absolute 50
    // ms, not a ratio to the baseline.
    ReplayRun run(Edition::Hotseat, ScriptOf("key enter\n"));
    run.Run();
  });
  Report("start-up", startUp, "ms", decode, "decoding 101 PNGs", "< 50 ms", startUp < 50);
}

struct TurnResult {
  double ms;
  long long frames;
  long long draws;
};

TurnResult ComputerTurn(bool pixels) {
  ScriptedPlatform p(ScriptOf("frames 100000000\n"));  // a script that outlasts the turn
  p.SetGraphicsMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 60, 0);
  // Without pixels the canvas stays lazy; with them, every frame is rendered.
  p.canvas().SetLazy(!pixels);
  Game g(p, Edition::Solo);
  MakeBusy(g);
  g.pauseAfterAction = 0;
  g.phase = PHASE_FIGHT;
  // Frames and random draws are counted as differences across the turn, because MakeBusy and
  // construction use some of their own.
  long long frames0 = p.frames();
  long long draws0 = p.generator().draws();
  double ms = MillisOf([&] { RunComputerTurn(g); });
  return {ms, p.frames() - frames0, p.generator().draws() - draws0};
}

void BenchComputerTurn() {
  std::vector<double> times;
  TurnResult r{};
  for (int i = 0; i < 7; ++i) {
    r = ComputerTurn(false);
    times.push_back(r.ms);
  }
  double turn = Median(times);
  // Baseline: a fresh generator making as many draws as the last measured turn did (r holds the
  // seventh run's counts).
  double drawsOnly = MedianOf(7, [&] {
    Generator gen;
    for (long long i = 0; i < r.draws; ++i) gen.RandomInt(1, 17);
    asm volatile("" : : "r"(gen.state()) : "memory");
  });
  Report("computer turn", turn, "ms", drawsOnly, "its draws alone", "< 100 ms", turn < 100);
  std::printf("%-22s %lld frames, %lld random draws\n", "", r.frames, r.draws);
  std::vector<double> perFrame;
  for (int i = 0; i < 3; ++i) {
    TurnResult withPixels = ComputerTurn(true);
    // Cost of one frame with pixels; it is compared with the unpixelled turn time divided by its
    // frame count.
    perFrame.push_back(withPixels.ms / static_cast<double>(withPixels.frames));
  }
  double each = Median(perFrame);
  Report("turn frame, pixels", each, "ms", turn / static_cast<double>(r.frames), "frame without pixels",
         "< 1 ms", each < 1.0);
}

// Writes the script to a fixed /tmp file, then forks. The child runs vennick-replay on it and
// leaves with 127 if exec fails. wait4 returns the child's peak resident size in ru_maxrss, which
// Linux gives in kilobytes.
long PeakKilobytesOf(const std::string& script) {
  std::string path = "/tmp/vennick-bench-script.txt";
  std::ofstream(path) << script;
  pid_t pid = fork();
  if (pid == 0) {
    std::string replay = binDir + "/vennick-replay";
    execl(replay.c_str(), replay.c_str(), "--edition", "hotseat", "--dir", binDir.c_str(), "--script",
          path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  return usage.ru_maxrss;
}

void BenchMemory() {
  std::string clicks;
  // Same click shape as test::Click: press, one frame, release, one frame.
  auto click = [&](int x, int y) {
    clicks += "move " + std::to_string(x) + " " + std::to_string(y) + "\ndown left\nframes 1\nup left\nframes 1\n";
  };
  clicks = "key enter\nframes 1\n";
  click(406, 750);  // New
  for (int turn = 0; turn < 1000; ++turn) {
    for (int i = 0; i < 4; ++i) click(244, 750);  // Next
    click(298, 750);                              // END
  }
  long small = PeakKilobytesOf("key enter\nframes 9\n");
  long large = PeakKilobytesOf(clicks);
  // Goals in kilobytes: large < 65536 (64 MiB), and large - small < 1024, so the long game may
  // grow at most 1 MiB over the short run.
  Report("peak memory, 1000 END", large / 1024.0, "MiB", small / 1024.0, "10 frames",
         "< 64 MiB, growth < 1 MiB", large < 64 * 1024 && large - small < 1024);
}

void BenchPresentation() {
  // The SDL platform needs an X display; without DISPLAY this bench is skipped rather than
  // failing.
  if (std::getenv("DISPLAY") == nullptr) {
    std::printf("%-22s skipped: no display\n", "presentation");
    return;
  }
  std::vector<uint32_t> src(1024 * 768, 0x12345678u), dst(1024 * 768);
  double copy = MedianOf(301, [&] {
    std::memcpy(dst.data(), src.data(), src.size() * 4);
    asm volatile("" : : "r"(dst.data()) : "memory");
  });
  SdlPlatform p;
  p.SetGraphicsMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 60, 0);
  Game g(p, Edition::Hotseat);
  LoadInterfacePictures(g);
  // A lamp that changes from frame to frame, so that every present uploads a new frame; the
  // frame is drawn before the clock starts.
  std::vector<double> times;
  for (int i = 0; i < 201; ++i) {
    ToggleFlag(g.moveButtonLamp);
    p.ClearScreen();
    DrawGameScreen(g);
    p.canvas().Pixels();
    // Only Present is timed; clearing, drawing and producing the pixels happen before the clock
    // starts.
    times.push_back(MillisOf([&] { p.Present(); }));
  }
  double present = Median(times);
  Report("presentation (SDL)", present, "ms", copy, "memcpy of a frame", "< 4 ms", present < 4.0);
}

}  // namespace
}  // namespace vennick

// BIN_DIR is required. Entering it lets the relative picture paths resolve. Both the usage error
// and a folder that cannot be entered return 2.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vennick-bench BIN_DIR\n");
    return 2;
  }
  vennick::binDir = argv[1];
  if (chdir(argv[1]) != 0) {
    std::fprintf(stderr, "cannot enter %s\n", argv[1]);
    return 2;
  }
  vennick::BenchFrame();
  vennick::BenchStartUp();
  vennick::BenchComputerTurn();
  vennick::BenchMemory();
  vennick::BenchPresentation();
  return 0;
}
