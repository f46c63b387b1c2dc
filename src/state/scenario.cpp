#include <cerrno>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "state/state.h"
#include "platform/file_stream.h"
#include "platform/report.h"

namespace vennick {
namespace {

const char* const kScenarioPath = ".\\files\\scenario.txt";
const char* const kSavedScenarioPath = ".\\files\\ascenario.txt";

constexpr int kLineLength = 9;
constexpr int64_t kMaxScenarioBytes = 1 << 20;

// Character k (1-based) of a line, 0 when the line is shorter.
char CharAt(const std::string& line, int k) {
  return k <= static_cast<int>(line.size()) ? line[static_cast<size_t>(k) - 1] : '\0';
}

// A digit position counts its ASCII digits up to `highest`; every other byte counts 0.
int DigitValue(char c, char highest) { return c >= '0' && c <= highest ? c - '0' : 0; }

// A leading position holds only a "1".
int LeadingOne(char c, int value) { return c == '1' ? value : 0; }

struct ScenarioLine {
  int column = 0;
  int row = 0;
  int slot = 0;
  int unit = 0;
  int supportWeapon = 0;
};

ScenarioLine ParseScenarioLine(const std::string& line) {
  ScenarioLine s;
  s.column = LeadingOne(CharAt(line, 1), 10) + DigitValue(CharAt(line, 2), '9');
  s.row = LeadingOne(CharAt(line, 3), 10) + DigitValue(CharAt(line, 4), '9');
  s.slot = DigitValue(CharAt(line, 5), '8');
  s.unit = LeadingOne(CharAt(line, 6), 100) + 10 * DigitValue(CharAt(line, 7), '9') +
           DigitValue(CharAt(line, 8), '9');
  s.supportWeapon = DigitValue(CharAt(line, 9), '3');
  return s;
}

// The format can name the map's border cells, the floor slot 0 and cells beyond the board
// table; such a line names no stack and is passed over.
bool OnTheMap(const ScenarioLine& s) {
  return s.column >= 1 && s.column <= BOARD_COLS && s.row >= 1 && s.row <= BOARD_ROWS &&
         s.slot >= 1 && s.slot <= MAX_STACK;
}

std::string FormatScenarioLine(int column, int row, int slot, int unit, int supportWeapon) {
  int weapon = supportWeapon == SW_LEADER || supportWeapon == SW_GRENADE || supportWeapon == SW_HMG
                   ? supportWeapon
                   : 0;
  std::string line(kLineLength, '0');
  line[0] = static_cast<char>('0' + column / 10 % 10);
  line[1] = static_cast<char>('0' + column % 10);
  line[2] = static_cast<char>('0' + row / 10 % 10);
  line[3] = static_cast<char>('0' + row % 10);
  line[4] = static_cast<char>('0' + slot % 10);
  line[5] = static_cast<char>('0' + unit / 100 % 10);
  line[6] = static_cast<char>('0' + unit / 10 % 10);
  line[7] = static_cast<char>('0' + unit % 10);
  line[8] = static_cast<char>('0' + weapon);
  return line;
}

// The lines of the starting position that name a stack of the map, in the file's order; false,
// with the reason in words (empty for a file that is not there), when it cannot be read. A read
// error part way keeps the whole lines read before it, as the game always has, and gives its
// reason all the same.
bool ReadScenarioLines(std::vector<ScenarioLine>& lines, std::string& problem) {
  FileStream in;
  if (!in.OpenRead(kScenarioPath)) {
    // No file is the usual start: the map stays empty until New deals a set-up. A file the
    // player put there that cannot be read must not pass for an empty map.
    if (in.errorNumber() != ENOENT) problem = in.error();
    return false;
  }
  std::string cannotRead = "cannot read " + ShownPath(kScenarioPath) + ": ";
  // A real set-up takes a few kilobytes; a file of gigabytes would hold the window blank for
  // minutes before the first frame. Such a file is refused unread, and one that grows past the
  // limit while it is read is not read past it.
  auto tooLarge = [&cannotRead](int64_t size) {
    return cannotRead + "larger than 1 MiB (" +
           (size > kMaxScenarioBytes ? std::to_string(size) : "more than " + std::to_string(kMaxScenarioBytes)) +
           " bytes)";
  };
  if (int64_t size = in.Size(); size > kMaxScenarioBytes) {
    problem = tooLarge(size);
    return false;
  }
  in.LimitReading(kMaxScenarioBytes);
  try {
    for (;;) {
      std::string line = in.ReadLine();
      if (in.failed()) break;  // a line cut short by the error: not what the file says
      ScenarioLine s = ParseScenarioLine(line);
      if (OnTheMap(s)) lines.push_back(s);
      if (in.AtEnd()) break;
    }
  } catch (const std::bad_alloc&) {
    problem = cannotRead + std::string(kNotEnoughMemory);
    return false;
  }
  if (in.PastLimit()) {
    problem = tooLarge(in.Size());
    return false;
  }
  if (in.failed()) problem = in.error();
  return true;
}

}  // namespace

// The file is read whole before the map is touched: one refused (too large, or more than the
// memory can hold) leaves the map as it was, never half a set-up.
void ReadScenario(Game& g) {
  std::vector<ScenarioLine> lines;
  std::string problem;
  bool read = ReadScenarioLines(lines, problem);
  if (!problem.empty()) ReportProblem(problem);
  if (!read) return;
  for (const ScenarioLine& s : lines) {
    g.board(s.column, s.row, s.slot) = s.unit;
    g.unitTable(s.unit, UT_SUPPORT_WEAPON) = s.supportWeapon;
  }
}

void WriteScenario(Game& g) {
  // A save that fails part way must not cost the player the set-up saved before, and the
  // player is told that S did not save.
  SaveReplacing(kSavedScenarioPath, "the set-up", [&g](FileStream& out) {
    for (int c = 1; c <= BOARD_COLS; ++c) {
      for (int r = 1; r <= BOARD_ROWS; ++r) {
        for (int k = 1; k <= MAX_STACK; ++k) {
          int n = g.board(c, r, k);
          if (n > 0) out.WriteLine(FormatScenarioLine(c, r, k, n, g.unitTable(n, UT_SUPPORT_WEAPON)));
        }
      }
    }
  });
}

}  // namespace vennick
