#include <iterator>

#include "state/state.h"
#include "opponent/opponent.h"
#include "rules/rules.h"
#include "screen/screen.h"

namespace vennick {
namespace {

constexpr int AI_FIGHT_ROLL_MAX = 10;

// The human chits each fire round shoots at: first the long-range chits, then any.
constexpr UnitNumbers LONG_RANGE_TARGETS{LONG_RANGE_FIRST_ID, SIDE_SPLIT_ID - 1};
constexpr UnitNumbers ANY_TARGET = FIRST_ARMY;
// A shooter is any slot from 99 up; the fire rule itself sorts out who fires.
constexpr int SHOOTER_FIRST_ID = SIDE_SPLIT_ID;
// The fight selects the slots holding 1 to 99 as the ones to hit.
constexpr UnitNumbers FIGHT_VICTIMS{1, SIDE_SPLIT_ID};

// The order in which a shooter scans the map for target hexes, picked by RandomInt(1, 4):
// columns outer, rows inner, each up or down.
struct ScanOrder {
  bool columnsDown;
  bool rowsDown;
};
constexpr ScanOrder kScanOrders[] = {{false, false}, {true, true}, {false, true}, {true, false}};
constexpr int SCAN_ORDER_COUNT = static_cast<int>(std::size(kScanOrders));

void PauseIfActed(Game& g) {
  if (g.pauseAfterAction == 1 && g.panelMessage > MSG_NONE) WaitForPress(g);
}

bool HexHolds(Game& g, int col, int row, UnitNumbers units) {
  for (int k = 1; k <= MAX_STACK; ++k) {
    if (units.Contains(g.board(col, row, k))) return true;
  }
  return false;
}

void SelectSlotsHolding(Game& g, CheckedArray<int, MAX_STACK + 1>& selected, int col, int row,
                        UnitNumbers units) {
  for (int k = 1; k <= MAX_STACK; ++k) selected[k] = units.Contains(g.board(col, row, k)) ? 1 : 0;
}

// The whole stack of (c, r) fires at target hex (i, j); every call is redrawn, also when the
// rule refused the target, so the player sees the scan go over every hex with a target.
void FireAtHex(Game& g, int c, int r, int i, int j, UnitNumbers targets) {
  g.hexHasTarget = HexHolds(g, i, j, targets) ? 1 : 0;
  // A hex whose slot-1 chit fell earlier in the combat is not packed yet and is passed over.
  if (g.hexHasTarget == 1 && g.board(i, j, 1) != 0) {
    g.hexBCol = i;
    g.hexBRow = j;
    SelectEverySlot(g.chitSelectedA);
    SelectSlotsHolding(g, g.chitSelectedB, i, j, targets);
    g.hexACol = c;
    g.hexARow = r;
    FireSelectedChitsComputer(g);
    RedrawComputerView(g);
    PauseIfActed(g);
  }
  // A refused target leaves the message as it was: clearing it after every hex keeps an old
  // result from pausing the next call.
  g.panelMessage = MSG_NONE;
}

void ScanAndFire(Game& g, int c, int r, const ScanOrder& order, UnitNumbers targets) {
  for (int n = 0; n < BOARD_COLS; ++n) {
    int i = order.columnsDown ? BOARD_COLS - n : 1 + n;
    for (int m = 0; m < BOARD_ROWS; ++m) {
      int j = order.rowsDown ? BOARD_ROWS - m : 1 + m;
      FireAtHex(g, c, r, i, j, targets);
    }
  }
}

// Every slot of a computer stack starts a scan of its own with a roll of its own. In the old
// combat the scan orders run on: the roll starts at its order and goes on through order 4.
void FireRound(Game& g, UnitNumbers targets, bool ordersRunOn) {
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      for (int s = 1; s <= MAX_STACK; ++s) {
        if (g.board(c, r, s) >= SHOOTER_FIRST_ID) {
          int first = g.platform.RandomInt(1, SCAN_ORDER_COUNT);
          int last = ordersRunOn ? SCAN_ORDER_COUNT : first;
          for (int o = first; o <= last; ++o) ScanAndFire(g, c, r, kScanOrders[o - 1], targets);
        }
        g.panelMessage = MSG_NONE;
      }
    }
  }
}

void RallyPass(Game& g) {
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      g.hexACol = c;
      g.hexARow = r;
      RallyHexComputer(g);
      RedrawComputerView(g);
    }
  }
}

// One fight per occupied slot, whichever army holds it: the first call of a hex uses up its
// attackers, and the later ones change nothing.
void CloseCombatPass(Game& g) {
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      for (int s = 1; s <= MAX_STACK; ++s) {
        if (g.board(c, r, s) == 0) continue;
        g.aiRoll = g.platform.RandomInt(1, AI_FIGHT_ROLL_MAX);  // its value changes nothing
        g.hexACol = c;
        g.hexARow = r;
        g.hexBCol = c;
        g.hexBRow = r;
        SelectEverySlot(g.chitSelectedA);
        SelectSlotsHolding(g, g.chitSelectedB, c, r, FIGHT_VICTIMS);
        FightSameHexComputer(g);
        RedrawComputerView(g);
        PauseIfActed(g);
      }
    }
  }
}

// Rally, close combat, and the set-up of the fire phase, common to both forms of the combat.
void RallyAndFight(Game& g) {
  ClearHexUsed(g);
  g.phase = PHASE_RALLY;
  RallyPass(g);
  ClearHexUsed(g);
  g.phase = PHASE_FIGHT;
  CloseCombatPass(g);
  SelectEverySlot(g.chitSelectedA);
  SelectEverySlot(g.chitSelectedB);
  ClearHexUsed(g);
  g.phase = PHASE_FIRE;
  // Chits that attacked in close combat may fire.
  for (int n = 0; n < UNIT_ROWS; ++n) g.unitTable(n, UT_FIRED) = 0;
}

void EndComputerTurn(Game& g) {
  ClearHexUsed(g);
  g.phase = PHASE_START;
}

}  // namespace

void RunComputerCombat(Game& g) {
  RallyAndFight(g);
  FireRound(g, LONG_RANGE_TARGETS, false);
  ClearHexUsed(g);
  g.phase = PHASE_FIRE;
  // UT_FIRED stays: a chit that fired in the first round does not fire in the second.
  FireRound(g, ANY_TARGET, false);
  EndComputerTurn(g);
}

void RunComputerCombatOld(Game& g) {
  RallyAndFight(g);
  FireRound(g, ANY_TARGET, true);
  EndComputerTurn(g);
}

void WaitForPress(Game& g) {
  Platform& p = g.platform;
  // Presses and buttons held from before the pause do not end it.
  p.ClearMouseState();
  p.ClearKeyState();
  g.promptBlink += 1;
  if (g.promptBlink > 1) g.promptBlink = 0;
  for (;;) {
    p.NextLook();
    if (p.MouseDown(MOUSE_LEFT) == 1) return;
    if (p.MouseDown(MOUSE_RIGHT) == 1) return;
    if (p.KeyPressCount(KEY_SPACE) > 0) return;
    if (p.KeyPressCount(KEY_ENTER) > 0) {
      g.pauseAfterAction = 0;
      return;
    }
    // Escape ends only the pause; its press is used up here.
    if (p.KeyPressCount(KEY_ESCAPE) > 0) return;
    DrawGameScreen(g);
    DrawStackStrips(g);
    if (g.promptBlink == 0) p.DrawImage(g.imgPress, PRESS_PROMPT_X, PRESS_PROMPT_Y, 0);
    if (g.promptBlink == 1) p.DrawImage(g.imgPress2, PRESS_PROMPT_X, PRESS2_PROMPT_Y, 0);
    p.FlipBuffers(-1);
  }
}

}  // namespace vennick
