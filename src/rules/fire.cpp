#include "state/state.h"
#include "rules/rules.h"

namespace vennick {
namespace {

// The unit numbers each army's fire order works with.
struct FireSide {
  UnitNumbers longRange;  // long-range chits: they start long-range fire and keep its selection
  UnitNumbers firers;     // who fires at normal range
  UnitNumbers targets;    // who a normal-range shot may hit
  void (*longRangeRule)(Game&);
};

constexpr UnitNumbers PLAYER_LONG_RANGE{LONG_RANGE_FIRST_ID, INT_MAX};
constexpr UnitNumbers COMPUTER_LONG_RANGE{LONG_RANGE_FIRST_ID + 100, INT_MAX};

// Both fire ranges are a box less six cells; the box is tested first, and the cells only after
// a draw that stirs the generator with the mouse position.
void FireIfInRange(Game& g, int reach, const FiringOrder& order) {
  int dc = g.hexBCol - g.hexACol;
  int dr = g.hexBRow - g.hexARow;
  if (!InRangeBox(dc, dr, reach)) return;
  StirWithMouse(g);
  if (IsRangeCornerCell(g.hexACol, dc, dr, reach)) return;
  ResolveOrder(g, order);
}

void Fire(Game& g, const FireSide& side) {
  g.longRangeMode = 1;
  for (int k = 1; k <= MAX_STACK; ++k) {
    int n = g.board(g.hexACol, g.hexARow, k);
    if (g.chitSelectedA[k] == 1 && side.longRange.Contains(n) && g.unitTable(n, UT_FIRED) == 0) {
      g.longRangeMode = 2;
      side.longRangeRule(g);
      return;
    }
  }
  FiringOrder order{side.firers, true, false, {FIRE_ROLL_MAX, true, side.targets, false}};
  FireIfInRange(g, FIRE_RANGE, order);
}

void FireFar(Game& g, UnitNumbers longRange) {
  for (int k = 1; k <= MAX_STACK; ++k) {
    if (g.chitSelectedA[k] == 1 && !longRange.Contains(g.board(g.hexACol, g.hexARow, k))) {
      g.chitSelectedA[k] = 0;
    }
  }
  // The hotseat edition counts a roll on an unselected slot as a miss; the solo edition draws
  // it again, as normal fire does.
  FiringOrder order{ANY_UNIT, false, false, {FIRE_ROLL_MAX, !g.hotseat(), ANY_UNIT, false}};
  FireIfInRange(g, LONG_FIRE_RANGE, order);
}

void Hit(Game& g, const ShotRule& rule, int victim, int slot) {
  if (g.unitTable(victim, UT_STRENGTH) == 1) g.destroyedCount += 1;
  g.unitTable(victim, UT_STRENGTH) -= 1;
  if (rule.hitShakes) g.unitTable(victim, UT_SHAKEN) = 1;
  g.shotHit = 1;
  if (g.unitTable(victim, UT_STRENGTH) == 0) g.board(g.hexBCol, g.hexBRow, slot) = 0;
}

constexpr FireSide PLAYER_FIRE{PLAYER_LONG_RANGE, ANY_UNIT, ANY_UNIT, FireLongRange};
constexpr FireSide COMPUTER_FIRE{COMPUTER_LONG_RANGE, SECOND_ARMY, FIRST_ARMY,
                                 FireLongRangeComputer};

}  // namespace

void FireSelectedChits(Game& g) { Fire(g, PLAYER_FIRE); }
void FireSelectedChitsComputer(Game& g) { Fire(g, COMPUTER_FIRE); }
void FireLongRange(Game& g) { FireFar(g, PLAYER_LONG_RANGE); }
void FireLongRangeComputer(Game& g) { FireFar(g, COMPUTER_LONG_RANGE); }

void FireLeaderVariant(Game& g) {
  for (int n = 0; n < UNIT_ROWS; ++n) {
    if (g.unitTable(n, UT_SUPPORT_WEAPON) == SW_LEADER) g.unitTable(n, UT_FIRED) = 0;
  }
  FiringOrder order{ANY_UNIT, false, true, {FIRE_ROLL_MAX, true, ANY_UNIT, false}};
  FireIfInRange(g, FIRE_RANGE, order);
}

void ResolveOrder(Game& g, const FiringOrder& order) {
  g.shotCount = 0;
  g.firePower = 0;
  g.panelMessage = MSG_NONE;
  for (int k = 1; k <= MAX_STACK; ++k) {
    int n = g.board(g.hexACol, g.hexARow, k);
    if (g.chitSelectedA[k] != 1 || n <= 0 || !order.firers.Contains(n)) continue;
    if (g.unitTable(n, UT_SHAKEN) != 0 || g.unitTable(n, UT_FIRED) != 0) continue;
    if (order.leadersOnly && g.unitTable(n, UT_SUPPORT_WEAPON) != SW_LEADER) continue;
    if (g.unitTable(n, UT_FIRE_POWER) > 0) g.firePower += g.unitTable(n, UT_FIRE_POWER);
    if (order.weaponBonus) g.firePower += SupportWeaponBonusOf(g.unitTable(n, UT_SUPPORT_WEAPON));
    g.unitTable(n, UT_FIRED) = 1;
    g.panelMessage = MSG_FIRE_RESULT;
  }
  g.targetCount = 0;
  for (int k = 1; k <= MAX_STACK; ++k) {
    if (g.chitSelectedB[k] == 1) g.targetCount += 1;
  }
  g.destroyedCount = 0;
  g.shotCount = g.firePower;
  g.missCount = 0;
  ResolveFireShots(g, order.shots);
  SweepEliminated(g);
}

void ResolveFireShots(Game& g, const ShotRule& rule) {
  // The draw count runs on from shot to shot and is only reset once it reaches the limit, so
  // that a run of unselected rolls cannot hold the order forever.
  int shotDrawCount = 0;
  const int shots = g.shotCount;
  for (int shot = 0; shot < shots; ++shot) {
    for (;;) {
      int d = g.platform.RandomInt(1, rule.rollMax);
      g.shotHit = 0;
      shotDrawCount += 1;
      if (shotDrawCount > SHOT_DRAW_LIMIT) break;
      if (d > MAX_STACK) {
        g.missCount += 1;
        break;
      }
      if (g.chitSelectedB[d] != 1) {
        if (rule.redrawUnselected) continue;
        g.missCount += 1;
        break;
      }
      int n = g.board(g.hexBCol, g.hexBRow, d);
      if (n > 0 && rule.victims.Contains(n) && g.unitTable(n, UT_STRENGTH) > 0) {
        Hit(g, rule, n, d);
      } else {
        g.missCount += 1;
      }
      break;
    }
    if (shotDrawCount > SHOT_DRAW_LIMIT - 1) shotDrawCount = 0;
  }
}

void SweepEliminated(Game& g) {
  for (int n = 0; n < UNIT_ROWS; ++n) {
    if (g.unitTable(n, UT_STRENGTH) != 0) continue;
    for (int c = 0; c < UNIT_ROW_WIPE_COLUMNS; ++c) g.unitTable(n, c) = 0;
  }
  for (int c = 0; c < BOARD_TABLE_COLS; ++c) {
    for (int r = 0; r < BOARD_TABLE_ROWS; ++r) {
      for (int k = 1; k <= MAX_STACK; ++k) {
        if (g.unitTable(g.board(c, r, k), UT_STRENGTH) == 0) g.board(c, r, k) = 0;
      }
    }
  }
}

}  // namespace vennick
