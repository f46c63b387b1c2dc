#include "flow/flow.h"
#include "screen/screen.h"

namespace vennick {
namespace {

int StripCellLeft(int stripX, int k) { return stripX - 1 + STRIP_SLOT_STEP * (k - 1); }

bool ClickedStripCell(Game& g, int button, int stripX, int k) {
  int left = StripCellLeft(stripX, k);
  return ClickedIn(g, button, left, STRIP_Y, left + STRIP_SLOT_STEP, STRIP_CELL_BOTTOM);
}

bool ClickedMap(Game& g, int button) {
  return ClickedIn(g, button, 0, 0, SCREEN_WIDTH, BOARD_AREA_BOTTOM);
}

void SelectSide(Game& g, int col, int row, CheckedArray<int, MAX_STACK + 1>& selected,
                bool firstArmy) {
  for (int k = 1; k <= MAX_STACK; ++k) selected[k] = 0;
  for (int k = 1; k <= MAX_STACK; ++k) {
    int n = g.board(col, row, k);
    if (BelongsToArmy(n, firstArmy)) selected[k] = 1;
  }
}

void DropHeldChit(Game& g) {
  g.holdingChit = 0;
  g.heldChitSlot = 0;
  g.heldChit = 0;
}

// A held chit is swapped into slot k of hex A. The pick-up recorded only a slot and the unit
// that stood there; when that slot no longer holds the unit (hex A changed, or its stack did),
// an exchange would put one unit on the map twice and lose another, so the hold is dropped
// instead and the map is left alone.
void SwapHeldChit(Game& g, int k) {
  if (g.board(g.hexACol, g.hexARow, g.heldChitSlot) != g.heldChit) {
    DropHeldChit(g);
    g.panelMessage = MSG_NONE;
    return;
  }
  g.holdingChit = 0;
  g.board(g.hexACol, g.hexARow, g.heldChitSlot) = g.board(g.hexACol, g.hexARow, k);
  g.heldChitSlot = 0;
  g.board(g.hexACol, g.hexARow, k) = g.heldChit;
  g.heldChit = 0;
  g.chitSelectedA[k] = 1;
  g.panelMessage = MSG_NONE;
}

}  // namespace

bool ClickedIn(Game& g, int button, int x1, int y1, int x2, int y2, bool acts) {
  Platform& p = g.platform;
  if (p.MouseDown(button) != 1) return false;
  int x = p.MouseX();
  int y = p.MouseY();
  if (!(x1 < x && x < x2 && y1 < y && y < y2) || !acts) return false;
  p.AwaitRelease(button);
  while (p.MouseDown(button) == 1) {
  }
  return true;
}

void RunFrame(Game& g) {
  Platform& p = g.platform;
  // A fresh screen, the scenario on the first frame, the hotseat edition's save key.
  p.ClearScreen();
  if (g.scenarioPending == 1) ReadScenario(g);
  g.scenarioPending = 0;
  if (g.hotseat() && p.KeyPressCount(KEY_S) != 0) WriteScenario(g);

  // The drawing, between two stirring draws; then the units on the map are recounted.
  StirWithMouse(g);
  DrawGameScreen(g);
  DrawStackStrips(g);
  StirWithMouse(g);
  RecountRealUnits(g);

  // Map clicks choose hex A (left) and hex B (right) and select their chits.
  if (ClickedMap(g, MOUSE_LEFT)) {
    PickHexA(g);
    g.playerInteracted = 1;
    g.panelMessage = MSG_NONE;
    SelectSide(g, g.hexACol, g.hexARow, g.chitSelectedA, true);
  }
  if (ClickedMap(g, MOUSE_RIGHT)) {
    PickHexB(g);
    g.playerInteracted = 1;
    g.panelMessage = MSG_NONE;
    SelectSide(g, g.hexBCol, g.hexBRow, g.chitSelectedB, false);
  }

  // Strip A toggles while nothing is held, swaps while a chit is held.
  if (g.holdingChit == 0) {
    g.heldChitSlot = 0;
    g.heldChit = 0;
    for (int k = 1; k <= MAX_STACK; ++k) {
      if (ClickedStripCell(g, MOUSE_LEFT, STRIP_A_X, k)) {
        ToggleFlag(g.chitSelectedA[k]);
        g.playerInteracted = 1;
        g.panelMessage = MSG_NONE;
      }
    }
  }
  if (g.holdingChit == 1) {
    for (int k = 1; k <= MAX_STACK; ++k) {
      if (ClickedStripCell(g, MOUSE_LEFT, STRIP_A_X, k)) SwapHeldChit(g, k);
    }
  }

  // The held-chit cursor; Space drops the held chit.
  if (g.holdingChit > 0) {
    int x = p.MouseX();
    int y = p.MouseY();
    p.DrawImage(g.imgBox, x - HELD_CURSOR_OFFSET, y - HELD_CURSOR_OFFSET, 0);
  }
  if (p.KeyPressCount(KEY_SPACE) != 0) {
    DropHeldChit(g);
    if (g.panelMessage == MSG_HOLDING_CHIT) g.panelMessage = MSG_NONE;
  }

  // Strip B toggles; strip A pick-ups with the right button.
  for (int k = 1; k <= MAX_STACK; ++k) {
    if (ClickedStripCell(g, MOUSE_LEFT, STRIP_B_X, k)) {
      ToggleFlag(g.chitSelectedB[k]);
      g.playerInteracted = 1;
      g.panelMessage = MSG_NONE;
    }
  }
  for (int k = 1; k <= MAX_STACK; ++k) {
    if (ClickedStripCell(g, MOUSE_RIGHT, STRIP_A_X, k)) {
      g.chitSelectedA[k] = 0;
      g.heldChitSlot = k;
      g.heldChit = g.board(g.hexACol, g.hexARow, k);
      g.holdingChit = 1;
      g.panelMessage = MSG_HOLDING_CHIT;
    }
  }

  // The buttons, the packing, and the frame is shown.
  HandleButtons(g);
  PackStacks(g);
  p.FlipBuffers(-1);
}

}  // namespace vennick
