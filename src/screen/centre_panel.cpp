/*
 * Draws the text panel between the two stack strips, in a fixed order: the title block before any
 * interaction, the status block with army counts, the current phase's banner and hint, any pending
 * message, then the details of the strip cell under the mouse. All blocks write through one Game
 * and share its flags. The unit details set unitInfoShown, and the earlier blocks read it, so they
 * react to what the previous draw showed. The fire-power preview is computed just before the unit
 * details because the acting strip prints it. A message or unit details hide the title and banner
 * lines, but phase hints still appear.
 */
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/text.h"
#include "screen/screen.h"

namespace vennick {
namespace {

// Shared by the title and status blocks, which both draw it at the hint position and only in
// PHASE_START.
const char* const kStartHint = "Press Next To Begin Movement Phase";

// Each credit line fits the panel: at most 19 characters of 8 pixels from x 435.
const char* const kCreditLines[3] = {"Two armies, one map", "Left-click: stack A",
                                     "Right-click: hex B"};
// Paired by index with kCreditLines; the edition name above them takes y 680.
constexpr int kCreditYs[3] = {698, 724, 744};

// A panel line drawn at PANEL_TEXT_X, with y passed straight to DrawText.
struct PanelLine {
  int y;
  std::string text;
};

// Folds the pieces left to right through ConcatStrings, starting from an empty string, so an empty
// list yields an empty string.
std::string Join(std::initializer_list<std::string> pieces) {
  std::string text;
  for (const std::string& piece : pieces) text = ConcatStrings(text, piece);
  return text;
}

// Every panel line shares the left x 435. Hints go to x 620 at y 744, to the right of any banner
// line drawn at that same y.
void DrawPanelLine(Game& g, int y, const std::string& text) {
  g.platform.DrawText(text, PANEL_TEXT_X, y);
}

void DrawHint(Game& g, const std::string& text) {
  g.platform.DrawText(text, PANEL_HINT_X, PANEL_HINT_Y);
}

// Shown only on the untouched start screen: PHASE_START, no interaction yet, no unit details in
// the previous draw and no message.
void DrawTitleBlock(Game& g) {
  if (!(g.phase == PHASE_START && g.playerInteracted == 0 && g.unitInfoShown == 0 &&
        g.panelMessage == MSG_NONE)) {
    return;
  }
  DrawPanelLine(g, 680, g.hotseat() ? "   vennick-hotseat" : "     vennick-solo");
  for (int i = 0; i < 3; ++i) DrawPanelLine(g, kCreditYs[i], kCreditLines[i]);
  DrawHint(g, kStartHint);
}

// Counts slots 1..MAX_STACK of every hex in columns 1..BOARD_COLS and rows 1..BOARD_ROWS. Numbers
// 1..98 go to lowIdChitCount and 100..499 to highIdChitCount, so 0, 99 and 500 or more count in
// neither.
void CountChitsOfBothArmies(Game& g) {
  g.lowIdChitCount = 0;
  g.highIdChitCount = 0;
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      for (int k = 1; k <= MAX_STACK; ++k) {
        int n = g.board(c, r, k);
        if (IsFirstArmy(n)) ++g.lowIdChitCount;
        if (SIDE_SPLIT_ID < n && n < 500) ++g.highIdChitCount;
      }
    }
  }
}

// Replaces the title once the player has interacted, still in PHASE_START, and is hidden while a
// chit is held or unit details are up. The counts are recomputed on every draw that passes this
// test.
void DrawStatusBlock(Game& g) {
  if (!(g.playerInteracted == 1 && g.phase == PHASE_START && g.unitInfoShown == 0 &&
        g.holdingChit == 0)) {
    return;
  }
  CountChitsOfBothArmies(g);
  // The labels are the game's own: "Enemy" counts the army at the controls.
  DrawPanelLine(g, 680, Join({"Enemy Units= ", IntToString(g.lowIdChitCount)}));
  DrawPanelLine(g, 692, Join({"Your Units = ", IntToString(g.highIdChitCount)}));
  if (g.hotseat()) DrawPanelLine(g, 704, Join({"side ", IntToString(g.sideSwapped)}));
  // Shown as soon as either army has no chit left in those slots.
  if (g.lowIdChitCount == 0 || g.highIdChitCount == 0) DrawPanelLine(g, 716, "GAME OVER");
  DrawPanelLine(g, 728, Join({"Turn          = ", IntToString(g.turnNumber)}));
  DrawHint(g, kStartHint);
}

// A banner line in each edition's wording.
struct BannerLine {
  int y;
  const char* hotseat;
  const char* solo;
};
struct PhaseBanner {
  int phase;
  std::vector<BannerLine> lines;
  const char* hint;
};

// In drawing order; the fire phase has no line at y 744.
const std::vector<PhaseBanner>& PhaseBanners() {
  // Built once on first call. Each phase appears once, so at most one banner matches a draw, and
  // PHASE_START has none.
  static const std::vector<PhaseBanner> banners = {
      {PHASE_RALLY,
       {{680, "       Vennick", "        Vennick"},
        {698, "  RALLY PHASE", "       RALLY "},
        {724, "Each Hex needs to", "       RALLY"},
        {744, "      Rally", "       PHASE"}},
       "Press Rally Or Press Next To Begin Shooting Phase"},
      {PHASE_MOVEMENT,
       {{680, "        Vennick", "        Vennick"},
        {698, "     MOVEMENT", "      MOVEMENT "},
        {724, "     MOVEMENT ", "      MOVEMENT "},
        {744, "      PHASE", "       PHASE"}},
       "Move Or Press Next To Begin Rally Phase"},
      {PHASE_FIRE,
       {{680, "        Vennick", "        Vennick"},
        {698, "   FIRE PHASE", "   FIRE PHASE"},
        {724, "  Attacker Fires ", "  Attacker Fires "}},
       "Press Shoot Or Press Next To Begin Fight Phase"},
      {PHASE_FIGHT,
       {{680, "        Vennick", "        Vennick"},
        {698, "       Fight", "       Fight"},
        {724, "      BAYONETS", "      BAYONETS"},
        {744, "  same hex Battle", "  same hex Battle"}},
       "Press Fight Or Press END To Begin Computers Turn"},
  };
  return banners;
}

void DrawPhaseBanners(Game& g) {
  for (const PhaseBanner& banner : PhaseBanners()) {
    if (g.phase != banner.phase) continue;
    // A message or the unit information takes the banner's place; the hint always stays.
    if (g.unitInfoShown == 0 && g.panelMessage == MSG_NONE) {
      for (const BannerLine& line : banner.lines) {
        // The hotseat edition and the solo edition each read their own wording of the same line.
        DrawPanelLine(g, line.y, g.hotseat() ? line.hotseat : line.solo);
      }
    }
    DrawHint(g, banner.hint);
  }
}

// MSG_NONE and any unlisted code fall to the default and add nothing.
std::vector<PanelLine> MessageLines(const Game& g) {
  switch (g.panelMessage) {
    case MSG_FIRE_RESULT:
      // Hits are shots minus misses: shotCount 6 and missCount 2 end the last line with "Hts=4".
      return {{680, Join({"FirePw=", IntToString(g.shotCount), " &SWs"})},
              {698, Join({"Missed        =", IntToString(g.missCount)})},
              {724, Join({"Total Targets =", IntToString(g.targetCount)})},
              {744, Join({"Destroyed=", IntToString(g.destroyedCount), " Hts=",
                          IntToString(g.shotCount - g.missCount)})}};
    case MSG_RALLY_RESULT:
      return {{680, Join({"Total Rally = ", IntToString(g.rallyCount)})},
              {694, Join({"Fire Not Avail", IntToString(g.rallyCount)})},
              {706, Join({"Untill Next Turn", IntToString(g.rallyCount)})}};
    case MSG_FIRE_REFUSED:
      return {{680, "Command Not"},
              {694, "Acepted, check"},
              {706, "Range,attackers"},
              {718, "& Targets etc..."}};
    case MSG_MOVE_REFUSED:
      return {{680, "Command Not"},
              {694, "Acepted, check"},
              {706, "RANGE! and"},
              {718, "selected chits"}};
    case MSG_HOLDING_CHIT:
      return {{680, "Now your Holding"},
              {694, "A CHIT,Left-click"},
              {706, "A Location in the"},
              {718, "Bottom Left Stack"},
              {730, "To SWAP CHITs"}};
    default:
      return {};
  }
}

// The two strips differ only in where their cells lie, which hex they show, and that the
// acting strip reports the fired state and the selection's preview.
struct UnitInfoStrip {
  int cellLeft;  // the excluded left bound of cell 1
  // Pointers to the Game members holding this strip's hex, read as g.*col, so one routine serves
  // both strips.
  int Game::*col;
  int Game::*row;
  bool acting;
};
// Cell k of strip A lies strictly between 2 + 54(k - 1) and 56 + 54(k - 1). Cell 1 is 2 < x < 56
// and cell 2 is 56 < x < 110, so x 56 shows neither; strip B's cells start after 592.
const UnitInfoStrip kStripA = {STRIP_A_X - 1, &Game::hexACol, &Game::hexARow, true};
const UnitInfoStrip kStripB = {STRIP_B_X - 1, &Game::hexBCol, &Game::hexBRow, false};

// Returns the text for y 704, or an empty string when no line should be drawn. The other strip
// shows fire power and bonus only when the chit's fire power is above zero. It reads
// supportWeaponBonus, so that value must already be set for this chit.
std::string FirePowerLine(Game& g, const UnitInfoStrip& strip, int n) {
  std::string firePower = IntToString(g.unitTable(n, UT_FIRE_POWER));
  std::string bonus = IntToString(g.supportWeaponBonus);
  if (!strip.acting) {
    if (g.unitTable(n, UT_FIRE_POWER) > 0) return Join({"FirePw ", firePower, " SW ", bonus});
    return std::string();
  }
  // The acting strip ends with the whole selection's preview, not the chit's own fire power.
  std::string rest = Join({firePower, " SW ", bonus, " \\", IntToString(g.firePower)});
  // Example on the acting strip: fire power 5, grenade bonus 4, preview 12 and not fired give
  // "FirePw=5 SW 4 \12". A negative fired value gives no line.
  if (g.unitTable(n, UT_FIRED) == 0) return ConcatStrings("FirePw=", rest);
  if (g.unitTable(n, UT_FIRED) > 0) return ConcatStrings("Fired=", rest);
  return std::string();
}

// Draws slot k's details only when the mouse is strictly inside that cell, the slot's row marks a
// real unit and no message is up. The cells and the two strips do not overlap, so one draw shows
// at most one cell's details.
void DrawUnitInformation(Game& g, const UnitInfoStrip& strip, int k) {
  int left = strip.cellLeft + STRIP_SLOT_STEP * (k - 1);
  int x = g.platform.MouseX();
  int y = g.platform.MouseY();
  int n = g.board(g.*strip.col, g.*strip.row, k);
  bool overCell = left < x && x < left + STRIP_SLOT_STEP && STRIP_Y < y && y < STRIP_CELL_BOTTOM;
  if (!overCell || g.unitTable(n, UT_REAL_UNIT) <= 0 || g.panelMessage != MSG_NONE) return;

  // Read by the title, status and banner blocks on the next draw, because DrawCentrePanel clears
  // it only after they run.
  g.unitInfoShown = 1;
  int weapon = g.unitTable(n, UT_SUPPORT_WEAPON);
  DrawPanelLine(g, 680, Join({"Unit ID ", IntToString(n)}));
  if (weapon == SW_LEADER) DrawPanelLine(g, 692, "Unit is a Leader");
  // Stored in Game before FirePowerLine reads it; SW_NONE and unknown weapons give 0.
  g.supportWeaponBonus = SupportWeaponBonusOf(weapon);
  std::string fireLine = FirePowerLine(g, strip, n);
  if (!fireLine.empty()) DrawPanelLine(g, 704, fireLine);
  if (g.unitTable(n, UT_MOVEMENT_POINTS) > 0) {
    DrawPanelLine(g, 716,
                  Join({"Movement Points ", IntToString(g.unitTable(n, UT_MOVEMENT_POINTS))}));
  }
  if (g.unitTable(n, UT_SHAKEN) > 0) DrawPanelLine(g, 728, "Unit Shaken ");
  if (g.unitTable(n, UT_STRENGTH) > 0) {
    DrawPanelLine(g, 740, Join({"Unit Str = ", IntToString(g.unitTable(n, UT_STRENGTH))}));
  }
  // All weapon lines share y 752; a chit has one weapon value, so at most one of them is drawn.
  if (weapon == SW_LEADER) DrawPanelLine(g, 752, "Leader +3 ");
  if (weapon == SW_GRENADE) DrawPanelLine(g, 752, "Granaide +4 ");
  if (weapon == SW_HMG) DrawPanelLine(g, 752, "HMG");
}

}  // namespace

void DrawCentrePanel(Game& g) {
  // The blocks before the unit information still see whether the previous draw showed it.
  DrawTitleBlock(g);
  DrawStatusBlock(g);
  DrawPhaseBanners(g);
  for (const PanelLine& line : MessageLines(g)) DrawPanelLine(g, line.y, line.text);

  // Must run before the unit details, because the acting strip's fire line prints the firePower
  // computed here.
  ChooseFirePowerPreview(g);
  // Cleared here so that a draw with the mouse over no real unit leaves it 0 for the next draw's
  // blocks.
  g.unitInfoShown = 0;
  for (int k = 1; k <= MAX_STACK; ++k) DrawUnitInformation(g, kStripA, k);
  for (int k = 1; k <= MAX_STACK; ++k) DrawUnitInformation(g, kStripB, k);
}

}  // namespace vennick
