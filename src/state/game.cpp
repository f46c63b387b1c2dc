/*
 * Holds the fixed data behind the game state: unit profiles by number, support-weapon bonuses, the
 * unit-number check, the Game constructor that sizes its tables by edition, and two tables that
 * pair Game members with names and picture files. The profile and bonus lookups are pure functions
 * over constant tables. The two member tables are built once on first call and returned by
 * reference. Second-army numbers are first-army numbers plus 100, so IsUnitNumber strips the 100
 * before checking the shared list of 32 kinds.
 */
#include "state/game.h"

namespace vennick {

namespace {

// A group of first-army numbers sharing one profile. Only the first count entries of ids are read;
// the rest are zero-filled.
struct ProfileRow {
  int ids[5];
  int count;
  UnitProfile profile;
};

// The unit profile by groups of first-army numbers (the second army's are the same + 100).
constexpr ProfileRow kProfile[] = {
    {{1, 2}, 2, {1, 1, 3, 4}},          {{3, 4, 5}, 3, {1, 0, 5, 4}},
    {{13}, 1, {1, 0, 4, 4}},            {{14}, 1, {1, 0, 5, 3}},
    {{15}, 1, {1, 0, 5, 4}},            {{51, 52, 53, 54, 55}, 5, {1, 0, 5, 4}},
    {{63, 64, 65}, 3, {1, 0, 5, 4}},    {{21, 22}, 2, {1, 0, 3, 4}},
    {{23, 24, 25}, 3, {1, 0, 5, 4}},    {{33, 34, 35}, 3, {1, 0, 5, 4}},
    {{71, 72, 73}, 3, {1, 0, 3, 4}},    {{74, 75}, 2, {1, 0, 5, 2}},
    {{83, 84, 85}, 3, {1, 0, 5, 9}},
};

}  // namespace

// Scans the groups in order and returns the first match; each of the 32 numbers in UNIT_KIND_IDS
// appears in exactly one group. Example: 14 gives {1, 0, 5, 3}, a real non-leader unit with fire
// power 5 and 3 movement points. Any number outside the table, including second-army numbers such
// as 114, gives all zeros.
UnitProfile ProfileOf(int firstArmyId) {
  for (const ProfileRow& row : kProfile) {
    for (int i = 0; i < row.count; ++i) {
      if (row.ids[i] == firstArmyId) return row.profile;
    }
  }
  return {0, 0, 0, 0};
}

// Any value other than the three weapons, SW_NONE included, gives 0.
int SupportWeaponBonusOf(int weapon) {
  switch (weapon) {
    case SW_LEADER:
      return LEADER_BONUS;
    case SW_GRENADE:
      return GRENADE_BONUS;
    case SW_HMG:
      return HMG_BONUS;
    default:
      return 0;
  }
}

// Rejects 0 and below, 100, and anything above 185, then maps 101..185 to 1..85 for the lookup.
// Example: 173 becomes 73, which is listed, so true; 106 becomes 6, not listed, so false; 199
// fails the range check.
bool IsUnitNumber(int id) {
  int first = id > 100 ? id - 100 : id;
  if (id <= 0 || id == 100 || id > 185) return false;
  for (int n : UNIT_KIND_IDS) {
    if (n == first) return true;
  }
  return false;
}

// The hotseat edition gets a 500 by 550 unit table and solo gets 300 by 250, every cell zero; an
// index past either bound aborts. Board and hexUsed are both 18 by 11 by 21, so 1-based columns
// 1..17 and rows 1..10 fit.
Game::Game(Platform& p, Edition e)
    : platform(p),
      edition(e),
      unitTable(e == Edition::Hotseat ? 500 : 300, e == Edition::Hotseat ? 550 : 250),
      board(BOARD_TABLE_COLS, BOARD_TABLE_ROWS, BOARD_TABLE_SLOTS),
      hexUsed(BOARD_TABLE_COLS, BOARD_TABLE_ROWS, BOARD_TABLE_SLOTS) {}

// Stringizes the member name, so each entry's text always matches the member it points to; a
// member that is not an int fails to compile.
#define VENNICK_WORD(name) {#name, &Game::name}

// Each entry pairs a member's name with a pointer to that int member of Game, in a fixed order.
const std::vector<std::pair<const char*, int Game::*>>& StateWords() {
  static const std::vector<std::pair<const char*, int Game::*>> words = {
      VENNICK_WORD(phase),           VENNICK_WORD(turnNumber),      VENNICK_WORD(panelMessage),
      VENNICK_WORD(hexACol),         VENNICK_WORD(hexARow),         VENNICK_WORD(hexBCol),
      VENNICK_WORD(hexBRow),         VENNICK_WORD(hexAScreenX),     VENNICK_WORD(hexAScreenY),
      VENNICK_WORD(hexBScreenX),     VENNICK_WORD(hexBScreenY),     VENNICK_WORD(moveButtonLamp),
      VENNICK_WORD(shootButtonLamp), VENNICK_WORD(fightButtonLamp), VENNICK_WORD(rallyButtonLamp),
      VENNICK_WORD(nextButtonLamp),  VENNICK_WORD(endButtonLamp),   VENNICK_WORD(playerInteracted),
      VENNICK_WORD(holdingChit),     VENNICK_WORD(heldChitSlot),    VENNICK_WORD(heldChit),
      VENNICK_WORD(sideSwapped),     VENNICK_WORD(scenarioPending), VENNICK_WORD(pauseAfterAction),
      VENNICK_WORD(unitInfoShown),   VENNICK_WORD(commandAccepted), VENNICK_WORD(anyChitSelected),
      VENNICK_WORD(shotCount),       VENNICK_WORD(missCount),       VENNICK_WORD(targetCount),
      VENNICK_WORD(destroyedCount),  VENNICK_WORD(rallyCount),      VENNICK_WORD(firePower),
      VENNICK_WORD(longRangeMode),   VENNICK_WORD(shotHit),         VENNICK_WORD(pickedCol),
      VENNICK_WORD(boardDrawX),      VENNICK_WORD(boardDrawY),      VENNICK_WORD(usedDrawX),
      VENNICK_WORD(usedDrawY),       VENNICK_WORD(lowIdChitCount),  VENNICK_WORD(highIdChitCount),
      VENNICK_WORD(supportWeaponBonus), VENNICK_WORD(probeCol),     VENNICK_WORD(probeRow),
      VENNICK_WORD(probeTries),      VENNICK_WORD(searchColLo),     VENNICK_WORD(searchColHi),
      VENNICK_WORD(searchRowLo),     VENNICK_WORD(searchRowHi),     VENNICK_WORD(repeatColLo),
      VENNICK_WORD(repeatColHi),     VENNICK_WORD(repeatRowLo),     VENNICK_WORD(repeatRowHi),
      VENNICK_WORD(aiRoll),          VENNICK_WORD(hexHasTarget),    VENNICK_WORD(promptBlink),
      VENNICK_WORD(imgLmg),          VENNICK_WORD(imgMmg),          VENNICK_WORD(imgHmg),
      VENNICK_WORD(imgGlmg),         VENNICK_WORD(imgGmmg),         VENNICK_WORD(imgGhmg),
      VENNICK_WORD(imgBakboard),     VENNICK_WORD(imgHexes),        VENNICK_WORD(imgDash),
      VENNICK_WORD(imgSelect),       VENNICK_WORD(imgSelect2),      VENNICK_WORD(imgUsed),
      VENNICK_WORD(imgMov),          VENNICK_WORD(imgShoot),        VENNICK_WORD(imgFight),
      VENNICK_WORD(imgMov2),         VENNICK_WORD(imgShoot2),       VENNICK_WORD(imgFight2),
      VENNICK_WORD(imgBox),          VENNICK_WORD(imgRally),        VENNICK_WORD(imgRally2),
      VENNICK_WORD(imgEnd),          VENNICK_WORD(imgEnd2),         VENNICK_WORD(imgNext),
      VENNICK_WORD(imgNext2),        VENNICK_WORD(imgLostool),      VENNICK_WORD(imgRline),
      VENNICK_WORD(imgYline),        VENNICK_WORD(imgWline),        VENNICK_WORD(imgPress),
      VENNICK_WORD(imgPress2),       VENNICK_WORD(imgCorn),         VENNICK_WORD(imgStak),
      VENNICK_WORD(imgShaken),       VENNICK_WORD(imgBar),          VENNICK_WORD(imgBbar),
      VENNICK_WORD(imgDom),
  };
  return words;
}

// Pairs each picture file with the Game member that holds its image. Paths are relative with
// backslash separators, and only the background comes from files rather than fx.
const std::vector<InterfacePicture>& InterfacePictures() {
  static const std::vector<InterfacePicture> pictures = {
      {".\\fx\\lmg.png", &Game::imgLmg},         {".\\fx\\mmg.png", &Game::imgMmg},
      {".\\fx\\hmg.png", &Game::imgHmg},         {".\\fx\\glmg.png", &Game::imgGlmg},
      {".\\fx\\gmmg.png", &Game::imgGmmg},       {".\\fx\\ghmg.png", &Game::imgGhmg},
      {".\\files\\bakboard.png", &Game::imgBakboard},
      {".\\fx\\hexes.png", &Game::imgHexes},     {".\\fx\\dash.png", &Game::imgDash},
      {".\\fx\\select.png", &Game::imgSelect},   {".\\fx\\select2.png", &Game::imgSelect2},
      {".\\fx\\used.png", &Game::imgUsed},       {".\\fx\\mov.png", &Game::imgMov},
      {".\\fx\\shoot.png", &Game::imgShoot},     {".\\fx\\fight.png", &Game::imgFight},
      {".\\fx\\mov2.png", &Game::imgMov2},       {".\\fx\\shoot2.png", &Game::imgShoot2},
      {".\\fx\\fight2.png", &Game::imgFight2},   {".\\fx\\box.png", &Game::imgBox},
      {".\\fx\\rally.png", &Game::imgRally},     {".\\fx\\rally2.png", &Game::imgRally2},
      {".\\fx\\end.png", &Game::imgEnd},         {".\\fx\\end2.png", &Game::imgEnd2},
      {".\\fx\\next.png", &Game::imgNext},       {".\\fx\\next2.png", &Game::imgNext2},
      {".\\fx\\lostool.png", &Game::imgLostool}, {".\\fx\\rline.png", &Game::imgRline},
      {".\\fx\\yline.png", &Game::imgYline},     {".\\fx\\wline.png", &Game::imgWline},
      {".\\fx\\press.png", &Game::imgPress},     {".\\fx\\press2.png", &Game::imgPress2},
      {".\\fx\\corn.png", &Game::imgCorn},       {".\\fx\\stak.png", &Game::imgStak},
      {".\\fx\\shaken.png", &Game::imgShaken},   {".\\fx\\bar.png", &Game::imgBar},
      {".\\fx\\bbar.png", &Game::imgBbar},       {".\\fx\\dom.png", &Game::imgDom},
  };
  return pictures;
}

// Builds the path from the unit number in decimal: 14 gives .\files\sq14.png and 114 gives
// .\files\sq114.png, so every unit number has its own file.
std::string ChitPicturePath(int unitNumber) {
  return ".\\files\\sq" + std::to_string(unitNumber) + ".png";
}

}  // namespace vennick
