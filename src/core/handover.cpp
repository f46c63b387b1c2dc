#include <utility>

#include "core/core.h"

namespace vennick {
namespace {

template <typename Renumber>
void RenumberMap(Game& g, Renumber renumber) {
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      for (int k = 1; k <= MAX_STACK; ++k) g.board(c, r, k) = renumber(g.board(c, r, k));
    }
  }
}

// Columns 2..9 of row `from` into row `to`; column 1 stays with the row number.
void CopyUnitState(Game& g, int from, int to) {
  for (int c = UT_LEADER_FLAG; c <= UT_SUPPORT_WEAPON; ++c) g.unitTable(to, c) = g.unitTable(from, c);
}

// Each army keeps its look under its new numbers. The pictures are already loaded, so the two
// handles of every pair trade places instead of loading 64 files anew each turn, which would
// leave the replaced pictures in memory for the rest of the run.
void ExchangeChitPictures(Game& g) {
  for (int id : UNIT_KIND_IDS) std::swap(g.chitImage[id], g.chitImage[id + 100]);
}

void HandOverHotseat(Game& g) {
  g.playerInteracted = 1;
  for (int n = 199; n < g.unitTable.rows(); ++n) {
    for (int c = UT_REAL_UNIT; c <= UT_SUPPORT_WEAPON; ++c) g.unitTable(n, c) = 0;
  }
  g.sideSwapped = g.sideSwapped == 0 ? 1 : 0;
  SwapSides(g);
  g.turnNumber += 1;
  g.phase = PHASE_START;
  g.panelMessage = MSG_NONE;
  ResetUnitStats(g);
  ExchangeChitPictures(g);
  ToggleFlag(g.endButtonLamp);
  g.pauseAfterAction = 1;
  ClearHexUsed(g);
}

void HandOverSolo(Game& g) {
  g.playerInteracted = 1;
  g.turnNumber += 1;
  g.phase = PHASE_START;
  g.panelMessage = MSG_NONE;
  ResetUnitStats(g);
  ToggleFlag(g.endButtonLamp);
  g.pauseAfterAction = 1;
  if (g.runComputerTurn) g.runComputerTurn(g);
  ResetUnitStats(g);
  ClearHexUsed(g);
}

}  // namespace

void SwapSides(Game& g) {
  // The second army parks in 201..298 while the first moves up, so no number is met twice.
  RenumberMap(g, [](int n) { return n > SIDE_SPLIT_ID ? n + 100 : n; });
  RenumberMap(g, [](int n) { return 0 < n && n < SIDE_SPLIT_ID ? n + 100 : n; });
  RenumberMap(g, [](int n) { return n > 199 ? n - 200 : n; });

  for (int n = 100; n <= 199; ++n) CopyUnitState(g, n, n + 100);
  for (int n = 0; n <= 99; ++n) CopyUnitState(g, n, n + 100);
  for (int n = 200; n <= 299; ++n) CopyUnitState(g, n, n - 200);
}

void HandOverTurn(Game& g) {
  if (g.hotseat()) {
    HandOverHotseat(g);
  } else {
    HandOverSolo(g);
  }
}

}  // namespace vennick
