#pragma once
// The frame flow: start-up, the frame loop with its clicks, the buttons and the END hand-over.
#include "state/state.h"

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

// One pass of the frame loop: Escape ends the program, anything else runs one frame.
void RunLoopPass(Game& g);
// One frame of the frame loop (everything after the Escape test).
void RunFrame(Game& g);

// A left or right click (acting on release) inside the open rectangle x1 < x < x2, y1 < y < y2:
// when the button is held, the mouse lies inside and the handler `acts` (its own condition,
// such as a button's phase), waits for the release and returns true. The button and the mouse
// are read whatever the condition, as every read takes in pending input.
bool ClickedIn(Game& g, int button, int x1, int y1, int x2, int y2, bool acts = true);

// The seven buttons, in their order, after the clicks on the map and the strips.
void HandleButtons(Game& g);
// END: the turn hand-over of each edition.
void HandOverTurn(Game& g);

}  // namespace vennick
