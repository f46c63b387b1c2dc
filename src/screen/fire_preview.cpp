#include "rules/ranges.h"
#include "screen/screen.h"

namespace vennick {
namespace {

// The chits the preview counts: selected, of the first army, neither shaken nor fired. It
// shows the player's own selection only, so the second army's chits never count.
bool CountsForPreview(Game& g, int k, int id) {
  return g.chitSelectedA[k] == 1 && IsFirstArmy(id) &&
         g.unitTable(id, UT_SHAKEN) == 0 && g.unitTable(id, UT_FIRED) == 0;
}

void SumSelectedFirePower(Game& g, bool withSupportWeapons) {
  g.firePower = 0;
  for (int k = 1; k <= MAX_STACK; ++k) {
    int id = g.board(g.hexACol, g.hexARow, k);
    if (!CountsForPreview(g, k, id)) continue;
    if (g.unitTable(id, UT_FIRE_POWER) > 0) g.firePower += g.unitTable(id, UT_FIRE_POWER);
    // A rallied chit has no fire power of its own but still brings its weapon.
    if (withSupportWeapons) g.firePower += SupportWeaponBonusOf(g.unitTable(id, UT_SUPPORT_WEAPON));
  }
}

}  // namespace

void ChooseFirePowerPreview(Game& g) {
  g.firePower = 0;
  g.longRangeMode = 0;
  // Any selected long-range chit of the first army, fired or shaken, chooses long range.
  for (int k = 1; k <= MAX_STACK; ++k) {
    int id = g.board(g.hexACol, g.hexARow, k);
    if (g.chitSelectedA[k] == 1 && id >= LONG_RANGE_FIRST_ID && id < 100) {
      g.longRangeMode = 1;
    }
  }
  if (g.longRangeMode == 0) PreviewFirePower(g);
  if (g.longRangeMode == 1) PreviewLongRangeFirePower(g);
}

void PreviewFirePower(Game& g) {
  if (!InFireRange(g.hexACol, g.hexARow, g.hexBCol, g.hexBRow)) return;
  SumSelectedFirePower(g, true);
}

void PreviewLongRangeFirePower(Game& g) {
  if (!InLongFireRange(g.hexACol, g.hexARow, g.hexBCol, g.hexBRow)) return;
  SumSelectedFirePower(g, false);
}

}  // namespace vennick
