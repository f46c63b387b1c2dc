#pragma once
#include <climits>

#include "state/game.h"
#include "rules/ranges.h"

namespace vennick {

// Each rule is written once; the two armies' entry points differ only in which unit numbers
// may act and which may be hit, and those are passed to the one body as data.

// An inclusive range of unit numbers.
struct UnitNumbers {
  int lo;
  int hi;
  constexpr bool Contains(int n) const { return lo <= n && n <= hi; }
};
inline constexpr UnitNumbers ANY_UNIT{1, INT_MAX};
inline constexpr UnitNumbers FIRST_ARMY{1, SIDE_SPLIT_ID - 1};
inline constexpr UnitNumbers SECOND_ARMY{SIDE_SPLIT_ID + 1, INT_MAX};

// Movement.
constexpr int ADJACENT_PIXEL_LIMIT = 80;
constexpr int SLOT_PASS_RUNS = 8;

// Fire, long-range fire and close combat.
constexpr int FIRE_ROLL_MAX = 15;
constexpr int FIGHT_ROLL_MAX = 9;
constexpr int SHOT_DRAW_LIMIT = 1000;

// Rally.
constexpr int RALLY_ROLL_MAX = 10;
constexpr int RALLY_SUCCESS_ABOVE = 5;

// Movement: the selected chits of hex A onto hex B (hex A itself or a neighbour).
void MoveSelectedChits(Game& g);
void MoveSelectedChitsComputer(Game& g);

// Fire at hex B within two hexes; an unfired long-range chit in the selection hands the order
// over to long-range fire.
void FireSelectedChits(Game& g);
void FireSelectedChitsComputer(Game& g);
void FireLongRange(Game& g);
void FireLongRangeComputer(Game& g);
// A leaders-only fire routine that no command calls: every selected, unshaken leader fires
// again, each adding its own fire power without the leader's bonus.
void FireLeaderVariant(Game& g);

// How the shots of one order are rolled and what a hit does.
struct ShotRule {
  int rollMax;            // a shot rolls 1..rollMax: 1..8 name a slot of hex B, above 8 misses
  bool redrawUnselected;  // a roll on an unselected slot is drawn again, or else is a miss
  UnitNumbers victims;    // the unit numbers a shot may hit
  bool hitShakes;         // a hit also shakes its victim
};
// The shot loop shared by fire, long-range fire and close combat: shotCount shots at the
// selected slots of hex B, counted into missCount and destroyedCount.
void ResolveFireShots(Game& g, const ShotRule& rule);
// Every unit at strength 0 leaves the unit table and the map.
void SweepEliminated(Game& g);

// Who resolves an order and how its fire power is formed.
struct FiringOrder {
  UnitNumbers firers;
  bool weaponBonus;  // normal fire adds the support weapon's bonus
  bool leadersOnly;  // only leaders fire (the leader variant)
  ShotRule shots;
};
// The common end of fire, long-range fire and close combat, once the range is accepted: the
// counters, the firers, the target count, the shots and the sweep.
void ResolveOrder(Game& g, const FiringOrder& order);

// Close combat inside hex A (hex B equals hex A).
void FightSameHex(Game& g);
void FightSameHexComputer(Game& g);

// Rally of hex A's shaken chits.
void RallyHex(Game& g);
void RallyHexComputer(Game& g);

}  // namespace vennick
