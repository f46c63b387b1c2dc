#pragma once
#include "state/game.h"

namespace vennick {

// The most probe steps a pass of the computer's search may draw before it gives up probing;
// the counter starts anew at every find and every pass.
constexpr int PROBE_TRY_LIMIT = 9300;
constexpr int COMPUTER_MOVE_PASSES = 10;
constexpr int SEARCH_BLOCKS = 8;
constexpr int MOVE_ATTEMPTS = 4;

// Where the pause shows its prompt: imgPress while promptBlink is 0, imgPress2 while it is 1.
constexpr int PRESS_PROMPT_X = 800;
constexpr int PRESS_PROMPT_Y = 660;
constexpr int PRESS2_PROMPT_Y = 665;

// The solo edition's turn for the second army, run by END: ten movement passes, then the
// combat.
void RunComputerTurn(Game& g);

// One visit of the movement passes to slot s of hex (c, r): the selection, the search (for a
// chit of the computer's army) and the four move attempts.
void VisitSlot(Game& g, int c, int r, int s);
// Search block d of a visit to hex (c, r): its two boxes, then the forward and backward sweeps
// of probe steps.
void SearchBlock(Game& g, int c, int r, int d);

// The rally pass, the close-combat pass and the two fire rounds of the computer's turn; ends in
// phase 0.
void RunComputerCombat(Game& g);
// The older combat with a single fire round; nothing calls it.
void RunComputerCombatOld(Game& g);

// Waits until a mouse button, Space, Enter or Escape; Enter also turns the pauses off for the
// rest of the turn.
void WaitForPress(Game& g);


// Flags 1 to 8 of a slot selection := 1.
inline void SelectEverySlot(CheckedArray<int, MAX_STACK + 1>& flags) {
  for (int k = 1; k <= MAX_STACK; ++k) flags[k] = 1;
}

// Draws and shows the whole game view, as every action of the computer does.
void RedrawComputerView(Game& g);

}  // namespace vennick
