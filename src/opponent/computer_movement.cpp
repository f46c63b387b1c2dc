#include <algorithm>
#include <iterator>

#include "state/state.h"
#include "opponent/opponent.h"
#include "rules/rules.h"
#include "screen/screen.h"

namespace vennick {
namespace {

// The flags that each deselection roll 1 to 15 clears (row 0 is no roll); rolls 16 to 20 clear
// none. The selection looks only at slot numbers, never at what the slots hold.
constexpr int DESELECTION_ROLL_MAX = 20;
constexpr int kDeselectedSlots[][3] = {
    {},        {1},       {2, 4},    {5, 6},    {3},       {1},       {8, 7, 6}, {6, 4, 2},
    {8, 3, 2}, {1, 2, 3}, {8, 6, 3}, {7, 5, 2}, {5, 2, 1}, {3, 6, 1}, {1, 4, 7}, {4, 2},
};
constexpr int kDeselectionRows = static_cast<int>(std::size(kDeselectedSlots));

// Only the computer's own chits search for a target; the slots of the human army are
// visited all the same, with their draws.
constexpr UnitNumbers SEARCHING_CHITS{101, 249};

void SelectStackToMove(Game& g) {
  SelectEverySlot(g.chitSelectedA);
  g.aiRoll = g.platform.RandomInt(1, DESELECTION_ROLL_MAX);
  if (g.aiRoll < kDeselectionRows) {
    for (int slot : kDeselectedSlots[g.aiRoll]) {
      if (slot != 0) g.chitSelectedA[slot] = 0;
    }
  }
  // The two bottom chits always go.
  g.chitSelectedA[1] = 1;
  g.chitSelectedA[2] = 1;
}

// Column 0 and row 0 stay inside a box: no chit stands there, so a probe there finds nothing.
void ClampBox(int& colLo, int& colHi, int& rowLo, int& rowHi) {
  colLo = std::min(std::max(colLo, 0), BOARD_COLS);
  colHi = std::min(std::max(colHi, 0), BOARD_COLS);
  rowLo = std::min(std::max(rowLo, 0), BOARD_ROWS);
  rowHi = std::min(std::max(rowHi, 0), BOARD_ROWS);
}

// The search box reaches d hexes left and up and d + 1 right and down of the visited hex; the
// repeat box around the last probe only sets how many probe steps the sweeps make.
void SetBoxes(Game& g, int c, int r, int d) {
  g.searchColLo = c - d;
  g.searchColHi = c + d + 1;
  g.searchRowLo = r - d;
  g.searchRowHi = r + d + 1;
  ClampBox(g.searchColLo, g.searchColHi, g.searchRowLo, g.searchRowHi);

  g.repeatColLo = g.probeCol - d;
  g.repeatColHi = g.probeCol + d;
  g.repeatRowLo = g.probeRow - (d == 2 ? 3 : d);
  g.repeatRowHi = g.probeRow + (d == 2 ? 4 : d);
  ClampBox(g.repeatColLo, g.repeatColHi, g.repeatRowLo, g.repeatRowHi);
}

// Hex B one hex from the visited hex toward the probe. Each later test that holds overrides
// the earlier ones, so hex B never moves in column and row at once.
void AimAtProbe(Game& g, int c, int r) {
  g.probeTries = 0;
  auto aim = [&g](int col, int row) {
    g.hexBCol = col;
    g.hexBRow = row;
  };
  if (g.probeCol > c) aim(c + 1, r);
  if (g.probeRow > r) aim(c, r + 1);
  if (g.probeCol < c) aim(c - 1, r);
  if (g.probeRow < r) aim(c, r - 1);
  if (g.probeCol == c && g.probeRow == r) aim(c, r);
}

// The backward sweep passes the bounds high first; the values drawn are the same either way.
int DrawWithin(Game& g, int lo, int hi, bool highFirst) {
  return highFirst ? g.platform.RandomInt(hi, lo) : g.platform.RandomInt(lo, hi);
}

void ProbeStep(Game& g, int c, int r, int slot, bool highFirst) {
  // A probe that lands on one of the computer's own chits is drawn again, and every draw
  // counts toward the limit.
  while (++g.probeTries <= PROBE_TRY_LIMIT) {
    g.probeCol = DrawWithin(g, g.searchColLo, g.searchColHi, highFirst);
    g.probeRow = DrawWithin(g, g.searchRowLo, g.searchRowHi, highFirst);
    if (g.board(g.probeCol, g.probeRow, slot) <= SIDE_SPLIT_ID) break;
  }
  // Past the limit nothing is drawn and the last probe is read again on this slot.
  if (FIRST_ARMY.Contains(g.board(g.probeCol, g.probeRow, slot))) AimAtProbe(g, c, r);
}

// Forward: slots 1 up to 8 for every hex of the repeat box; backward: slots 8 down to 1 with
// the bounds passed high first. The box's columns and rows only count the steps.
void Sweep(Game& g, int c, int r, bool backward) {
  int hexes = (g.repeatColHi - g.repeatColLo + 1) * (g.repeatRowHi - g.repeatRowLo + 1);
  for (int h = 0; h < hexes; ++h) {
    for (int k = 1; k <= MAX_STACK; ++k) {
      int slot = backward ? MAX_STACK + 1 - k : k;
      ProbeStep(g, c, r, slot, backward);
    }
  }
}

// A random hex holding a human chit in slot 1 becomes hex B. The rule is called before the
// redraw, so it judges neighbours by the positions of the previous redraw.
void MoveAttempt(Game& g) {
  int col = g.platform.RandomInt(1, BOARD_COLS);
  int row = g.platform.RandomInt(1, BOARD_ROWS);
  if (FIRST_ARMY.Contains(g.board(col, row, 1))) {
    g.hexBCol = col;
    g.hexBRow = row;
  }
  MoveSelectedChitsComputer(g);
  RedrawComputerView(g);
}

}  // namespace

void SearchBlock(Game& g, int c, int r, int d) {
  SetBoxes(g, c, r, d);
  Sweep(g, c, r, false);
  Sweep(g, c, r, true);
}

void VisitSlot(Game& g, int c, int r, int s) {
  g.hexACol = c;
  g.hexARow = r;
  g.hexBCol = c;
  g.hexBRow = r;
  SelectStackToMove(g);
  g.platform.RandomInt(1, 2);  // drawn and dropped
  if (SEARCHING_CHITS.Contains(g.board(c, r, s))) {
    for (int d = 1; d <= SEARCH_BLOCKS; ++d) SearchBlock(g, c, r, d);
  }
  for (int attempt = 0; attempt < MOVE_ATTEMPTS; ++attempt) MoveAttempt(g);
}

void RedrawComputerView(Game& g) {
  // Nothing asks for input while the computer acts: what the player makes meanwhile is what the
  // mouse and keys are then, and its next pause forgets it.
  g.platform.UnaskedFrame();
  DrawGameScreen(g);
  DrawStackStrips(g);
  g.platform.FlipBuffers(-1);
}

void RunComputerTurn(Game& g) {
  g.probeRow = 0;
  for (int pass = 0; pass < COMPUTER_MOVE_PASSES; ++pass) {
    g.probeTries = 0;
    ClearHexUsed(g);
    g.phase = PHASE_MOVEMENT;
    // Moves count at once: a chit moved into a later hex is visited again in this pass.
    for (int c = 1; c <= BOARD_COLS; ++c) {
      for (int r = 1; r <= BOARD_ROWS; ++r) {
        for (int s = 1; s <= MAX_STACK; ++s) {
          if (g.board(c, r, s) != 0) VisitSlot(g, c, r, s);
        }
      }
    }
  }
  RunComputerCombat(g);
}

}  // namespace vennick
