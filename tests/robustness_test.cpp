// Bad input and long play: the game starts, plays and ends on Escape whatever lies beside it,
// loses no earlier file, and keeps its map sound through long runs of random input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "opponent/opponent.h"
#include "platform/png_io.h"
#include "test_support.h"

namespace vennick {
namespace {

using test::Click;

const std::string kNew = Click(406, 750);
const std::string kNext = Click(244, 750);

// A game folder that plays scripts as the program's own folder.
class GameFolder : public test::GameFolder {
 public:
  using test::GameFolder::GameFolder;
  static void Run(const std::string& command) {
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
  }
  // Plays the script in this folder (as the program's own folder) and returns the exit code.
  int Play(Edition edition, const std::string& script, std::unique_ptr<ReplayRun>* keep = nullptr) {
    Enter();
    auto run = std::make_unique<ReplayRun>(edition, test::Script(script), 200000);
    int code = run->Run();
    if (keep != nullptr) *keep = std::move(run);
    return code;
  }
};

// A short game of every kind of input, ending on Escape.
std::string ShortGame() {
  return "key enter\nframes 2\n" + kNew + Click(212, 193) + Click(270, 300, "right") + kNext +
         Click(28, 750) + Click(29, 700) + Click(29, 700, "right") + Click(83, 700) + "key s\nframes 2\n" +
         kNext + kNext + Click(136, 750) + kNext + Click(190, 750) + "key escape\nframes 5\n";
}

// What the game tells of a picture it cannot load.
std::string CannotLoad(const std::string& picture, const std::string& why) {
  return "vennick: cannot load the picture " + picture + ": " + why + "\n";
}

// Every interface picture under fx/, in load order, missing.
std::string EveryFxPictureMissing() {
  std::string told;
  for (const InterfacePicture& picture : InterfacePictures()) {
    std::string path = picture.path;  // ".\fx\lmg.png"
    for (char& c : path) c = c == '\\' ? '/' : c;
    if (path.rfind("./fx/", 0) == 0) told += CannotLoad(path.substr(2), "missing");
  }
  return told;
}

struct BadFolder {
  const char* name;
  void (*prepare)(GameFolder& f);
  std::string told;  // all that the game prints on stderr, in each edition
};

const BadFolder kBadFolders[] = {
    {"NoPictureFolder", [](GameFolder& f) { GameFolder::Run("rm -rf '" + f.Path("fx") + "'"); },
     EveryFxPictureMissing()},
    {"TruncatedPicture",
     [](GameFolder& f) {
       std::string bytes = f.Read("fx/select.png");
       f.Write("fx/select.png", bytes.substr(0, bytes.size() / 2));
       f.Write("files/bakboard.png", f.Read("files/bakboard.png").substr(0, 40));
     },
     CannotLoad("files/bakboard.png", "damaged (the file ends early)") +
         CannotLoad("fx/select.png", "damaged (the file ends early)")},
    {"PictureOfTheWrongSize",
     [](GameFolder& f) {
       f.Write("files/bakboard.png", f.Read("fx/box.png"));  // 54 x 54 where 1024 x 768 belongs
       f.Write("fx/box.png", f.Read("files/bakboard.png"));
     },
     ""},
    {"TextFileNamedPng", [](GameFolder& f) { f.Write("fx/dash.png", "not a picture at all\n"); },
     CannotLoad("fx/dash.png", "not a PNG file")},
    {"PicturesTooLargeOrAFolderOrGone",
     [](GameFolder& f) {
       std::vector<uint32_t> row(4097, 0xFF808080u);
       WritePng(f.Path("fx/used.png"), 4097, 1, row.data(), false);
       WritePng(f.Path("files/sq185.png"), 1, 4097, row.data(), false);
       GameFolder::Run("rm '" + f.Path("fx/box.png") + "' && mkdir '" + f.Path("fx/box.png") + "'");
       GameFolder::Run("rm '" + f.Path("files/sq101.png") + "'");
     },
     CannotLoad("fx/used.png", "too large (4097 x 1 pixels; no side may pass 4096)") +
         CannotLoad("fx/box.png", "not a file") + CannotLoad("files/sq101.png", "missing") +
         CannotLoad("files/sq185.png", "too large (1 x 4097 pixels; no side may pass 4096)")},
    // A starting position that is there but cannot be read is named; none at all (every other
    // case here) is the usual start and says nothing.
    {"ScenarioIsAFolder", [](GameFolder& f) { std::filesystem::create_directory(f.Path("files/scenario.txt")); },
     "vennick: cannot read files/scenario.txt: Is a directory\n"},
    {"ScenarioIsAFifo",
     [](GameFolder& f) {
       if (mkfifo(f.Path("files/scenario.txt").c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo";
     },
     "vennick: cannot read files/scenario.txt: not a regular file\n"},
    // The kernel's file of the game's memory is a regular file whose first read fails.
    {"ScenarioReadFails",
     [](GameFolder& f) { std::filesystem::create_symlink("/proc/self/mem", f.Path("files/scenario.txt")); },
     "vennick: cannot read files/scenario.txt: Input/output error\n"},
    {"ScenarioOfRandomBytes",
     [](GameFolder& f) {
       std::mt19937 rng(7);
       std::string bytes;
       for (int i = 0; i < 100000; ++i) bytes.push_back(static_cast<char>(rng()));
       f.Write("files/scenario.txt", bytes);
     },
     ""},
    {"ScenarioOfOneLineAsLongAsTheLimit",
     [](GameFolder& f) { f.Write("files/scenario.txt", std::string(1 << 20, '1')); }, ""},
    // A file over 1 MiB is refused before it is read, and named.
    {"ScenarioOfOneHugeLine", [](GameFolder& f) { f.Write("files/scenario.txt", std::string(5000000, '1')); },
     "vennick: cannot read files/scenario.txt: larger than 1 MiB (5000000 bytes)\n"},
    {"ScenarioOfAMillionLines",
     [](GameFolder& f) {
       std::string lines;
       for (int i = 0; i < 1000000; ++i) lines += i % 2 ? "171081850\n" : "\n";
       f.Write("files/scenario.txt", lines);
     },
     "vennick: cannot read files/scenario.txt: larger than 1 MiB (5500000 bytes)\n"},
};

void PrintTo(const BadFolder& c, std::ostream* os) { *os << c.name; }

class BadInput : public ::testing::TestWithParam<BadFolder> {};

// The game goes on without what it cannot use, and names every picture it could not load.
TEST_P(BadInput, TheGameStartsPlaysAndEndsOnEscape) {
  for (Edition edition : {Edition::Hotseat, Edition::Solo}) {
    GameFolder folder;
    GetParam().prepare(folder);
    std::unique_ptr<ReplayRun> run;
    test::StderrCatcher err;
    EXPECT_EQ(folder.Play(edition, ShortGame(), &run), 0);
    EXPECT_EQ(err.Take(), GetParam().told);
    EXPECT_GT(run->game().platform.frames(), 10);
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, BadInput, ::testing::ValuesIn(kBadFolders),
                         test::CaseName());

// A valid picture of the largest size takes 64 MB decoded. Where the memory cannot hold it, the
// real program leaves it out, names it, and plays on with every other picture. The limit on
// the address space is found for this machine: the least (to 4 MiB) under which the game
// plays the same script cleanly with its own pictures, plus 8 MiB, well short of 64 MB more.
TEST(BadInput, APictureTooBigForTheMemoryIsLeftOutAndTheGamePlaysOn) {
  if (test::kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer's reserved address space leaves no room for ulimit -v";
  GameFolder folder;
  folder.Write("script.txt", ShortGame());
  auto play = [&folder](long long kib) {
    return test::RunShell("ulimit -v " + std::to_string(kib) + " && exec " +
                          test::Replay("--edition hotseat --dir " + test::ShellWord(folder.Path("")) +
                                       " --script " + test::ShellWord(folder.Path("script.txt"))));
  };
  long long fails = 0, plays = 4 * 1024 * 1024;  // in KiB
  test::ProgramResult widest = play(plays);
  ASSERT_EQ(widest.exitCode, 0) << widest.err;
  ASSERT_EQ(widest.err, "");
  while (plays - fails > 4 * 1024) {
    long long middle = (fails + plays) / 2;
    test::ProgramResult run = play(middle);
    (run.exitCode == 0 && run.err.empty() ? plays : fails) = middle;
  }
  std::vector<uint32_t> pixels(4096u * 4096u, 0xFF2E5A1Cu);
  ASSERT_TRUE(WritePng(folder.Path("files/bakboard.png"), 4096, 4096, pixels.data(), false));
  pixels = {};

  test::ProgramResult run = play(plays + 8 * 1024);

  EXPECT_EQ(run.exitCode, 0) << "under ulimit -v " << plays + 8 * 1024;
  EXPECT_EQ(run.err, CannotLoad("files/bakboard.png", "not enough memory"));
}

TEST(BadInput, ThreeByteSaveFileChangesNoUnit) {
  GameFolder folder;
  folder.Write("save.dat", "abc");
  test::TestGame t;
  IntTable2 before = t.game.unitTable;
  LoadUnitDatabase(t.game);
  for (int n = 0; n < UNIT_ROWS; ++n) {
    for (int c = 0; c <= UT_SUPPORT_WEAPON; ++c) ASSERT_EQ(t.game.unitTable(n, c), before(n, c));
  }
}

// The headless runner turns into pixels only the frames asked for; drawing every frame must
// not change a single state word or draw.
TEST(Replay, PixelsForEveryFrameChangeNothingElse) {
  std::string script = "key enter\nframes 1\n" + kNew + kNext + kNext + kNext + kNext + Click(298, 750);
  // The computer's turn shows thousands of frames; a Space in each answers its pauses.
  for (int i = 0; i < 6000; ++i) script += "key space\nframes 1\n";
  std::string states[2];
  long long frames[2] = {0, 0};
  std::vector<std::pair<int, int>> draws[2];
  for (int eager = 0; eager < 2; ++eager) {
    ASSERT_EQ(chdir(test::BinDir().c_str()), 0);
    ReplayRun run(Edition::Solo, test::Script(script));
    run.LogRandom();
    if (eager == 1) run.RenderEveryFrame();
    run.Run();
    frames[eager] = run.game().platform.frames();
    states[eager] = StateJson(run.game());
    for (const auto& call : run.randomLog()) draws[eager].push_back({call.lo * 1000 + call.hi, call.result});
  }
  EXPECT_EQ(states[0], states[1]);
  EXPECT_EQ(draws[0], draws[1]);
  EXPECT_GT(draws[0].size(), 100000u);  // the computer's turn ran
  EXPECT_GT(frames[0], 2000);
  EXPECT_EQ(frames[0], frames[1]);
}

// Random input for a long time: clicks anywhere with either button, held and released, Space,
// S and Enter, but never Escape.
std::string RandomInput(unsigned seed, int frames) {
  std::mt19937 rng(seed);
  std::ostringstream s;
  s << "key enter\nframes 1\n" << kNew;
  for (int f = 0; f < frames; ++f) {
    int what = static_cast<int>(rng() % 100);
    int x = static_cast<int>(rng() % 1024);
    int y = static_cast<int>(rng() % 768);
    if (what < 15) {
      // Aim at the buttons and strips more often than at random.
      y = 677 + static_cast<int>(rng() % 90);
    }
    const char* button = rng() % 3 == 0 ? "right" : "left";
    if (what < 60) {
      s << "move " << x << " " << y << "\ndown " << button << "\nframes " << rng() % 3 << "\n";
      if (rng() % 4 == 0) s << "move " << rng() % 1024 << " " << rng() % 768 << "\n";
      s << "up " << button << "\n";
    } else if (what < 66) {
      s << "key space\n";
    } else if (what < 69) {
      s << "key s\n";
    } else if (what < 72) {
      s << "key enter\n";
    } else {
      s << "move " << x << " " << y << "\n";
    }
    s << "frames 1\n";
  }
  return s.str();
}

void CheckMap(Game& g, bool afterPacking) {
  std::set<int> seen;
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      if (afterPacking) {
        ASSERT_EQ(g.board(c, r, 0), STACK_FLOOR) << c << "," << r;
      }
      for (int k = 1; k <= MAX_STACK; ++k) {
        int n = g.board(c, r, k);
        if (n == 0) continue;
        ASSERT_TRUE(IsUnitNumber(n)) << n << " at " << c << "," << r << "," << k;
        ASSERT_TRUE(seen.insert(n).second) << n << " twice on the map";
      }
    }
  }
  ASSERT_GE(g.phase, 0);
  ASSERT_LE(g.phase, 4);
  for (int lamp : {g.moveButtonLamp, g.shootButtonLamp, g.fightButtonLamp, g.rallyButtonLamp,
                   g.nextButtonLamp, g.endButtonLamp}) {
    ASSERT_TRUE(lamp == 0 || lamp == 1);
  }
  ASSERT_TRUE(g.hexACol >= 1 && g.hexACol <= BOARD_COLS && g.hexARow >= 1 && g.hexARow <= BOARD_ROWS);
  ASSERT_TRUE(g.hexBCol >= 1 && g.hexBCol <= BOARD_COLS && g.hexBRow >= 1 && g.hexBRow <= BOARD_ROWS);
}

class Soak : public ::testing::TestWithParam<Edition> {};

TEST_P(Soak, HundredThousandFramesOfRandomInputKeepTheMapSound) {
  constexpr long long kFrames = 100000;
  GameFolder folder(false);
  test::TestGame t(GetParam(), false, test::Script(RandomInput(GetParam() == Edition::Solo ? 11 : 5, kFrames)));
  if (GetParam() == Edition::Solo) t.game.runComputerTurn = RunComputerTurn;
  Game& g = t.game;
  int ends = 0;
  t.platform.onFrame = [&](long long, Canvas&) { CheckMap(g, false); };
  // Start-up is skipped by the fixture; begin with the New set-up the script asks for.
  while (t.platform.frames() < kFrames) {
    int turnsBefore = g.turnNumber;
    ASSERT_EQ(t.RunFrames(1), -1) << "the run ended early at frame " << t.platform.frames();
    CheckMap(g, true);
    if (::testing::Test::HasFatalFailure()) return;
    if (g.turnNumber != turnsBefore) ++ends;
  }
  EXPECT_GT(ends, 1);  // turns were handed over (in the solo edition, computer turns played)
}

INSTANTIATE_TEST_SUITE_P(Editions, Soak, ::testing::Values(Edition::Hotseat, Edition::Solo),
                         [](const auto& info) { return std::string(info.param == Edition::Solo ? "Solo" : "Hotseat"); });

}  // namespace
}  // namespace vennick
