#include <utility>

#include "flow/flow.h"

namespace vennick {
namespace {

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
  if (g.runComputerTurn) {
    g.runComputerTurn(g);
    // The computer's frames are over, and END's frame goes on without a look of its own: what
    // is made from here on waits for the next frame's look, as it would made slowly.
    g.platform.ResumeAsking();
  }
  ResetUnitStats(g);
  ClearHexUsed(g);
}

}  // namespace

void HandOverTurn(Game& g) {
  if (g.hotseat()) {
    HandOverHotseat(g);
  } else {
    HandOverSolo(g);
  }
}

}  // namespace vennick
