// The scenario files: reading ".\files\scenario.txt" and writing ".\files\ascenario.txt".
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace vennick {
namespace {

struct Chit {
  int col, row, slot, unit;
};
struct Weapon {
  int unit, weapon;
};

struct ReadCase {
  const char* name;
  std::string file;
  std::vector<Chit> placed;
  std::vector<Weapon> weapons;  // every other row keeps its weapon (none)
};

const std::vector<ReadCase> kReadCases = {
    {"LF", "010211013\n", {{1, 2, 1, 101}}, {{101, 3}}},
    {"CRLF", "010211013\r\n", {{1, 2, 1, 101}}, {{101, 3}}},
    {"NoLineEnd", "010211013", {{1, 2, 1, 101}}, {{101, 3}}},
    {"AfterTheNinth", "0102110139999", {{1, 2, 1, 101}}, {{101, 3}}},
    {"CrInsideTheLine", "0102\r11013\n", {{1, 2, 1, 101}}, {{101, 3}}},
    {"ShortLine", "01021001", {{1, 2, 1, 1}}, {}},
    {"LetterO", "O1O21O053", {{1, 2, 1, 5}}, {{5, 3}}},
    {"ColumnTensTwo", "250210013", {{5, 2, 1, 1}}, {{1, 3}}},
    {"HundredsTwo", "010212503", {{1, 2, 1, 50}}, {{50, 3}}},
    {"WeaponFour", "010210014", {{1, 2, 1, 1}}, {}},
    {"TwoDigitColumnRow", "171081850\n101011111", {{17, 10, 8, 185}, {10, 10, 1, 111}}, {{111, 1}}},
    {"UnitZeroEmptiesTheSlot", "010210013\n010210000\n", {}, {{1, 3}}},
    {"LaterLineWins", "010210013\n010210021\n", {{1, 2, 1, 2}}, {{1, 3}, {2, 1}}},
    {"OneUnitTwoSlots", "010210013\n050310011\n", {{1, 2, 1, 1}, {5, 3, 1, 1}}, {{1, 1}}},
    {"EmptyFile", "", {}, {}},
    {"BlankLines", "\n\r\n\n", {}, {}},
    {"BlankBetween", "010210013\n\n020310021\n\n", {{1, 2, 1, 1}, {2, 3, 1, 2}}, {{1, 3}, {2, 1}}},
    {"ZeroByteEndsALine", std::string("010210013") + '\0' + "020310021", {{1, 2, 1, 1}, {2, 3, 1, 2}},
     {{1, 3}, {2, 1}}},
    // Lines naming no stack of the map: columns 0, 18, 19, rows 0, 11, 19, slots 0 and "9".
    {"OutsideTheMap",
     "000210013\n180210013\n190210013\n010010013\n011110013\n011910013\n010200013\n"
     "010290013\n000000003\n020310021\n",
     {{2, 3, 1, 2}}, {{2, 1}}},
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ScenarioRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ScenarioRead, PlacesWhatEachLineNames) {
  const ReadCase& tc = GetParam();
  test::TestGame t(Edition::Hotseat);
  Game& g = t.game;
  test::WorkFolder folder;
  test::WriteBytes("files/scenario.txt", tc.file);
  g.board(17, 1, 8) = 133;  // the reader adds to the map, it does not clear it
  g.unitTable(1, UT_STRENGTH) = 4;

  ReadScenario(g);

  std::vector<int> expected(BOARD_TABLE_COLS * BOARD_TABLE_ROWS * BOARD_TABLE_SLOTS, 0);
  auto at = [](int c, int r, int k) { return (c * BOARD_TABLE_ROWS + r) * BOARD_TABLE_SLOTS + k; };
  expected[at(17, 1, 8)] = 133;
  for (const Chit& chit : tc.placed) expected[at(chit.col, chit.row, chit.slot)] = chit.unit;
  for (int c = 0; c < BOARD_TABLE_COLS; ++c) {
    for (int r = 0; r < BOARD_TABLE_ROWS; ++r) {
      for (int k = 0; k < BOARD_TABLE_SLOTS; ++k) {
        EXPECT_EQ(g.board(c, r, k), expected[at(c, r, k)]) << c << "," << r << "," << k;
      }
    }
  }
  for (int n = 0; n < g.unitTable.rows(); ++n) {
    int weapon = 0;
    for (const Weapon& w : tc.weapons) {
      if (w.unit == n) weapon = w.weapon;
    }
    EXPECT_EQ(g.unitTable(n, UT_SUPPORT_WEAPON), weapon) << n;
  }
  EXPECT_EQ(g.unitTable(1, UT_STRENGTH), 4);
}

INSTANTIATE_TEST_SUITE_P(Lines, ScenarioRead, ::testing::ValuesIn(kReadCases),
                         test::CaseName());

TEST(ScenarioReadFile, MissingOrUnreadableFileChangesNothing) {
  for (bool asFolder : {false, true}) {
    test::TestGame t(Edition::Solo);
    Game& g = t.game;
    test::WorkFolder folder;
    if (asFolder) std::filesystem::create_directory("files/scenario.txt");
    std::string before = StateJson(g);
    ReadScenario(g);
    EXPECT_EQ(StateJson(g), before);
  }
}

// A real set-up takes a few kilobytes: a file over 1 MiB is not read at all (so that it cannot
// hold the window blank for minutes), and is named. The files are sparse, so none takes long to
// make.
struct SizeCase {
  const char* name;
  off_t size;
  std::string told;  // "" when the file is read
};

const SizeCase kSizeCases[] = {
    {"ExactlyOneMiB", 1 << 20, ""},
    {"OneByteMore", (1 << 20) + 1,
     "vennick: cannot read files/scenario.txt: larger than 1 MiB (1048577 bytes)\n"},
    {"TwoGigabytes", off_t{1} << 31,
     "vennick: cannot read files/scenario.txt: larger than 1 MiB (2147483648 bytes)\n"},
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class ScenarioSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ScenarioSize, AFileOverOneMiBIsRefusedAndLeavesTheMapEmpty) {
  const SizeCase& tc = GetParam();
  test::TestGame t(Edition::Hotseat);
  test::WorkFolder folder;
  test::WriteBytes("files/scenario.txt", "010211013\n");  // then 0 bytes, each an empty line
  ASSERT_EQ(truncate("files/scenario.txt", tc.size), 0) << std::strerror(errno);
  std::string before = StateJson(t.game);

  test::StderrCatcher err;
  ReadScenario(t.game);

  EXPECT_EQ(err.Take(), tc.told);
  if (tc.told.empty()) {
    EXPECT_EQ(t.game.board(1, 2, 1), 101);
    EXPECT_EQ(t.game.unitTable(101, UT_SUPPORT_WEAPON), 3);
  } else {
    EXPECT_EQ(StateJson(t.game), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScenarioSize, ::testing::ValuesIn(kSizeCases), test::CaseName());

// Pages of memory each of its own kind, so that the kernel keeps them apart: every one is a
// line of /proc/self/maps.
class ManyMappings {
 public:
  explicit ManyMappings(size_t count) : bytes_(count * kPage) {
    memory_ = mmap(nullptr, bytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory_ == MAP_FAILED) {
      ADD_FAILURE() << "mmap: " << std::strerror(errno);
      return;
    }
    for (size_t page = 0; page < count; page += 2) {
      if (mprotect(static_cast<char*>(memory_) + page * kPage, kPage, PROT_READ) != 0) {
        ADD_FAILURE() << "mprotect: " << std::strerror(errno);
        return;
      }
    }
  }
  ~ManyMappings() {
    if (memory_ != MAP_FAILED) munmap(memory_, bytes_);
  }
  ManyMappings(const ManyMappings&) = delete;
  ManyMappings& operator=(const ManyMappings&) = delete;

 private:
  static constexpr size_t kPage = 4096;
  size_t bytes_;
  void* memory_ = MAP_FAILED;
};

// A file whose size says nothing of what it holds (here one the kernel writes as it is read,
// whose size is 0) is not read past 1 MiB either, and is named as a larger file is.
TEST(ScenarioSize, AFileThatHoldsMoreThanItsSizeSaysIsReadNoFurtherThanOneMiB) {
  test::TestGame t(Edition::Hotseat);
  test::WorkFolder folder;
  ManyMappings mappings(40000);  // some 2 MB of /proc/self/maps
  ASSERT_GT(test::ReadBytes("/proc/self/maps").size(), size_t{1} << 20);
  struct stat st;
  ASSERT_EQ(stat("/proc/self/maps", &st), 0);
  ASSERT_TRUE(S_ISREG(st.st_mode));
  ASSERT_EQ(st.st_size, 0);
  std::filesystem::create_symlink("/proc/self/maps", "files/scenario.txt");
  std::string before = StateJson(t.game);

  test::StderrCatcher err;
  ReadScenario(t.game);

  EXPECT_EQ(err.Take(), "vennick: cannot read files/scenario.txt: larger than 1 MiB (more than 1048576 bytes)\n");
  EXPECT_EQ(StateJson(t.game), before);
}

// A file the memory left cannot hold is named like any file that cannot be read, and leaves
// the map as it was: never the half of the set-up read before the memory ran out.
TEST(ScenarioReadFile, NotEnoughMemoryIsToldAndPlacesNothing) {
  test::TestGame t(Edition::Hotseat);
  test::WorkFolder folder;
  test::WriteBytes("files/scenario.txt", "010211013\n" + std::string(500000, '1') + "\n020310021\n");
  std::string before = StateJson(t.game);

  test::StderrCatcher err;
  {
    test::AllocationLimit limit(64 * 1024);  // the long line needs more
    ReadScenario(t.game);
  }

  EXPECT_EQ(err.Take(), "vennick: cannot read files/scenario.txt: not enough memory\n");
  EXPECT_EQ(StateJson(t.game), before);
}

// A read that fails is told, not taken for the end of the file. /proc/self/mem is a regular
// file whose first read fails (page 0 is never mapped), so no line comes before the error.
TEST(ScenarioReadFile, AReadErrorIsToldAndPlacesNothing) {
  test::TestGame t(Edition::Hotseat);
  test::WorkFolder folder;
  std::filesystem::create_symlink("/proc/self/mem", "files/scenario.txt");
  std::string before = StateJson(t.game);

  test::StderrCatcher err;
  ReadScenario(t.game);

  EXPECT_EQ(err.Take(), "vennick: cannot read files/scenario.txt: Input/output error\n");
  EXPECT_EQ(StateJson(t.game), before);
}

struct WriteCase {
  const char* name;
  std::vector<Chit> board;
  std::vector<Weapon> weapons;
  std::string file;
};

const std::vector<WriteCase> kWriteCases = {
    {"LastSlotOfTheLastHex", {{17, 10, 8, 185}}, {}, "171081850\r\n"},
    {"EmptyMap", {}, {}, ""},
    {"StackInSlotOrder",
     {{3, 10, 3, 24}, {3, 10, 1, 101}, {3, 10, 2, 5}},
     {{101, SW_LEADER}, {5, SW_HMG}, {24, SW_GRENADE}},
     "031011011\r\n031020053\r\n031030242\r\n"},
    {"ColumnsOutermost",
     {{2, 1, 1, 13}, {1, 9, 1, 14}, {1, 2, 4, 15}, {12, 5, 2, 163}},
     {{13, 7}},  // a value no weapon has is written as none
     "010240150\r\n010910140\r\n020110130\r\n120521630\r\n"},
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ScenarioWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ScenarioWrite, WritesOneLinePerChit) {
  const WriteCase& tc = GetParam();
  test::TestGame t(Edition::Hotseat);
  Game& g = t.game;
  test::WorkFolder folder;
  WriteStackFloors(g);  // the floor in slot 0 is never written
  for (const Chit& chit : tc.board) g.board(chit.col, chit.row, chit.slot) = chit.unit;
  for (const Weapon& w : tc.weapons) g.unitTable(w.unit, UT_SUPPORT_WEAPON) = w.weapon;
  std::string before = StateJson(g);

  WriteScenario(g);

  ASSERT_TRUE(std::filesystem::is_regular_file("files/ascenario.txt"));
  EXPECT_EQ(test::ReadBytes("files/ascenario.txt"), tc.file);
  EXPECT_EQ(test::Listing("files"), std::vector<std::string>{"ascenario.txt"});
  EXPECT_EQ(StateJson(g), before);
}

INSTANTIATE_TEST_SUITE_P(Maps, ScenarioWrite, ::testing::ValuesIn(kWriteCases),
                         test::CaseName());

TEST(ScenarioRoundTrip, ReadingBackRestoresEveryChitAndWeapon) {
  test::TestGame t(Edition::Hotseat);
  Game& g = t.game;
  test::WorkFolder folder;
  DealRandomSetUp(g);
  PackStacks(g);
  test::WriteBytes("files/ascenario.txt", "an older set-up\r\n");
  WriteScenario(g);
  std::filesystem::rename("files/ascenario.txt", "files/scenario.txt");

  test::TestGame later(Edition::Solo);
  ReadScenario(later.game);

  int chits = 0;
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      for (int k = 1; k <= MAX_STACK; ++k) {
        int n = g.board(c, r, k);
        EXPECT_EQ(later.game.board(c, r, k), n);
        if (n == 0) continue;
        ++chits;
        EXPECT_EQ(later.game.unitTable(n, UT_SUPPORT_WEAPON), g.unitTable(n, UT_SUPPORT_WEAPON));
      }
    }
  }
  EXPECT_GT(chits, 0);
}

const std::string kNotSaved = "vennick: the set-up was not saved to files/ascenario.txt: ";

// Under a file-size limit the real program goes on: S fails like any other failed save, the
// earlier save stays and no temporary file is left behind. (How every other failed save is
// told and cleaned up: ReplacingSaveFails.)
TEST(ScenarioSave, PastTheFileSizeLimitTheProgramGoesOnAndTellsIt) {
  test::GameFolder folder;
  folder.Write("files/ascenario.txt", "010211013\r\n");
  folder.Write("script.txt", "key enter\nframes 1\n" + test::Click(406, 750) + "key s\nframes 2\n");

  test::ProgramResult run = test::RunShell(
      "ulimit -f 0; exec " + test::Replay("--edition hotseat --dir " + test::ShellWord(folder.Path("")) +
                                          " --script " + test::ShellWord(folder.Path("script.txt"))));

  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err,
            kNotSaved + "cannot write the temporary file beside files/ascenario.txt: File too large\n");
  EXPECT_EQ(folder.Read("files/ascenario.txt"), "010211013\r\n");
  for (const std::string& name : test::Listing(folder.Path("files"))) {
    EXPECT_EQ(name.rfind("ascenario.txt.", 0), std::string::npos) << name << " was left behind";
  }
}

}  // namespace
}  // namespace vennick
