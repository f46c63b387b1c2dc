#pragma once
#include "core/game.h"

namespace vennick {

// The program's entry: runs the game until it ends and returns the exit code.
int ProgramEntry(Game& g);
// Start-up, then the frame loop until Escape (which ends the program through EndProgram).
void RunGame(Game& g);
// Start-up: the title window until Enter, the game view, the pictures, the tables, the unit
// profile and the start-up draws.
void StartUp(Game& g);
// Loads the 37 interface pictures into their handle words, in load order.
void LoadInterfacePictures(Game& g);
// Loads the 64 counter pictures in start-up order into chitImage.
void LoadChitPictures(Game& g);
// The unit profile, and strength 10, not shaken, not fired, no support weapon for rows 0..299.
void WriteStartingUnitRows(Game& g);

// One pass of the frame loop: Escape ends the program, anything else runs one frame.
void RunLoopPass(Game& g);
// One frame of the frame loop (everything after the Escape test).
void RunFrame(Game& g);

// Writes the unit profile into columns 1..4 of the 64 unit numbers and clears UT_FIRED.
void ResetUnitStats(Game& g);
// Sets UT_REAL_UNIT from the unit numbers on the map.
void RecountRealUnits(Game& g);
// The floor in slot 0 and nine packing passes over every hex.
void PackStacks(Game& g);
// What enough packing passes leave (seven always suffice): every stack of the map except the
// hex (skipCol, skipRow) standing in slots 1..n in its old order. Needs the floors in slot 0.
void CompactStacks(Game& g, int skipCol = 0, int skipRow = 0);
// STACK_FLOOR into slot 0 of every hex of the map.
void WriteStackFloors(Game& g);
// One packing pass over every hex of the map: for slot k = 7 down to 0, an empty slot takes
// the chit above it (a chit can fall through several gaps in one pass).
void PackPass(Game& g);

// A left or right click (acting on release) inside the open rectangle x1 < x < x2, y1 < y < y2:
// when the button is held, the mouse lies inside and the handler `acts` (its own condition,
// such as a button's phase), waits for the release and returns true. The button and the mouse
// are read whatever the condition, as every read takes in pending input.
bool ClickedIn(Game& g, int button, int x1, int y1, int x2, int y2, bool acts = true);

// A draw whose value is dropped: it only stirs the generator with the mouse position
// (MouseX read first, then MouseY).
void StirWithMouse(Game& g);
// A lamp or selection flag: 0 becomes 1 and 1 becomes 0 (as flag + 1, and 0 at 2).
inline void ToggleFlag(int& flag) {
  flag += 1;
  if (flag == 2) flag = 0;
}
// Clears the rally flag of every hex of the map.
void ClearHexUsed(Game& g);

// The seven buttons, in their order (step 16 of a frame).
void HandleButtons(Game& g);

// New: a random set-up of both armies.
void DealRandomSetUp(Game& g);
// END: the turn hand-over of each edition.
void HandOverTurn(Game& g);
// Hotseat END: every unit number becomes its partner's, on the map and in the unit table.
void SwapSides(Game& g);

// The unit database files (no command calls them).
void SaveUnitDatabase(Game& g);
void LoadUnitDatabase(Game& g);

// The scenario files.
void ReadScenario(Game& g);
void WriteScenario(Game& g);

}  // namespace vennick
