/*
 * Saves and loads the unit table as a flat run of 32-bit integers. It holds columns UT_REAL_UNIT
 * to UT_MOVEMENT_POINTS of every row, row by row, and then one UT_STRENGTH value per row. The save
 * and the load use different file names.
 */
#include <cstdint>

#include "state/state.h"
#include "platform/file_stream.h"

namespace vennick {
namespace {

const char* const kSavedDatabasePath = ".\\mkdbase.dat";
const char* const kLoadedDatabasePath = ".\\save.dat";

}  // namespace

void SaveUnitDatabase(Game& g) {
  SaveReplacing(kSavedDatabasePath, "the unit database", [&g](FileStream& out) {
    for (int n = 0; n < UNIT_ROWS; ++n) {
      for (int c = UT_REAL_UNIT; c <= UT_MOVEMENT_POINTS; ++c) {
        int32_t datValue = g.unitTable(n, c);
        out.WriteInt(datValue);
      }
    }
    for (int n = 0; n < UNIT_ROWS; ++n) {
      int32_t datValue = g.unitTable(n, UT_STRENGTH);
      out.WriteInt(datValue);
    }
  });
}

void LoadUnitDatabase(Game& g) {
  FileStream in;
  // A file that cannot be opened leaves the whole table as it was.
  if (!in.OpenRead(kLoadedDatabasePath)) return;
  // A short file gives only the whole values it holds; the cells after them keep theirs.
  int32_t datValue = 0;
  for (int n = 0; n < UNIT_ROWS; ++n) {
    for (int c = UT_REAL_UNIT; c <= UT_MOVEMENT_POINTS; ++c) {
      // Reading stops at the first value that cannot be read, so every cell before it has already
      // been written.
      if (!in.ReadInt(datValue)) return;
      g.unitTable(n, c) = datValue;
    }
  }
  for (int n = 0; n < UNIT_ROWS; ++n) {
    if (!in.ReadInt(datValue)) return;
    g.unitTable(n, UT_STRENGTH) = datValue;
  }
}

}  // namespace vennick
