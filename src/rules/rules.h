#pragma once
#include "core/game.h"
#include "rules/ranges.h"

namespace vennick {

// Movement: the selected chits of hex A onto hex B (hex A itself or a neighbour).
void MoveSelectedChits(Game& g);
void MoveSelectedChitsComputer(Game& g);

// Fire at hex B within two hexes; an unfired long-range chit in the selection hands the order
// over to long-range fire.
void FireSelectedChits(Game& g);
void FireSelectedChitsComputer(Game& g);
void FireLongRange(Game& g);
void FireLongRangeComputer(Game& g);
// A leaders-only fire routine that no command calls.
void FireLeaderVariant(Game& g);
// Every unit at strength 0 leaves the unit table and the map.
void SweepEliminated(Game& g);

// Close combat inside hex A (hex B equals hex A).
void FightSameHex(Game& g);
void FightSameHexComputer(Game& g);

// Rally of hex A's shaken chits.
void RallyHex(Game& g);
void RallyHexComputer(Game& g);

}  // namespace vennick
