#pragma once
// The helpers every layer shares on the board and the unit table, New's set-up, END's
// renumbering and the scenario and unit files. Nothing here draws or reads a click.
#include "state/game.h"

namespace vennick {

// The unit profile, and strength 10, not shaken, not fired, no support weapon for rows 0..299.
void WriteStartingUnitRows(Game& g);
// Writes the unit profile into columns 1..4 of the 64 unit numbers and clears UT_FIRED.
void ResetUnitStats(Game& g);
// Sets UT_REAL_UNIT from the unit numbers on the map.
void RecountRealUnits(Game& g);

// The floor in slot 0 and the packing of every hex: each stack ends in slots 1..n, in order.
void PackStacks(Game& g);
// What enough packing passes leave (seven always suffice): every stack of the map except the
// hex (skipCol, skipRow) standing in slots 1..n in its old order. Needs the floors in slot 0.
void CompactStacks(Game& g, int skipCol = 0, int skipRow = 0);
// STACK_FLOOR into slot 0 of every hex of the map.
void WriteStackFloors(Game& g);
// One packing pass over every hex of the map: for slot k = 7 down to 0, an empty slot takes
// the chit above it (a chit can fall through several gaps in one pass).
void PackPass(Game& g);

// Clears the rally flag of every hex of the map.
void ClearHexUsed(Game& g);
// A draw whose value is dropped: it only stirs the generator with the mouse position
// (MouseX read first, then MouseY).
void StirWithMouse(Game& g);
// A lamp or selection flag: 0 becomes 1 and 1 becomes 0 (as flag + 1, and 0 at 2).
inline void ToggleFlag(int& flag) {
  flag += 1;
  if (flag == 2) flag = 0;
}

// New: a random set-up of both armies.
void DealRandomSetUp(Game& g);
// Hotseat END: every unit number becomes its partner's, on the map and in the unit table.
void SwapSides(Game& g);

// The scenario files.
void ReadScenario(Game& g);
void WriteScenario(Game& g);

// The unit database files (no command calls them).
void SaveUnitDatabase(Game& g);
void LoadUnitDatabase(Game& g);

}  // namespace vennick
