#include "screen/screen.h"

namespace vennick {
namespace {

// One cell of a strip: the unit number in its slot and the cell's left x.
struct StripCell {
  int id;
  int x;
};

}  // namespace

void DrawStackStrips(Game& g) {
  Platform& p = g.platform;
  for (int k = 1; k <= MAX_STACK; ++k) {
    int offset = STRIP_SLOT_STEP * (k - 1);
    // Cell k of both strips is drawn before cell k + 1 of either, strip A first at every layer.
    const StripCell cells[2] = {
        {g.board(g.hexACol, g.hexARow, k), STRIP_A_X + offset},
        {g.board(g.hexBCol, g.hexBRow, k), STRIP_B_X + offset},
    };
    for (const ChitPair& pair : CHIT_DRAW_ORDER) {
      for (const StripCell& cell : cells) DrawPairChit(g, pair, cell.id, cell.x, STRIP_Y);
    }
    for (const StripCell& cell : cells) {
      if (g.unitTable(cell.id, UT_SHAKEN) == 1 && cell.id > 0) {
        p.DrawImage(g.imgShaken, cell.x, STRIP_Y, 0);
      }
    }
    // The bars tell the side at the controls what it has used up; the other army never gets them.
    for (const StripCell& cell : cells) {
      if (g.unitTable(cell.id, UT_MOVEMENT_POINTS) == 0 && IsFirstArmy(cell.id)) {
        p.DrawImage(g.imgBar, cell.x, STRIP_BAR_Y, 0);
      }
    }
    for (const StripCell& cell : cells) {
      if (g.unitTable(cell.id, UT_FIRED) == 1 && IsFirstArmy(cell.id)) {
        p.DrawImage(g.imgBbar, cell.x + FIRED_BAR_DX, STRIP_BAR_Y, 0);
      }
    }
    for (const StripCell& cell : cells) {
      for (bool firstArmy : {true, false}) {
        for (int w = SW_LEADER; w <= SW_HMG; ++w) {
          DrawWeaponIcon(g, cell.id, w, firstArmy, cell.x + WEAPON_ICON_OFFSET, STRIP_ICON_Y);
        }
      }
    }
  }
  DrawStackBadges(g);
}

}  // namespace vennick
