#include "state/state.h"
#include "rules/rules.h"

namespace vennick {
namespace {

bool OutsideBoard(const Game& g) {
  return g.hexACol > BOARD_COLS || g.hexARow > BOARD_ROWS || g.hexBCol > BOARD_COLS ||
         g.hexBRow > BOARD_ROWS;
}

bool BeyondNeighbourBox(const Game& g) {
  return g.hexBCol - g.hexACol > 1 || g.hexACol - g.hexBCol > 1 || g.hexBRow - g.hexARow > 1 ||
         g.hexARow - g.hexBRow > 1;
}

// The 3 x 3 box of columns and rows holds two corners that are no neighbours on the shifted
// columns; the pixel positions of the last draw tell them apart.
bool TooFarOnScreen(const Game& g) {
  return g.hexBScreenX - g.hexAScreenX > ADJACENT_PIXEL_LIMIT ||
         g.hexAScreenX - g.hexBScreenX > ADJACENT_PIXEL_LIMIT ||
         g.hexBScreenY - g.hexAScreenY > ADJACENT_PIXEL_LIMIT ||
         g.hexAScreenY - g.hexBScreenY > ADJACENT_PIXEL_LIMIT;
}

// The slot of hex B a mover joins: the empty slot just above the highest chit, or slot 1 of
// an empty stack; 0 when the stack has no such slot.
int TargetSlot(Game& g) {
  for (int k = MAX_STACK; k >= 2; --k) {
    if (g.board(g.hexBCol, g.hexBRow, k - 1) > 0 && g.board(g.hexBCol, g.hexBRow, k) == 0) {
      return k;
    }
  }
  return g.board(g.hexBCol, g.hexBRow, 1) == 0 ? 1 : 0;
}

void MoveChits(Game& g, UnitNumbers movers) {
  if (OutsideBoard(g) || BeyondNeighbourBox(g) || TooFarOnScreen(g)) return;
  WriteStackFloors(g);
  // Before each placement attempt every stack but hex A's is packed (eight passes, which pack
  // fully). After the first packing nothing outside hex A comes unpacked: a mover always joins
  // on top of hex B's stack. So later packings would change nothing, and one compaction serves.
  bool packed = false;
  for (int run = 0; run < SLOT_PASS_RUNS; ++run) {
    for (int s = 1; s <= MAX_STACK; ++s) {
      int u = g.board(g.hexACol, g.hexARow, s);
      if (g.chitSelectedA[s] != 1 || u <= 0 || !movers.Contains(u)) continue;
      // Hex A keeps its gaps for the whole call: the slots named by the selection must keep
      // naming the chits that stood in them.
      if (!packed) CompactStacks(g, g.hexACol, g.hexARow);
      packed = true;
      int target = TargetSlot(g);
      if (target > 0 && g.unitTable(u, UT_MOVEMENT_POINTS) > 0 && g.unitTable(u, UT_SHAKEN) == 0) {
        g.board(g.hexBCol, g.hexBRow, target) = u;
        g.unitTable(u, UT_MOVEMENT_POINTS) -= 1;
        g.board(g.hexACol, g.hexARow, s) = 0;
      }
    }
  }
  PackPass(g);
}

}  // namespace

void MoveSelectedChits(Game& g) { MoveChits(g, FIRST_ARMY); }
void MoveSelectedChitsComputer(Game& g) { MoveChits(g, SECOND_ARMY); }

}  // namespace vennick
