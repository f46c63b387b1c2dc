#pragma once
#include "state/game.h"

namespace vennick {

// Top-left pixel of hex (col, row): 58 (col - 1), 64 (row - 1), 32 lower in even columns.
inline int HexScreenX(int col) { return HEX_STEP_X * (col - 1); }
inline int HexScreenY(int col, int row) {
  return HEX_STEP_Y * (row - 1) + (col % 2 == 0 ? HEX_EVEN_SHIFT_Y : 0);
}

// The hex under the mouse becomes hex A / hex B; a coordinate outside every band stays.
void PickHexA(Game& g);
void PickHexB(Game& g);

// The whole game view except the strips, with the centre panel at its end.
void DrawGameScreen(Game& g);
// The two stack strips, then the stack badges of the map.
void DrawStackStrips(Game& g);

// A first-army unit number and its second-army counterpart, 100 higher.
struct ChitPair {
  int first;
  int second;
};
// The order in which the chits of a hex are drawn (a later pair lies over an earlier one);
// the strips draw their cells by the same table.
extern const ChitPair CHIT_DRAW_ORDER[UNIT_KIND_COUNT];
// The chit picture of a pair member: id's own picture at (x, y) when id is either unit of the
// pair, the first unit's before the second's; nothing otherwise.
void DrawPairChit(Game& g, const ChitPair& pair, int id, int x, int y);

// The picture of support weapon 1..3 for the first army (unit numbers 1..98) or the second
// (above 99). The hotseat edition exchanges the two sets while sideSwapped is 1.
int SupportWeaponIcon(const Game& g, int weapon, bool firstArmy);
// The icon of weapon w at (x, y) when id belongs to the army asked for and carries w.
void DrawWeaponIcon(Game& g, int id, int weapon, bool firstArmy, int x, int y);

// What stands on the map: rallied hexes, every chit with its icon, the badges of stacks.
void DrawUsedHexes(Game& g);
void DrawBoardChits(Game& g);
void DrawStackBadges(Game& g);

// The text area between the strips: title, status, banners, messages, unit information.
void DrawCentrePanel(Game& g);

// The preview of the fire power hex A's selection would bring against hex B, into firePower:
// the step chooses the long-range preview when a first-army long-range chit is selected.
void ChooseFirePowerPreview(Game& g);
void PreviewFirePower(Game& g);
void PreviewLongRangeFirePower(Game& g);

}  // namespace vennick
