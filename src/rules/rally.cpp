#include "rules/rules.h"

namespace vennick {
namespace {

void Rally(Game& g, UnitNumbers side, bool oncePerPhase) {
  if (oncePerPhase) {
    int& used = g.hexUsed(g.hexACol, g.hexARow, 1);
    if (used == 1) return;
    // An order on a hex with nobody to rally still uses up the hex's rally.
    used = 1;
  }
  g.rallyCount = 0;
  for (int k = 1; k <= MAX_STACK; ++k) {
    int n = g.board(g.hexACol, g.hexARow, k);
    if (!side.Contains(n) || g.unitTable(n, UT_SHAKEN) != 1) continue;
    if (g.platform.RandomInt(1, RALLY_ROLL_MAX) > RALLY_SUCCESS_ABOVE) {
      // Rallying costs the unit its own fire power until the profile is restored.
      g.unitTable(n, UT_SHAKEN) = 0;
      g.unitTable(n, UT_FIRE_POWER) = 0;
      g.rallyCount += 1;
      g.panelMessage = MSG_RALLY_RESULT;
    }
  }
}

}  // namespace

void RallyHex(Game& g) { Rally(g, FIRST_ARMY, true); }
void RallyHexComputer(Game& g) { Rally(g, SECOND_ARMY, false); }

}  // namespace vennick
