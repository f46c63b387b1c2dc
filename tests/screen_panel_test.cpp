// The centre panel: title, status, banners, messages and the unit information under the mouse.
#include <string>
#include <vector>

#include "state/state.h"
#include "platform/scripted_platform.h"
#include "screen/screen.h"
#include "test_support.h"

namespace vennick {
namespace {

using Lines = std::vector<std::string>;

// The headless back-end with the mouse wherever the test puts it.
class MousePlatform : public ScriptedPlatform {
 public:
  // Each call counts in `reads`, as MouseY does; the cell test expects 2 * 16 after one draw: an x
  // and a y read for each of the 16 cells of the two strips.
  int MouseX() override {
    ++reads;
    return x;
  }
  int MouseY() override {
    ++reads;
    return y;
  }
  // Where MouseAt puts the pointer; it starts at (0, 0), outside every strip cell.
  int x = 0;
  int y = 0;
  int reads = 0;
};

// A game as start-up leaves it, without pictures; the panel is all text.
struct PanelGame {
  // The platform is handed to the Game before the body runs, so the member order below matters.
  explicit PanelGame(Edition edition = Edition::Hotseat) : game(platform, edition) {
    // The screen size is set before anything is drawn. WriteStartingUnitRows fills only unit-table
    // rows, so the map stays empty and both counts read 0.
    platform.SetGraphicsMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 60, 0);
    WriteStartingUnitRows(game);
  }
  // The texts of one call of DrawGameScreen.
  Lines PanelTexts() {
    // Logging is turned on and the canvas cleared before every draw; the hover test draws five
    // times and expects each result to hold only the texts of that draw.
    platform.canvas().SetLogging(true);
    platform.canvas().Clear();
    DrawGameScreen(game);
    Lines texts;
    for (const std::string& line : platform.canvas().log().Lines()) {
      // rfind with position 0 is a prefix test: image and other log lines are dropped, and text
      // lines keep their order.
      if (line.rfind("text ", 0) == 0) texts.push_back(line);
    }
    return texts;
  }
  void MouseAt(int x, int y) {
    platform.x = x;
    platform.y = y;
  }

  // Declared before `game` on purpose: members are built in declaration order, and game's
  // constructor takes the platform.
  MousePlatform platform;
  Game game;
};

// Builds a line in the log's own format; Text(435, 716, "GAME OVER") gives: text 435 716 "GAME
// OVER".
std::string Text(int x, int y, const std::string& text) {
  return "text " + std::to_string(x) + " " + std::to_string(y) + " \"" + text + "\"";
}
// Every panel line starts at x 435, and the phase hint is always at (620, 744).
std::string Line(int y, const std::string& text) { return Text(435, y, text); }
std::string Hint(const std::string& text) { return Text(620, 744, text); }
// Banners are centred with leading blanks, so expectations count them.
std::string Spaces(int n) { return std::string(static_cast<size_t>(n), ' '); }

const char* const kStartHint = "Press Next To Begin Movement Phase";

TEST(CentrePanel, TitleUntilThePlayerActsThenStatus) {
  struct Case {
    Edition edition;
    int interacted;
    Lines texts;
  };
  // With playerInteracted 0 the title shows, with 1 the status block. The solo status has no
  // "side" line, yet GAME OVER stays at y 716, leaving a gap at 704.
  const Case cases[] = {
      {Edition::Hotseat, 0,
       {Line(680, "   vennick-hotseat"), Line(698, "Two armies, one map"),
        Line(724, "Left-click: stack A"), Line(744, "Right-click: hex B"), Hint(kStartHint)}},
      {Edition::Solo, 0,
       {Line(680, "     vennick-solo"), Line(698, "Two armies, one map"),
        Line(724, "Left-click: stack A"), Line(744, "Right-click: hex B"), Hint(kStartHint)}},
      // An empty map: both counts 0 and one GAME OVER line.
      {Edition::Hotseat, 1,
       {Line(680, "Enemy Units= 0"), Line(692, "Your Units = 0"), Line(704, "side 0"),
        Line(716, "GAME OVER"), Line(728, "Turn          = 0"), Hint(kStartHint)}},
      {Edition::Solo, 1,
       {Line(680, "Enemy Units= 0"), Line(692, "Your Units = 0"), Line(716, "GAME OVER"),
        Line(728, "Turn          = 0"), Hint(kStartHint)}},
  };
  for (const Case& c : cases) {
    PanelGame p(c.edition);
    // The map is empty here, so both counts are 0 and the status shows GAME OVER.
    p.game.playerInteracted = c.interacted;
    EXPECT_EQ(p.PanelTexts(), c.texts);
  }
}

TEST(CentrePanel, StatusCountsEachArmysChitsOnTheWholeMap) {
  PanelGame p(Edition::Hotseat);
  Game& g = p.game;
  g.playerInteracted = 1;
  g.turnNumber = 7;
  g.sideSwapped = 1;
  // The chits are spread over distant hexes and over slots 1, 3, 4 and 8 to show that the count
  // walks every hex and every slot.
  g.board(1, 1, 1) = 1;
  g.board(1, 1, 8) = 98;
  g.board(17, 10, 1) = 6;  // any number 1..98 counts for the army at the controls
  g.board(9, 5, 3) = 101;
  g.board(9, 5, 4) = 99;   // counts for neither
  g.hexACol = 17;          // hex A and B are read nowhere in the count
  // With sideSwapped 1 the three low numbers (1, 98 and 6) show as Enemy Units and 101 as Your
  // Units. 99 falls in neither range, and no GAME OVER line is drawn.
  EXPECT_EQ(p.PanelTexts(),
            (Lines{Line(680, "Enemy Units= 3"), Line(692, "Your Units = 1"), Line(704, "side 1"),
                   Line(728, "Turn          = 7"), Hint(kStartHint)}));
  EXPECT_EQ(g.lowIdChitCount, 3);
  EXPECT_EQ(g.highIdChitCount, 1);

  // With 101 gone the high count falls to 0. One army at zero is enough for GAME OVER, which comes
  // fourth, after the "side" line.
  g.board(9, 5, 3) = 0;
  Lines texts = p.PanelTexts();
  EXPECT_EQ(texts[3], Line(716, "GAME OVER"));
  EXPECT_EQ(g.highIdChitCount, 0);
}

TEST(CentrePanel, PhaseBannersOfEachEdition) {
  struct Case {
    int phase;
    Lines hotseat;
    Lines solo;
    std::string hint;
  };
  // Only phases 1 and 2 differ between the editions. The fire banner has three lines, and each
  // phase's hint names the phase that follows.
  const Case cases[] = {
      {2,
       {Line(680, Spaces(7) + "Vennick"), Line(698, Spaces(2) + "RALLY PHASE"),
        Line(724, "Each Hex needs to"), Line(744, Spaces(6) + "Rally")},
       {Line(680, Spaces(8) + "Vennick"), Line(698, Spaces(7) + "RALLY "),
        Line(724, Spaces(7) + "RALLY"), Line(744, Spaces(7) + "PHASE")},
       "Press Rally Or Press Next To Begin Shooting Phase"},
      {1,
       {Line(680, Spaces(8) + "Vennick"), Line(698, Spaces(5) + "MOVEMENT"),
        Line(724, Spaces(5) + "MOVEMENT "), Line(744, Spaces(6) + "PHASE")},
       {Line(680, Spaces(8) + "Vennick"), Line(698, Spaces(6) + "MOVEMENT "),
        Line(724, Spaces(6) + "MOVEMENT "), Line(744, Spaces(7) + "PHASE")},
       "Move Or Press Next To Begin Rally Phase"},
      {3,
       {Line(680, Spaces(8) + "Vennick"), Line(698, Spaces(3) + "FIRE PHASE"),
        Line(724, Spaces(2) + "Attacker Fires ")},
       {Line(680, Spaces(8) + "Vennick"), Line(698, Spaces(3) + "FIRE PHASE"),
        Line(724, Spaces(2) + "Attacker Fires ")},
       "Press Shoot Or Press Next To Begin Fight Phase"},
      {4,
       {Line(680, Spaces(8) + "Vennick"), Line(698, Spaces(7) + "Fight"),
        Line(724, Spaces(6) + "BAYONETS"), Line(744, Spaces(2) + "same hex Battle")},
       {Line(680, Spaces(8) + "Vennick"), Line(698, Spaces(7) + "Fight"),
        Line(724, Spaces(6) + "BAYONETS"), Line(744, Spaces(2) + "same hex Battle")},
       "Press Fight Or Press END To Begin Computers Turn"},
  };
  for (const Case& c : cases) {
    for (Edition edition : {Edition::Hotseat, Edition::Solo}) {
      PanelGame p(edition);
      p.game.phase = c.phase;
      p.game.playerInteracted = 1;  // no status block outside phase 0
      Lines expected = edition == Edition::Hotseat ? c.hotseat : c.solo;
      // With no message, the hint is the last text drawn after the banner.
      expected.push_back(Hint(c.hint));
      EXPECT_EQ(p.PanelTexts(), expected) << "phase " << c.phase;
    }
  }
}

TEST(CentrePanel, MessageBlocksReplaceTheBannerButKeepTheHint) {
  struct Case {
    int message;
    Lines lines;
  };
  // Values are traced from the setup below: FirePw=12 is shotCount, Missed 9 is missCount, Total
  // Targets 3 is targetCount and Destroyed=2 is destroyedCount. Every "2" of the rally block is
  // rallyCount. Message 3 prints no line of its own, yet the banner is still gone.
  const Case cases[] = {
      {MSG_FIRE_RESULT,
       {Line(680, "FirePw=12 &SWs"), Line(698, "Missed        =9"), Line(724, "Total Targets =3"),
        Line(744, "Destroyed=2 Hts=3")}},
      {MSG_RALLY_RESULT,
       {Line(680, "Total Rally = 2"), Line(694, "Fire Not Avail2"),
        Line(706, "Untill Next Turn2")}},
      {MSG_FIRE_REFUSED,
       {Line(680, "Command Not"), Line(694, "Acepted, check"), Line(706, "Range,attackers"),
        Line(718, "& Targets etc...")}},
      {MSG_MOVE_REFUSED,
       {Line(680, "Command Not"), Line(694, "Acepted, check"), Line(706, "RANGE! and"),
        Line(718, "selected chits")}},
      {MSG_HOLDING_CHIT,
       {Line(680, "Now your Holding"), Line(694, "A CHIT,Left-click"),
        Line(706, "A Location in the"), Line(718, "Bottom Left Stack"),
        Line(730, "To SWAP CHITs")}},
      {3, {}},
  };
  for (const Case& c : cases) {
    PanelGame p(Edition::Solo);
    Game& g = p.game;
    // The fire phase would show a banner, so each case proves that its message replaces it.
    g.phase = PHASE_FIRE;
    g.panelMessage = c.message;
    g.shotCount = 12;
    g.missCount = 9;
    g.targetCount = 3;
    g.destroyedCount = 2;
    g.rallyCount = 2;
    // Here the hint comes first and the message lines follow it, the reverse of the banner order.
    Lines expected = {Hint("Press Shoot Or Press Next To Begin Fight Phase")};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(p.PanelTexts(), expected) << "message " << c.message;
  }
}

TEST(CentrePanel, HoldingAChitInPhaseZeroShowsOnlyTheHoldingLines) {
  for (int interacted : {0, 1}) {
    PanelGame p(Edition::Hotseat);
    p.game.playerInteracted = interacted;
    p.game.holdingChit = 1;
    p.game.panelMessage = MSG_HOLDING_CHIT;
    Lines texts = p.PanelTexts();
    // Exactly five texts for both values of playerInteracted: no title, no status and no start
    // hint beside the holding lines.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], Line(680, "Now your Holding"));
    EXPECT_EQ(texts[4], Line(730, "To SWAP CHITs"));
  }
}

TEST(CentrePanel, HoverCarriesFromOneDrawToTheNext) {
  PanelGame p(Edition::Hotseat);
  Game& g = p.game;
  g.phase = PHASE_FIGHT;
  // Hex A is (4, 3) at start-up, so unit 1 sits in strip A's slot 1, whose cell holds (30, 700).
  g.board(4, 3, 1) = 1;
  g.unitTable(1, UT_REAL_UNIT) = 1;
  const std::string banner = Line(698, Spaces(7) + "Fight");
  const std::string info = Line(680, "Unit ID 1");
  const std::string hint = Hint("Press Fight Or Press END To Begin Computers Turn");
  auto has = [](const Lines& texts, const std::string& line) {
    for (const std::string& t : texts) {
      if (t == line) return true;
    }
    return false;
  };
  struct Step {
    bool onChit;
    bool bannerShown;
    bool infoShown;
    int shownAfter;
  };
  // The banner depends on unitInfoShown as the previous draw left it. Draw 2 is the first over the
  // chit, so it still shows the banner beside the info and then sets the flag. Draw 3 shows info
  // only. Draw 4 is off the chit: it shows neither and clears the flag, so draw 5 brings the
  // banner back.
  const Step steps[] = {
      {false, true, false, 0}, {true, true, true, 1},    {true, false, true, 1},
      {false, false, false, 0}, {false, true, false, 0},
  };
  int n = 0;
  for (const Step& s : steps) {
    ++n;
    if (s.onChit) p.MouseAt(30, 700);
    else p.MouseAt(500, 300);
    Lines texts = p.PanelTexts();
    EXPECT_EQ(has(texts, banner), s.bannerShown) << "draw " << n;
    EXPECT_EQ(has(texts, info), s.infoShown) << "draw " << n;
    EXPECT_TRUE(has(texts, hint)) << "draw " << n;
    EXPECT_EQ(g.unitInfoShown, s.shownAfter) << "draw " << n;
  }
}

TEST(CentrePanel, EachCellTestReadsTheMouseOnce) {
  PanelGame p(Edition::Hotseat);
  p.PanelTexts();
  // 16 cells: eight slots in each of the two strips.
  EXPECT_EQ(p.platform.reads, 2 * 16);
}

TEST(CentrePanel, CellAreasExcludeTheirBounds) {
  struct Case {
    int x, y;
    int unit;  // the unit whose information prints, 0 for none
  };
  // Strip A slot 1 holds 1, slot 2 holds 2, slot 8 holds 3; strip B slot 1 holds 101, slot 8 102.
  const Case cases[] = {
      {2, 700, 0},   {3, 700, 1},   {55, 700, 1},  {56, 700, 0},  {57, 700, 2},
      {30, 677, 0},  {30, 678, 1},  {30, 726, 1},  {30, 727, 0},  {380, 700, 0},
      {381, 700, 3}, {433, 700, 3}, {434, 700, 0}, {592, 700, 0}, {593, 700, 101},
      {645, 700, 101}, {646, 700, 0}, {970, 700, 0}, {971, 700, 102}, {1023, 700, 102},
      {971, 727, 0},
  };
  PanelGame p(Edition::Hotseat);
  Game& g = p.game;
  g.phase = PHASE_MOVEMENT;
  g.board(4, 3, 1) = 1;
  g.board(4, 3, 2) = 2;
  g.board(4, 3, 8) = 3;
  // Hex B is (15, 2) at start-up, so these fill strip B.
  g.board(15, 2, 1) = 101;
  g.board(15, 2, 8) = 102;
  for (const Case& c : cases) {
    p.MouseAt(c.x, c.y);
    Lines ids;
    for (const std::string& t : p.PanelTexts()) {
      if (t.find("Unit ID") != std::string::npos) ids.push_back(t);
    }
    Lines expected;
    if (c.unit != 0) expected.push_back(Line(680, "Unit ID " + std::to_string(c.unit)));
    EXPECT_EQ(ids, expected) << c.x << "," << c.y;
  }
}

TEST(CentrePanel, UnitInformationOfEachStrip) {
  struct Unit {
    int firePower, movementPoints, shaken, fired, strength, weapon;
  };
  struct Case {
    std::string what;
    bool stripB;
    Unit unit;
    Lines lines;
  };
  // The SW figure is the supportWeaponBonus checked below: 3 for a leader, otherwise the weapon's
  // number plus 2. In strip A the preview follows the backslash: 4 + 3 = 7 for the leader and 0 +
  // 5 for the rallied HMG. The fired chit adds nothing, so it shows \0. A chit with 0 movement
  // points loses its 716 line.
  const Case cases[] = {
      {"a leader in strip A shows the preview after its fire line", false,
       {4, 3, 0, 0, 10, SW_LEADER},
       {Line(680, "Unit ID 1"), Line(692, "Unit is a Leader"), Line(704, "FirePw=4 SW 3 \\7"),
        Line(716, "Movement Points 3"), Line(740, "Unit Str = 10"), Line(752, "Leader +3 ")}},
      {"the same leader in strip B: no '=', no preview", true, {4, 3, 0, 0, 10, SW_LEADER},
       {Line(680, "Unit ID 1"), Line(692, "Unit is a Leader"), Line(704, "FirePw 4 SW 3"),
        Line(716, "Movement Points 3"), Line(740, "Unit Str = 10"), Line(752, "Leader +3 ")}},
      {"a fired, shaken, spent chit in strip A", false, {5, 0, 1, 1, 6, SW_GRENADE},
       {Line(680, "Unit ID 1"), Line(704, "Fired=5 SW 4 \\0"), Line(728, "Unit Shaken "),
        Line(740, "Unit Str = 6"), Line(752, "Granaide +4 ")}},
      {"a rallied chit in strip B prints no fire line", true, {0, 2, 0, 0, 3, SW_HMG},
       {Line(680, "Unit ID 1"), Line(716, "Movement Points 2"), Line(740, "Unit Str = 3"),
        Line(752, "HMG")}},
      {"the rallied chit in strip A still brings its weapon to the preview", false,
       {0, 2, 0, 0, 3, SW_HMG},
       {Line(680, "Unit ID 1"), Line(704, "FirePw=0 SW 5 \\5"), Line(716, "Movement Points 2"),
        Line(740, "Unit Str = 3"), Line(752, "HMG")}},
  };
  for (const Case& c : cases) {
    PanelGame p(Edition::Solo);
    Game& g = p.game;
    g.phase = 5;  // no banner, no hint
    // Unit 1 stands in slot 1 of hex A, selected, and hex B is hex A so that it is in range.
    g.hexBCol = g.hexACol;
    g.hexBRow = g.hexARow;
    g.board(4, 3, 1) = 1;
    // Selected so that the preview in strip A counts it.
    g.chitSelectedA[1] = 1;
    g.unitTable(1, UT_REAL_UNIT) = 1;
    g.unitTable(1, UT_FIRE_POWER) = c.unit.firePower;
    g.unitTable(1, UT_MOVEMENT_POINTS) = c.unit.movementPoints;
    g.unitTable(1, UT_SHAKEN) = c.unit.shaken;
    g.unitTable(1, UT_FIRED) = c.unit.fired;
    g.unitTable(1, UT_STRENGTH) = c.unit.strength;
    g.unitTable(1, UT_SUPPORT_WEAPON) = c.unit.weapon;
    // x 10 is strip A's slot 1 and x 600 strip B's slot 1. Hex B is hex A, so both show unit 1.
    p.MouseAt(c.stripB ? 600 : 10, 700);
    EXPECT_EQ(p.PanelTexts(), c.lines) << c.what;
    // The bonus stays in the game after the draw, whichever strip was hovered.
    EXPECT_EQ(g.supportWeaponBonus, c.unit.weapon == SW_LEADER ? 3 : c.unit.weapon + 2) << c.what;
  }
}

TEST(CentrePanel, NoUnitInformationUnderAMessageOrOverAnEmptySlot) {
  struct Case {
    int message;
    int unit;
  };
  // A message hides the info even over a real unit. With no message, an empty slot shows none
  // either.
  const Case cases[] = {{MSG_FIRE_REFUSED, 1}, {MSG_HOLDING_CHIT, 1}, {MSG_NONE, 0}};
  for (const Case& c : cases) {
    PanelGame p(Edition::Hotseat);
    Game& g = p.game;
    g.phase = 5;
    g.panelMessage = c.message;
    g.board(4, 3, 1) = c.unit;
    // Preset to 1 so that each case proves the draw clears it.
    g.unitInfoShown = 1;
    p.MouseAt(30, 700);
    for (const std::string& t : p.PanelTexts()) EXPECT_EQ(t.find("Unit ID"), std::string::npos);
    EXPECT_EQ(g.unitInfoShown, 0);
  }
}

}  // namespace
}  // namespace vennick
