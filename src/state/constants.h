#pragma once

namespace vennick {

// Screen modes.
constexpr int TITLE_WIDTH = 800;
constexpr int TITLE_HEIGHT = 600;
constexpr int SCREEN_WIDTH = 1024;
constexpr int SCREEN_HEIGHT = 768;

// The map and its stacks.
constexpr int BOARD_COLS = 17;
constexpr int BOARD_ROWS = 10;
constexpr int MAX_STACK = 8;
constexpr int STACK_FLOOR = 300;
constexpr int BOARD_TABLE_COLS = 18;
constexpr int BOARD_TABLE_ROWS = 11;
constexpr int BOARD_TABLE_SLOTS = 21;

// Unit numbers.
constexpr int UNIT_ROWS = 300;           // rows 0..299 are unit rows in both editions
constexpr int SIDE_SPLIT_ID = 99;        // 1..98 the side at the controls, above 99 the other
constexpr int LONG_RANGE_FIRST_ID = 73;  // the second army's long-range chits start at 173
// The two armies by unit number: the side at the controls (1..98) and the other (100 and up).
constexpr bool IsFirstArmy(int n) { return 0 < n && n < SIDE_SPLIT_ID; }
constexpr bool IsSecondArmy(int n) { return n > SIDE_SPLIT_ID; }
constexpr bool BelongsToArmy(int n, bool firstArmy) {
  return firstArmy ? IsFirstArmy(n) : IsSecondArmy(n);
}
constexpr int START_STRENGTH = 10;
constexpr int UNIT_KIND_COUNT = 32;

// Columns of the unit table.
constexpr int UT_REAL_UNIT = 1;
constexpr int UT_LEADER_FLAG = 2;
constexpr int UT_FIRE_POWER = 3;
constexpr int UT_MOVEMENT_POINTS = 4;
constexpr int UT_SHAKEN = 5;
constexpr int UT_FIRED = 6;
constexpr int UT_STRENGTH = 7;
constexpr int UT_SPARE = 8;
constexpr int UT_SUPPORT_WEAPON = 9;
constexpr int UNIT_ROW_WIPE_COLUMNS = 250;

// Support weapons and their fire-power bonus in normal fire.
constexpr int SW_NONE = 0;
constexpr int SW_LEADER = 1;
constexpr int SW_GRENADE = 2;
constexpr int SW_HMG = 3;
constexpr int LEADER_BONUS = 3;
constexpr int GRENADE_BONUS = 4;
constexpr int HMG_BONUS = 5;

// Phases of a turn.
constexpr int PHASE_START = 0;
constexpr int PHASE_MOVEMENT = 1;
constexpr int PHASE_RALLY = 2;
constexpr int PHASE_FIRE = 3;
constexpr int PHASE_FIGHT = 4;

// Centre panel messages.
constexpr int MSG_NONE = 0;
constexpr int MSG_FIRE_RESULT = 1;
constexpr int MSG_RALLY_RESULT = 2;
constexpr int MSG_FIRE_REFUSED = 4;
constexpr int MSG_MOVE_REFUSED = 5;
constexpr int MSG_HOLDING_CHIT = 9;

// Hex geometry.
constexpr int HEX_STEP_X = 58;
constexpr int HEX_STEP_Y = 64;
constexpr int HEX_EVEN_SHIFT_Y = 32;
constexpr int HEX_CENTRE_DX = 38;
constexpr int HEX_CENTRE_DY = 33;
constexpr int PICK_EVEN_SHIFT_Y = 33;

// Screen areas of the game view.
constexpr int BOARD_AREA_BOTTOM = 674;
constexpr int STRIP_BOX_Y = 675;
constexpr int STRIP_A_X = 3;
constexpr int STRIP_B_X = 593;
constexpr int STRIP_SLOT_STEP = 54;
constexpr int STRIP_Y = 677;
constexpr int STRIP_CELL_BOTTOM = 727;
constexpr int STRIP_ICON_Y = 702;
constexpr int STRIP_BAR_Y = 730;
constexpr int FIRED_BAR_DX = 36;
constexpr int HELD_CURSOR_OFFSET = 27;

// Buttons: x1 < x < x1 + BUTTON_WIDTH, BUTTON_ROW_Y < y < BUTTON_ROW_BOTTOM.
constexpr int BUTTON_WIDTH = 50;
constexpr int BUTTON_ROW_Y = 736;
constexpr int BUTTON_ROW_BOTTOM = 766;
constexpr int BUTTON_MOVE_X = 3;
constexpr int BUTTON_RALLY_X = 57;
constexpr int BUTTON_SHOOT_X = 111;
constexpr int BUTTON_FIGHT_X = 165;
constexpr int BUTTON_NEXT_X = 219;
constexpr int BUTTON_END_X = 273;
constexpr int BUTTON_NEW_X = 381;

// Map drawing offsets from a hex's top-left pixel.
constexpr int CHIT_DX = 12;
constexpr int CHIT_DY = 7;
constexpr int WEAPON_ICON_OFFSET = 25;
constexpr int STACK_BADGE_DX = 9;
constexpr int STACK_BADGE_DY = 4;

// Centre panel.
constexpr int PANEL_TEXT_X = 435;
constexpr int PANEL_HINT_X = 620;
constexpr int PANEL_HINT_Y = 744;

// The unit numbers of the first army in profile order; the second army's are these + 100.
constexpr int UNIT_KIND_IDS[UNIT_KIND_COUNT] = {1,  2,  3,  4,  5,  13, 14, 15, 51, 52, 53,
                                                54, 55, 63, 64, 65, 21, 22, 23, 24, 25, 33,
                                                34, 35, 71, 72, 73, 74, 75, 83, 84, 85};

// Columns UT_REAL_UNIT..UT_MOVEMENT_POINTS of a unit number's profile.
struct UnitProfile {
  int realUnit;
  int leaderFlag;
  int firePower;
  int movementPoints;
};
// The profile of a first-army unit number n (the second army's n + 100 has the same); the
// numbers outside UNIT_KIND_IDS have none.
UnitProfile ProfileOf(int firstArmyId);

// The normal-fire bonus of a support weapon: 3, 4 or 5 for leader, grenade, HMG, else 0.
int SupportWeaponBonusOf(int weapon);

// Is the number one of the 64 unit numbers?
bool IsUnitNumber(int id);

}  // namespace vennick
