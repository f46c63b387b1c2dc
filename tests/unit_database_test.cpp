// The unit database files: ".\mkdbase.dat" written, ".\save.dat" read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "test_support.h"

namespace vennick {
namespace {



// Reads the signed 32-bit little-endian value at byte `at`: bytes at+3 down to at are shifted in,
// so at+3 ends up most significant; "\x04\x03\x02\x01" gives 0x01020304. bytes.at throws
// std::out_of_range when fewer than four bytes remain.
int32_t IntAt(const std::string& bytes, size_t at) {
  uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(bytes.at(at + i));
  return static_cast<int32_t>(u);
}

// A distinct value for every cell, so that a value landing in the wrong cell shows.
int Mark(int n, int c) { return n * 16 + c - 2000; }

// Fills columns 0..UT_SUPPORT_WEAPON of every row with Mark plus `offset`. The tests save with
// offset 0 and then overwrite with offset 7, so any cell still off by 7 after a load was not read
// back.
void MarkEveryCell(Game& g, int offset) {
  for (int n = 0; n < UNIT_ROWS; ++n) {
    for (int c = 0; c <= UT_SUPPORT_WEAPON; ++c) g.unitTable(n, c) = Mark(n, c) + offset;
  }
}

TEST(UnitDatabase, SaveWritesTheTableLittleEndianInItsOrder) {
  test::TestGame t(Edition::Solo);
  Game& g = t.game;
  test::WorkFolder folder;
  // Row 1's fire power is expected at byte 24 = 16 * 1 + 8: rows are 16 bytes each, and fire power
  // is their third value.
  g.unitTable(1, UT_FIRE_POWER) = 0x01020304;
  g.unitTable(1, UT_STRENGTH) = -2;
  g.unitTable(299, UT_MOVEMENT_POINTS) = 9;
  g.unitTable(299, UT_STRENGTH) = 8;

  SaveUnitDatabase(g);

  std::string bytes = test::ReadBytes("mkdbase.dat");
  // 6000 bytes: 300 rows of 16 bytes (4800), then one 4-byte strength per row. Strength of row 1
  // is therefore at 4800 + 4 = 4804, and of row 299 at 5996.
  ASSERT_EQ(bytes.size(), 6000u);
  EXPECT_EQ(bytes.substr(24, 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(IntAt(bytes, 4804), -2);
  EXPECT_EQ(IntAt(bytes, 16 * 299 + 12), 9);
  EXPECT_EQ(IntAt(bytes, 5996), 8);
  EXPECT_EQ(IntAt(bytes, 16 * 14 + 8), 5);  // unit 14's fire power from the profile
  EXPECT_EQ(IntAt(bytes, 16 * 14 + 12), 3);
  // Only files/ and the new file: the save leaves no other file behind in the folder.
  EXPECT_EQ(test::Listing("."), (std::vector<std::string>{"files", "mkdbase.dat"}));
}

TEST(UnitDatabase, LoadingASaveRestoresProfileAndStrengthOnly) {
  test::TestGame t(Edition::Hotseat);
  Game& g = t.game;
  test::WorkFolder folder;
  MarkEveryCell(g, 0);
  SaveUnitDatabase(g);
  // The save writes mkdbase.dat but the load reads save.dat, so the written file is renamed to be
  // read back.
  std::filesystem::rename("mkdbase.dat", "save.dat");
  MarkEveryCell(g, 7);

  LoadUnitDatabase(g);

  for (int n = 0; n < UNIT_ROWS; ++n) {
    for (int c = 0; c <= UT_SUPPORT_WEAPON; ++c) {
      // Only UT_REAL_UNIT..UT_MOVEMENT_POINTS and UT_STRENGTH come from the file; every other
      // column must keep its offset of 7.
      bool saved = (c >= UT_REAL_UNIT && c <= UT_MOVEMENT_POINTS) || c == UT_STRENGTH;
      EXPECT_EQ(g.unitTable(n, c), Mark(n, c) + (saved ? 0 : 7)) << n << " column " << c;
    }
  }
}

// A missing or short save.dat gives only the whole values it holds.
TEST(UnitDatabase, ShortOrMissingSaveLoadsOnlyItsWholeValues) {
  struct Case {
    long bytes;  // -1: no file
    int wholeValues;
  };
  // wholeValues is bytes / 4, rounded down: 6 bytes hold 1 value. 4810 bytes hold 1202 values: the
  // 1200 values of the rows' 4800 bytes and the strengths of rows 0 and 1, with the last half
  // value dropped. -1 leaves no save.dat at all.
  for (const Case& tc : {Case{-1, 0}, Case{0, 0}, Case{6, 1}, Case{4810, 1202}, Case{6000, 1500}}) {
    SCOPED_TRACE(tc.bytes);
    test::TestGame t(Edition::Solo);
    Game& g = t.game;
    test::WorkFolder folder;
    MarkEveryCell(g, 0);
    SaveUnitDatabase(g);
    if (tc.bytes >= 0) {
      std::filesystem::resize_file("mkdbase.dat", static_cast<uintmax_t>(tc.bytes));
      std::filesystem::rename("mkdbase.dat", "save.dat");
    }
    MarkEveryCell(g, 7);

    LoadUnitDatabase(g);

    int value = 0;
    for (int n = 0; n < UNIT_ROWS; ++n) {
      // `value` counts in the file's order: first each row's profile columns, then every row's
      // strength. A cell is restored only when its index is below wholeValues.
      for (int c = UT_REAL_UNIT; c <= UT_MOVEMENT_POINTS; ++c, ++value) {
        EXPECT_EQ(g.unitTable(n, c), Mark(n, c) + (value < tc.wholeValues ? 0 : 7));
      }
    }
    for (int n = 0; n < UNIT_ROWS; ++n, ++value) {
      EXPECT_EQ(g.unitTable(n, UT_STRENGTH), Mark(n, UT_STRENGTH) + (value < tc.wholeValues ? 0 : 7));
    }
  }
}

// How every failed save is told and cleaned up: ReplacingSaveFails. Here, that the message
// names the unit database.
TEST(UnitDatabase, AFailedSaveIsToldAndLeavesTheOldFile) {
  test::TestGame t(Edition::Solo);
  test::WorkFolder folder;
  // A folder with the file's name, which the save cannot replace; the file inside shows the old
  // contents survive.
  std::filesystem::create_directory("mkdbase.dat");
  std::ofstream("mkdbase.dat/keep") << "kept";

  test::StderrCatcher err;
  SaveUnitDatabase(t.game);

  EXPECT_EQ(err.Take(),
            "vennick: the unit database was not saved to mkdbase.dat: cannot replace mkdbase.dat: "
            "Is a directory\n");
  EXPECT_EQ(test::ReadBytes("mkdbase.dat/keep"), "kept");
  EXPECT_EQ(test::Listing("."), (std::vector<std::string>{"files", "mkdbase.dat"}));
}

}  // namespace
}  // namespace vennick
