#include <array>

#include "screen/screen.h"

namespace vennick {

const ChitPair CHIT_DRAW_ORDER[UNIT_KIND_COUNT] = {
    {1, 101},  {21, 121}, {2, 102},  {22, 122}, {3, 103},  {23, 123}, {4, 104},  {24, 124},
    {5, 105},  {25, 125}, {51, 151}, {71, 171}, {52, 152}, {72, 172}, {53, 153}, {73, 173},
    {54, 154}, {74, 174}, {55, 155}, {75, 175}, {13, 113}, {33, 133}, {14, 114}, {34, 134},
    {15, 115}, {35, 135}, {63, 163}, {83, 183}, {64, 164}, {84, 184}, {65, 165}, {85, 185},
};

namespace {

// Row 0 is the first army's set, row 1 the second's; columns are weapons 1..3.
int Game::* const kWeaponIcons[2][3] = {
    {&Game::imgLmg, &Game::imgMmg, &Game::imgHmg},
    {&Game::imgGlmg, &Game::imgGmmg, &Game::imgGhmg},
};

// Every routine here visits the hexes down each column, the columns left to right, so a hex
// drawn later covers its neighbours drawn earlier.
template <typename DrawHex>
void ForEachHex(DrawHex drawHex) {
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) drawHex(c, r);
  }
}

// The place (1..32) of a unit number's pair in CHIT_DRAW_ORDER; 0 for numbers without a chit.
int DrawRank(int id) {
  static const std::array<int, 200> ranks = [] {
    std::array<int, 200> table{};
    for (int p = 0; p < UNIT_KIND_COUNT; ++p) {
      table[CHIT_DRAW_ORDER[p].first] = p + 1;
      table[CHIT_DRAW_ORDER[p].second] = p + 1;
    }
    return table;
  }();
  return id >= 0 && id < static_cast<int>(ranks.size()) ? ranks[id] : 0;
}

}  // namespace

void DrawPairChit(Game& g, const ChitPair& pair, int id, int x, int y) {
  if (id == pair.first) g.platform.DrawImage(g.chitImage[pair.first], x, y, 0);
  if (id == pair.second) g.platform.DrawImage(g.chitImage[pair.second], x, y, 0);
}

int SupportWeaponIcon(const Game& g, int weapon, bool firstArmy) {
  // The hotseat edition renumbers the armies at every END; exchanging the sets while the sides
  // are swapped keeps each army's icons with the army.
  bool firstSet = firstArmy;
  if (g.hotseat() && g.sideSwapped == 1) firstSet = !firstSet;
  return g.*kWeaponIcons[firstSet ? 0 : 1][weapon - 1];
}

void DrawWeaponIcon(Game& g, int id, int weapon, bool firstArmy, int x, int y) {
  // The side test comes first: an empty slot and the unused number 99 never get an icon.
  if (!BelongsToArmy(id, firstArmy)) return;
  if (g.unitTable(id, UT_SUPPORT_WEAPON) != weapon) return;
  g.platform.DrawImage(SupportWeaponIcon(g, weapon, firstArmy), x, y, 0);
}

void DrawUsedHexes(Game& g) {
  ForEachHex([&g](int c, int r) {
    g.usedDrawX = HexScreenX(c);
    g.usedDrawY = HexScreenY(c, r);
    if (g.hexUsed(c, r, 1) == 1) g.platform.DrawImage(g.imgUsed, g.usedDrawX, g.usedDrawY, 0);
  });
}

void DrawBoardChits(Game& g) {
  g.boardDrawX = 0;
  g.boardDrawY = 0;
  ForEachHex([&g](int c, int r) {
    g.boardDrawX = HexScreenX(c);
    g.boardDrawY = HexScreenY(c, r);
    // Layered by the place of the unit's pair in the drawing order, then by slot: the order
    // in which the pairs of CHIT_DRAW_ORDER, each over the eight slots, would find them.
    int slots[MAX_STACK];
    int count = 0;
    bool occupied = false;
    for (int k = 1; k <= MAX_STACK; ++k) {
      int id = g.board(c, r, k);
      occupied = occupied || id != 0;
      int rank = DrawRank(id);
      if (rank == 0) continue;
      int at = count++;
      while (at > 0 && DrawRank(g.board(c, r, slots[at - 1])) > rank) {
        slots[at] = slots[at - 1];
        --at;
      }
      slots[at] = k;
    }
    if (!occupied) return;  // nothing to draw, no icon either
    for (int i = 0; i < count; ++i) {
      int k = slots[i];
      g.platform.DrawImage(g.chitImage[g.board(c, r, k)], g.boardDrawX + CHIT_DX + k,
                           g.boardDrawY + CHIT_DY + k, 0);
    }
    // Icons lie over all chits of the hex: every leader first, then grenades, then HMGs.
    int iconX = g.boardDrawX + CHIT_DX + WEAPON_ICON_OFFSET;
    int iconY = g.boardDrawY + CHIT_DY + WEAPON_ICON_OFFSET;
    for (int w = SW_LEADER; w <= SW_HMG; ++w) {
      for (int k = 1; k <= MAX_STACK; ++k) {
        int id = g.board(c, r, k);
        DrawWeaponIcon(g, id, w, true, iconX + k, iconY + k);
        DrawWeaponIcon(g, id, w, false, iconX + k, iconY + k);
      }
    }
  });
}

void DrawStackBadges(Game& g) {
  ForEachHex([&g](int c, int r) {
    int x = HexScreenX(c);
    int y = HexScreenY(c, r);
    // Stacks are packed toward slot 1, so a chit above slot 1 means two or more.
    bool stacked = false;
    for (int k = 2; k <= MAX_STACK; ++k) {
      if (g.board(c, r, k) > 0) stacked = true;
    }
    if (stacked) g.platform.DrawImage(g.imgStak, x + STACK_BADGE_DX, y + STACK_BADGE_DY, 0);
  });
}

}  // namespace vennick
