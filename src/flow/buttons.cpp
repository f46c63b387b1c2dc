#include <cstdlib>

#include "flow/flow.h"
#include "rules/rules.h"
#include "screen/screen.h"

namespace vennick {
namespace {

// A button reads the mouse like every click; only then does its phase decide whether it
// waits for the release and acts. A button out of its phase still makes its reads.
bool ClickedButton(Game& g, int x1, bool inItsPhase = true) {
  return ClickedIn(g, MOUSE_LEFT, x1, BUTTON_ROW_Y, x1 + BUTTON_WIDTH, BUTTON_ROW_BOTTOM,
                   inItsPhase);
}

// Is some slot of the hex both occupied and selected?
bool AnySelectedChit(Game& g, int col, int row, const CheckedArray<int, MAX_STACK + 1>& selected) {
  for (int k = 1; k <= MAX_STACK; ++k) {
    if (g.board(col, row, k) > 0 && selected[k] == 1) return true;
  }
  return false;
}

void PressMove(Game& g) {
  g.platform.RandomInt(1, 20);
  g.panelMessage = MSG_NONE;
  g.anyChitSelected = AnySelectedChit(g, g.hexACol, g.hexARow, g.chitSelectedA) ? 1 : 0;
  // The whole 3 x 3 box passes here; the rule itself drops the two corners that are no
  // neighbours, and refuses its own cases without a message.
  g.commandAccepted = g.anyChitSelected == 1 && std::abs(g.hexBCol - g.hexACol) <= 1 &&
                              std::abs(g.hexBRow - g.hexARow) <= 1
                          ? 1
                          : 0;
  if (g.commandAccepted == 1) {
    MoveSelectedChits(g);
    g.hexACol = g.hexBCol;
    g.hexARow = g.hexBRow;
  } else {
    g.panelMessage = MSG_MOVE_REFUSED;
  }
  ToggleFlag(g.moveButtonLamp);
  g.playerInteracted = 1;
}

void PressShoot(Game& g) {
  g.panelMessage = MSG_NONE;
  g.anyChitSelected = AnySelectedChit(g, g.hexBCol, g.hexBRow, g.chitSelectedB) ? 1 : 0;
  g.commandAccepted = g.anyChitSelected;
  if (g.commandAccepted == 1) FireSelectedChits(g);
  // Refused here, out of range, or nobody fired.
  if (g.panelMessage == MSG_NONE) g.panelMessage = MSG_FIRE_REFUSED;
  ToggleFlag(g.shootButtonLamp);
}

void PressFight(Game& g) {
  g.panelMessage = MSG_NONE;
  // One frame of the order as given, drawn over the last one, before the fight resolves.
  DrawGameScreen(g);
  DrawStackStrips(g);
  g.platform.FlipBuffers(-1);
  g.hexBCol = g.hexACol;
  g.hexBRow = g.hexARow;
  FightSameHex(g);
  ToggleFlag(g.fightButtonLamp);
}

void PressRally(Game& g) {
  g.panelMessage = MSG_NONE;
  RallyHex(g);
  ToggleFlag(g.rallyButtonLamp);
}

void PressNext(Game& g) {
  g.playerInteracted = 1;
  g.panelMessage = MSG_NONE;
  g.phase += 1;
  ToggleFlag(g.nextButtonLamp);
  // The new phase's command button is lit.
  g.moveButtonLamp = g.phase == PHASE_MOVEMENT ? 1 : 0;
  g.rallyButtonLamp = g.phase == PHASE_RALLY ? 1 : 0;
  g.shootButtonLamp = g.phase == PHASE_FIRE ? 1 : 0;
  g.fightButtonLamp = g.phase == PHASE_FIGHT ? 1 : 0;
  ClearHexUsed(g);
  for (int n = 0; n < UNIT_ROWS; ++n) g.unitTable(n, UT_FIRED) = 0;
}

}  // namespace

void HandleButtons(Game& g) {
  if (ClickedButton(g, BUTTON_MOVE_X, g.phase == PHASE_MOVEMENT)) PressMove(g);
  if (ClickedButton(g, BUTTON_SHOOT_X, g.phase == PHASE_FIRE)) PressShoot(g);
  if (ClickedButton(g, BUTTON_FIGHT_X, g.phase == PHASE_FIGHT)) PressFight(g);
  if (ClickedButton(g, BUTTON_RALLY_X, g.phase == PHASE_RALLY)) PressRally(g);
  // Next takes its click in every phase and steps on only before close combat.
  if (ClickedButton(g, BUTTON_NEXT_X) && g.phase >= PHASE_START && g.phase < PHASE_FIGHT) {
    PressNext(g);
  }
  if (ClickedButton(g, BUTTON_END_X, g.phase == PHASE_FIGHT)) HandOverTurn(g);
  if (ClickedButton(g, BUTTON_NEW_X)) DealRandomSetUp(g);
}

}  // namespace vennick
