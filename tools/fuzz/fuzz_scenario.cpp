// Fuzzes the scenario reader: any file leaves a map whose stacks lie on the board and a unit
// table whose support weapons are 0..3, and never reads or writes outside the tables.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "state/state.h"
#include "platform/scripted_platform.h"

namespace {

// Function-local static, so the path set once by LLVMFuzzerInitialize stays for the whole process.
std::string& WorkDir() {
  static std::string dir;
  return dir;
}

}  // namespace

// Runs once before any input: makes a fresh temporary directory, moves into it and creates
// "files", so every input's relative path lands there; any failure aborts.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char tmpl[] = "/tmp/vennick-fuzz-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) std::abort();
  WorkDir() = tmpl;
  if (chdir(tmpl) != 0) std::abort();
  if (mkdir("files", 0755) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen("files/scenario.txt", "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);

  static vennick::ScriptedPlatform platform;
  static vennick::Game game(platform, vennick::Edition::Solo);
  // The game is static and kept across inputs, so the board is zeroed first; otherwise stacks left
  // by an earlier input would be checked against this one.
  for (int c = 0; c < vennick::BOARD_TABLE_COLS; ++c)
    for (int r = 0; r < vennick::BOARD_TABLE_ROWS; ++r)
      for (int k = 0; k < vennick::BOARD_TABLE_SLOTS; ++k) game.board(c, r, k) = 0;
  vennick::ReadScenario(game);
  for (int c = 0; c < vennick::BOARD_TABLE_COLS; ++c) {
    for (int r = 0; r < vennick::BOARD_TABLE_ROWS; ++r) {
      for (int k = 0; k < vennick::BOARD_TABLE_SLOTS; ++k) {
        int n = game.board(c, r, k);
        // The map is columns 1..17, rows 1..10, slots 1..8; index 0 and anything past these lie
        // outside it.
        bool onMap = c >= 1 && c <= 17 && r >= 1 && r <= 10 && k >= 1 && k <= 8;
        if (n != 0 && (!onMap || n < 0 || n > 199)) std::abort();
        if (n != 0 && (game.unitTable(n, vennick::UT_SUPPORT_WEAPON) < 0 ||
                       game.unitTable(n, vennick::UT_SUPPORT_WEAPON) > 3)) std::abort();
      }
    }
  }
  return 0;
}
