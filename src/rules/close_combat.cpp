#include "rules/rules.h"

namespace vennick {
namespace {

// Close combat is fire inside one hex: no support weapon, a roll of 9 or on any slot that
// holds no selected enemy misses outright, and every hit shakes.
void Fight(Game& g, UnitNumbers attackers, UnitNumbers victims) {
  ResolveOrder(g, {attackers, false, false, {FIGHT_ROLL_MAX, false, victims, true}});
}

}  // namespace

void FightSameHex(Game& g) { Fight(g, FIRST_ARMY, SECOND_ARMY); }
void FightSameHexComputer(Game& g) { Fight(g, SECOND_ARMY, FIRST_ARMY); }

}  // namespace vennick
