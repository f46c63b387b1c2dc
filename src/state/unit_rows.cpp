/*
 * Fills the unit table from the unit profiles. Each kind's profile goes to its first-army number
 * and to that number plus 100. ResetUnitStats adds only the clearing of UT_FIRED.
 * WriteStartingUnitRows also clears shaken and support weapon on every row and sets
 * START_STRENGTH.
 */
#include "state/state.h"

namespace vennick {
namespace {

void WriteProfile(Game& g) {
  // side is 0 and then 100, the second army's offset.
  for (int side = 0; side <= 100; side += 100) {
    for (int id : UNIT_KIND_IDS) {
      UnitProfile profile = ProfileOf(id);
      g.unitTable(id + side, UT_REAL_UNIT) = profile.realUnit;
      g.unitTable(id + side, UT_LEADER_FLAG) = profile.leaderFlag;
      g.unitTable(id + side, UT_FIRE_POWER) = profile.firePower;
      g.unitTable(id + side, UT_MOVEMENT_POINTS) = profile.movementPoints;
    }
  }
}

}  // namespace

void ResetUnitStats(Game& g) {
  WriteProfile(g);
  for (int n = 0; n < UNIT_ROWS; ++n) g.unitTable(n, UT_FIRED) = 0;
}

void WriteStartingUnitRows(Game& g) {
  WriteProfile(g);
  for (int n = 0; n < UNIT_ROWS; ++n) {
    g.unitTable(n, UT_SHAKEN) = 0;
    g.unitTable(n, UT_FIRED) = 0;
    g.unitTable(n, UT_SUPPORT_WEAPON) = 0;
    g.unitTable(n, UT_STRENGTH) = START_STRENGTH;
  }
}

}  // namespace vennick
