#include "screen/screen.h"

namespace vennick {
namespace {

constexpr int kWlineXs[] = {289, 714};
constexpr int kWlineYs[] = {3, 103, 203, 303, 403, 503, 541};

// The lamp buttons in drawing order: each shows its picture while its lamp holds `lit`.
struct LampButton {
  int Game::*picture;
  int x;
  int Game::*lamp;
  int lit;
};
const LampButton kLampButtons[] = {
    {&Game::imgMov, BUTTON_MOVE_X, &Game::moveButtonLamp, 0},
    {&Game::imgShoot, BUTTON_SHOOT_X, &Game::shootButtonLamp, 0},
    {&Game::imgFight, BUTTON_FIGHT_X, &Game::fightButtonLamp, 0},
    {&Game::imgRally, BUTTON_RALLY_X, &Game::rallyButtonLamp, 0},
    {&Game::imgMov2, BUTTON_MOVE_X, &Game::moveButtonLamp, 1},
    {&Game::imgShoot2, BUTTON_SHOOT_X, &Game::shootButtonLamp, 1},
    {&Game::imgFight2, BUTTON_FIGHT_X, &Game::fightButtonLamp, 1},
    {&Game::imgRally2, BUTTON_RALLY_X, &Game::rallyButtonLamp, 1},
    {&Game::imgNext, BUTTON_NEXT_X, &Game::nextButtonLamp, 0},
    {&Game::imgNext2, BUTTON_NEXT_X, &Game::nextButtonLamp, 1},
    {&Game::imgEnd, BUTTON_END_X, &Game::endButtonLamp, 0},
    {&Game::imgEnd2, BUTTON_END_X, &Game::endButtonLamp, 1},
};

// The phase corner marks the button that leads on from the current phase; the close-combat
// phase has two ways on, Fight and END.
struct PhaseCorner {
  int phase;
  int x;
};
const PhaseCorner kPhaseCorners[] = {
    {PHASE_START, BUTTON_NEXT_X},  {PHASE_MOVEMENT, BUTTON_MOVE_X}, {PHASE_RALLY, BUTTON_RALLY_X},
    {PHASE_FIRE, BUTTON_SHOOT_X},  {PHASE_FIGHT, BUTTON_FIGHT_X},   {PHASE_FIGHT, BUTTON_END_X},
};

void DrawSelectionBoxes(Game& g, const CheckedArray<int, MAX_STACK + 1>& selected, int stripX) {
  // A box frames its cell 2 pixels out, drawn for a selected slot whether or not it holds a chit.
  for (int k = 1; k <= MAX_STACK; ++k) {
    if (selected[k] == 1) {
      g.platform.DrawImage(g.imgBox, stripX - 2 + STRIP_SLOT_STEP * (k - 1), STRIP_BOX_Y, 0);
    }
  }
}

// The frame of hex A or hex B at the position just computed, and its rally mark over it.
void DrawHexFrame(Game& g, int frame, int col, int row, int x, int y) {
  g.platform.DrawImage(frame, x, y, 0);
  if (g.hexUsed(col, row, 1) == 1) g.platform.DrawImage(g.imgUsed, x, y, 0);
}

}  // namespace

void DrawGameScreen(Game& g) {
  Platform& p = g.platform;
  p.DrawImage(g.imgBakboard, 0, 0, 0);
  for (int x : kWlineXs) {
    for (int y : kWlineYs) p.DrawImage(g.imgWline, x, y, 0);
  }
  p.DrawImage(g.imgHexes, 0, 0, 0);
  p.DrawImage(g.imgDash, 0, BOARD_AREA_BOTTOM, 0);

  DrawSelectionBoxes(g, g.chitSelectedA, STRIP_A_X);
  DrawSelectionBoxes(g, g.chitSelectedB, STRIP_B_X);

  for (const LampButton& b : kLampButtons) {
    if (g.*b.lamp == b.lit) p.DrawImage(g.*b.picture, b.x, BUTTON_ROW_Y, 0);
  }
  p.DrawImage(g.imgDom, BUTTON_NEW_X, BUTTON_ROW_Y, 0);
  for (const PhaseCorner& corner : kPhaseCorners) {
    if (g.phase == corner.phase) p.DrawImage(g.imgCorn, corner.x, BUTTON_ROW_Y, 0);
  }

  // The movement rule tests adjacency with these positions until the next draw.
  g.hexAScreenX = HexScreenX(g.hexACol);
  g.hexAScreenY = HexScreenY(g.hexACol, g.hexARow);
  DrawHexFrame(g, g.imgSelect, g.hexACol, g.hexARow, g.hexAScreenX, g.hexAScreenY);
  g.hexBScreenX = HexScreenX(g.hexBCol);
  g.hexBScreenY = HexScreenY(g.hexBCol, g.hexBRow);
  DrawHexFrame(g, g.imgSelect2, g.hexBCol, g.hexBRow, g.hexBScreenX, g.hexBScreenY);

  DrawUsedHexes(g);
  DrawBoardChits(g);

  p.DrawLine(g.hexAScreenX + HEX_CENTRE_DX, g.hexAScreenY + HEX_CENTRE_DY,
             g.hexBScreenX + HEX_CENTRE_DX, g.hexBScreenY + HEX_CENTRE_DY);

  DrawCentrePanel(g);
}

}  // namespace vennick
