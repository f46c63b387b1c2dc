/*
 * Tests HandleButtons, the seven-button row, against a scripted headless mouse. It checks which
 * button acts in which phase and which waits for the release, and the order and clock of its mouse
 * queries. It also checks the exact rectangle of Move and what Move, Shoot, Fight, Rally and Next
 * change on the board, lamps and panel. ButtonGame sets the phase directly and keeps the random
 * draws. The number of draws then serves as the sign of which rule ran. Parameterised cases hold
 * the set-up next to the expected board and message.
 */
#include <functional>

#include "rules_fixture.h"

namespace vennick::test {
namespace {

using Slots = std::vector<int>;

// One scripted click per repeat. The two-click game lets the Move lamp be seen going to 1 and back
// to 0.
std::string ClickScript(int x, int y, const char* button, int clicks) {
  std::string s;
  for (int i = 0; i < clicks; ++i) s += Click(x, y, button);
  return s;
}

// A game whose mouse clicks (press, one frame held, release) at one place; the buttons are
// handled in-process by HandleButtons, as a frame does after the map and the strips.
struct ButtonGame : TestGame {
  // The phase is written straight into the game, instead of being reached with Next clicks.
  ButtonGame(int x, int y, int phase, Edition edition = Edition::Hotseat,
             const char* button = "left", int clicks = 1)
      : TestGame(edition, false, Script(ClickScript(x, y, button, clicks))) {
    game.phase = phase;
    RecordDraws();
  }
  // One call runs the whole button row once, as one frame does.
  void Press() { HandleButtons(game); }
  // A handler that waited for the release has let the virtual clock run past the release.
  bool Waited() const { return platform.clock() > ScriptedPlatform::kUnitsPerFrame; }
};

// A y inside every button's rectangle: the MoveButtonArea cases put its rows at 737..765, and x1 +
// 25 puts x inside.
constexpr int kButtonY = 750;

// ---- Which button acts in which phase, and which waits for the release. ----

struct ButtonCase {
  const char* name;
  int x1;
  // waits gives the phases in which a press holds until the release. acted judges the result from
  // the phase before the press and the number of draws made.
  std::function<bool(int phase)> waits;
  std::function<bool(const Game& g, int phaseBefore, size_t draws)> acted;
};

// Next and New wait in every phase. Next shows it acted by the phase going up one, and New by
// drawing at all. End acts only in the fight phase and is seen by turnNumber reaching 1.
std::vector<ButtonCase> Buttons() {
  return {
      {"Move", BUTTON_MOVE_X, [](int p) { return p == PHASE_MOVEMENT; },
       [](const Game& g, int, size_t) { return g.moveButtonLamp == 1; }},
      {"Shoot", BUTTON_SHOOT_X, [](int p) { return p == PHASE_FIRE; },
       [](const Game& g, int, size_t) { return g.shootButtonLamp == 1; }},
      {"Fight", BUTTON_FIGHT_X, [](int p) { return p == PHASE_FIGHT; },
       [](const Game& g, int, size_t) { return g.fightButtonLamp == 1; }},
      {"Rally", BUTTON_RALLY_X, [](int p) { return p == PHASE_RALLY; },
       [](const Game& g, int, size_t) { return g.rallyButtonLamp == 1; }},
      {"Next", BUTTON_NEXT_X, [](int) { return true; },
       [](const Game& g, int before, size_t) { return g.phase == before + 1; }},
      {"End", BUTTON_END_X, [](int p) { return p == PHASE_FIGHT; },
       [](const Game& g, int, size_t) { return g.turnNumber == 1; }},
      {"New", BUTTON_NEW_X, [](int) { return true; },
       [](const Game&, int, size_t draws) { return draws > 0; }},
  };
}

TEST(Buttons, EachActsInItsPhaseAndOnlyThenWaits) {
  for (const ButtonCase& b : Buttons()) {
    for (int phase = PHASE_START; phase <= PHASE_FIGHT; ++phase) {
      SCOPED_TRACE(std::string(b.name) + " in phase " + std::to_string(phase));
      ButtonGame t(b.x1 + 25, kButtonY, phase);
      t.Press();
      // Next waits in the fight phase too but changes nothing there. Every other button acts
      // exactly when it waits.
      bool acts = b.waits(phase) && !(std::string(b.name) == "Next" && phase == PHASE_FIGHT);
      EXPECT_EQ(t.Waited(), b.waits(phase));
      EXPECT_EQ(b.acted(t.game, phase, t.draws.size()), acts);
    }
  }
}

// ---- The button row reads the mouse before it tests the phase. ----

// The headless back-end, keeping each input query with the clock after it.
class QueryLog : public ScriptedPlatform {
 public:
  using ScriptedPlatform::ScriptedPlatform;
  int MouseDown(int button) override {
    int down = ScriptedPlatform::MouseDown(button);
    Note("MouseDown(" + std::to_string(button) + ")=" + std::to_string(down));
    return down;
  }
  int MouseX() override {
    int x = ScriptedPlatform::MouseX();
    Note("MouseX=" + std::to_string(x));
    return x;
  }
  int MouseY() override {
    int y = ScriptedPlatform::MouseY();
    Note("MouseY=" + std::to_string(y));
    return y;
  }
  // Filled in call order; the tests compare the whole list.
  std::vector<std::string> queries;

 private:
  void Note(const std::string& query) {
    queries.push_back(query + " @" + std::to_string(clock()));
  }
};

struct OutOfPhaseCase {
  const char* button;
  int x1;
  int phase;
  // When inside, y is kButtonY. Otherwise it is BUTTON_ROW_Y, the top edge, which the open
  // rectangle leaves out.
  bool inside;
};

// Lets gtest print a case by name in failure messages.
void PrintTo(const OutOfPhaseCase& c, std::ostream* os) {
  *os << c.button << " phase " << c.phase << (c.inside ? " inside" : " outside");
}

// Every command button (Next and New have no phase before their wait) in every phase but its
// own, with the left button held and the mouse inside its rectangle or on its top edge.
std::vector<OutOfPhaseCase> OutOfPhaseCases() {
  struct Command {
    const char* name;
    int x1;
    int phase;
  };
  // End shares Fight's phase, so both are tested in every phase but PHASE_FIGHT.
  const Command commands[] = {{"Move", BUTTON_MOVE_X, PHASE_MOVEMENT},
                              {"Shoot", BUTTON_SHOOT_X, PHASE_FIRE},
                              {"Fight", BUTTON_FIGHT_X, PHASE_FIGHT},
                              {"Rally", BUTTON_RALLY_X, PHASE_RALLY},
                              {"End", BUTTON_END_X, PHASE_FIGHT}};
  std::vector<OutOfPhaseCase> cases;
  for (const Command& c : commands) {
    for (int phase = PHASE_START; phase <= PHASE_FIGHT; ++phase) {
      if (phase == c.phase) continue;
      for (bool inside : {true, false}) cases.push_back({c.name, c.x1, phase, inside});
    }
  }
  return cases;
}

class ButtonOutOfPhase : public ::testing::TestWithParam<OutOfPhaseCase> {};

TEST_P(ButtonOutOfPhase, ReadsTheMouseThenDoesNothing) {
  const OutOfPhaseCase& c = GetParam();
  int x = c.x1 + 25;
  // The left button is pressed and held, with no release in the script.
  int y = c.inside ? kButtonY : BUTTON_ROW_Y;
  QueryLog platform(Script("move " + std::to_string(x) + " " + std::to_string(y) + "\ndown left\n"));
  platform.SetGraphicsMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 60, 0);
  Game game(platform, Edition::Hotseat);
  WriteStartingUnitRows(game);
  game.phase = c.phase;
  int draws = 0;
  // Counts every random draw. A button that did anything out of phase would show here.
  platform.onRandom = [&](int, int, int) { ++draws; };

  HandleButtons(game);

  // Seven buttons, each reading the held button and then the mouse once: none waits, and each
  // query moves the clock by one unit.
  std::vector<std::string> expected;
  // Button i's three queries land at clocks 3i+1, 3i+2 and 3i+3. For example, the third button (i
  // = 2) logs MouseDown at 7, MouseX at 8 and MouseY at 9, and the seventh ends at 21.
  for (int i = 0; i < 7; ++i) {
    expected.push_back("MouseDown(1)=1 @" + std::to_string(3 * i + 1));
    expected.push_back("MouseX=" + std::to_string(x) + " @" + std::to_string(3 * i + 2));
    expected.push_back("MouseY=" + std::to_string(y) + " @" + std::to_string(3 * i + 3));
  }
  EXPECT_EQ(platform.queries, expected);
  EXPECT_EQ(platform.clock(), 21);
  // Phase, panel, all six lamps and the turn stay as they were.
  EXPECT_EQ(game.phase, c.phase);
  EXPECT_EQ(game.panelMessage, MSG_NONE);
  EXPECT_EQ(game.moveButtonLamp + game.shootButtonLamp + game.fightButtonLamp +
                game.rallyButtonLamp + game.nextButtonLamp + game.endButtonLamp,
            0);
  EXPECT_EQ(game.turnNumber, 0);
  EXPECT_EQ(draws, 0);
}

// Each case gets a unique test name, such as ShootInPhase0OnItsTopEdge.
INSTANTIATE_TEST_SUITE_P(Buttons, ButtonOutOfPhase, ::testing::ValuesIn(OutOfPhaseCases()),
                         [](const auto& info) {
                           const OutOfPhaseCase& c = info.param;
                           return std::string(c.button) + "InPhase" + std::to_string(c.phase) +
                                  (c.inside ? "Inside" : "OnItsTopEdge");
                         });

// With the button up, each of the seven buttons makes its one query and no more.
TEST(Buttons, ReleasedButtonMakesOneQueryPerButton) {
  // With the button up, each button asks MouseDown and goes no further, so the clock runs 1..7 and
  // the mouse position is never read.
  QueryLog platform(Script("move 30 750\n"));
  Game game(platform, Edition::Hotseat);
  game.phase = PHASE_START;
  HandleButtons(game);
  ASSERT_EQ(platform.queries.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(platform.queries[i], "MouseDown(1)=0 @" + std::to_string(i + 1));
  }
}

struct BoundsCase {
  int x, y;
  const char* button;
  bool acts;
};

class MoveButtonArea : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(MoveButtonArea, OpenRectangleLeftButtonOnly) {
  const BoundsCase& c = GetParam();
  ButtonGame t(c.x, c.y, PHASE_MOVEMENT, Edition::Hotseat, c.button);
  t.Press();
  EXPECT_EQ(t.game.moveButtonLamp, c.acts ? 1 : 0);
  // Move makes one 1..20 draw whenever it acts, even when it refuses the order.
  EXPECT_EQ(t.draws.size(), c.acts ? 1u : 0u);
}

// The rectangle is open: x 4..52 and y 737..765 act, while x 3 and 53, y 736 and 766, and the
// right button do not.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MoveButtonArea,
    ::testing::Values(BoundsCase{3, 750, "left", false}, BoundsCase{4, 750, "left", true},
                      BoundsCase{52, 750, "left", true}, BoundsCase{53, 750, "left", false},
                      BoundsCase{30, 736, "left", false}, BoundsCase{30, 737, "left", true},
                      BoundsCase{30, 765, "left", true}, BoundsCase{30, 766, "left", false},
                      BoundsCase{30, 750, "right", false}),
    [](const auto& info) {
      const BoundsCase& c = info.param;
      return std::string("X") + std::to_string(c.x) + "Y" + std::to_string(c.y) +
             (std::string(c.button) == "left" ? "Left" : "Right");
    });

// ---- Move. ----

TEST(MoveButton, RefusedWithoutASelectedChit) {
  ButtonGame t(30, kButtonY, PHASE_MOVEMENT);
  t.Stack(4, 3, {3, 13, 21});
  t.HexA(4, 3);
  t.HexB(4, 4);
  t.game.chitSelectedA[4] = 1;  // an empty slot does not count
  t.Press();
  // Refused, yet the lamp still toggles, playerInteracted is set and the 1..20 draw is still made.
  EXPECT_EQ(t.game.panelMessage, MSG_MOVE_REFUSED);
  EXPECT_EQ(t.game.moveButtonLamp, 1);
  EXPECT_EQ(t.game.playerInteracted, 1);
  EXPECT_EQ(t.game.commandAccepted, 0);
  EXPECT_EQ(t.game.anyChitSelected, 0);
  ASSERT_EQ(t.draws.size(), 1u);
  EXPECT_EQ(t.draws[0].lo, 1);
  EXPECT_EQ(t.draws[0].hi, 20);
  EXPECT_EQ(t.game.hexARow, 3);
}

struct MoveOrder {
  const char* name;
  int bCol, bRow;
  Slots stackA;
  // Slots of hex A marked in chitSelectedA. allShaken marks every unit of stackA shaken. An empty
  // expectB skips the hex B check, as hex B is then hex A.
  Slots selectedA;
  bool allShaken;
  int message;
  int hexACol, hexARow;  // after the order
  Slots expectA;
  Slots expectB;
};

void PrintTo(const MoveOrder& c, std::ostream* os) { *os << c.name; }

class MoveButtonOrders : public ::testing::TestWithParam<MoveOrder> {};

TEST_P(MoveButtonOrders, ChecksThenMovesThenHexAFollows) {
  const MoveOrder& c = GetParam();
  ButtonGame t(30, kButtonY, PHASE_MOVEMENT);
  t.Stack(5, 4, c.stackA);
  t.HexA(5, 4);
  t.HexB(c.bCol, c.bRow);
  for (int k : c.selectedA) t.game.chitSelectedA[k] = 1;
  if (c.allShaken) {
    for (int n : c.stackA) t.game.unitTable(n, UT_SHAKEN) = 1;
  }
  t.DrawPositions();
  // Set first, so each case shows that the press wrote its own message, MSG_NONE included.
  t.game.panelMessage = MSG_HOLDING_CHIT;
  t.Press();
  EXPECT_EQ(t.game.panelMessage, c.message);
  EXPECT_EQ(t.game.hexACol, c.hexACol);
  EXPECT_EQ(t.game.hexARow, c.hexARow);
  for (int k = 1; k <= MAX_STACK; ++k) {
    EXPECT_EQ(t.game.board(5, 4, k), c.expectA[k - 1]) << "hex A slot " << k;
    if (!c.expectB.empty()) {
      EXPECT_EQ(t.game.board(c.bCol, c.bRow, k), c.expectB[k - 1]) << "hex B slot " << k;
    }
  }
  // Every order, refused or carried out, makes exactly one draw.
  EXPECT_EQ(t.draws.size(), 1u);
}

// In ToANeighbour, unit 3 moves to 6,4 and 13 packs down into slot 1. TwoColumnsAway is refused
// and hex A stays. In the other cases nothing moves, yet hex A still follows to hex B with no
// message.
INSTANTIATE_TEST_SUITE_P(
    MoveButton, MoveButtonOrders,
    ::testing::Values(
        MoveOrder{"ToANeighbour", 6, 4, {3, 13}, {1}, false, MSG_NONE, 6, 4,
                  {13, 0, 0, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0, 0, 0}},
        MoveOrder{"TwoColumnsAway", 7, 4, {3}, {1}, false, MSG_MOVE_REFUSED, 5, 4,
                  {3, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        MoveOrder{"AllShaken", 5, 5, {3, 13}, {1, 2}, true, MSG_NONE, 5, 5,
                  {3, 13, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        MoveOrder{"CornerTheRuleRefuses", 6, 5, {3}, {1}, false, MSG_NONE, 6, 5,
                  {3, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        MoveOrder{"OnlyAnEnemyChitSelected", 5, 3, {101, 3}, {1}, false, MSG_NONE, 5, 3,
                  {101, 3, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        MoveOrder{"HexBIsHexA", 5, 4, {3}, {1, 2}, false, MSG_NONE, 5, 4,
                  {3, 0, 0, 0, 0, 0, 0, 0}, {}}),
    test::CaseName());

// With hex B = hex A the rule still runs: the chit climbed and fell back, and paid for it.
TEST(MoveButton, HexBIsHexARunsTheRule) {
  ButtonGame t(30, kButtonY, PHASE_MOVEMENT);
  t.Stack(5, 4, {3});
  t.HexA(5, 4);
  t.HexB(5, 4);
  t.game.chitSelectedA[1] = t.game.chitSelectedA[2] = 1;
  t.DrawPositions();
  t.Press();
  // Unit 3 pays for the move though its stack ends where it began.
  EXPECT_EQ(t.game.unitTable(3, UT_MOVEMENT_POINTS), 2);
}

TEST(MoveButton, LampTogglesWithEveryClick) {
  ButtonGame t(30, kButtonY, PHASE_MOVEMENT, Edition::Hotseat, "left", 2);
  t.Press();
  EXPECT_EQ(t.game.moveButtonLamp, 1);
  // A frame passes between the two presses, as between two frames of the game.
  t.platform.FlipBuffers(-1);
  t.Press();
  EXPECT_EQ(t.game.moveButtonLamp, 0);
  // Both clicks act, and each makes its one draw.
  EXPECT_EQ(t.draws.size(), 2u);
}

// ---- Shoot. ----

TEST(ShootButton, NothingSelectedInHexBIsRefusedWithoutFire) {
  ButtonGame t(BUTTON_SHOOT_X + 25, kButtonY, PHASE_FIRE);
  t.Stack(4, 3, {3});
  t.Stack(4, 4, {101});
  t.HexA(4, 3);
  t.HexB(4, 4);
  t.game.chitSelectedA[1] = 1;
  t.game.chitSelectedB[2] = 1;  // selected, but empty
  t.Press();
  EXPECT_EQ(t.game.panelMessage, MSG_FIRE_REFUSED);
  // Unlike Move's refusal, this one makes no draw and leaves playerInteracted at 0.
  EXPECT_TRUE(t.draws.empty());
  EXPECT_EQ(t.game.unitTable(3, UT_FIRED), 0);
  EXPECT_EQ(t.game.shootButtonLamp, 1);
  EXPECT_EQ(t.game.playerInteracted, 0);
}

struct ShootCase {
  const char* name;
  int bCol, bRow;
  int message;
  // The least number of draws expected. It must match exactly when the shot is refused.
  size_t minDraws;
};

void PrintTo(const ShootCase& c, std::ostream* os) { *os << c.name; }

class ShootButtonOrders : public ::testing::TestWithParam<ShootCase> {};

TEST_P(ShootButtonOrders, FiresOrShowsTheRefusal) {
  const ShootCase& c = GetParam();
  ButtonGame t(BUTTON_SHOOT_X + 25, kButtonY, PHASE_FIRE);
  t.Stack(3, 5, {3});
  t.Stack(c.bCol, c.bRow, {101});
  t.HexA(3, 5);
  t.HexB(c.bCol, c.bRow);
  t.game.chitSelectedA[1] = 1;
  t.game.chitSelectedB[1] = 1;
  t.Press();
  EXPECT_EQ(t.game.panelMessage, c.message);
  EXPECT_GE(t.draws.size(), c.minDraws);
  if (c.message == MSG_FIRE_REFUSED) {
    EXPECT_EQ(t.draws.size(), c.minDraws);
  }
}

// From hex A at 3,5, hex B at 4,3 fires with at least six draws. The corner cell 4,7 is refused
// after one draw. 6,5 lies outside the box and is refused before any draw.
INSTANTIATE_TEST_SUITE_P(ShootButton, ShootButtonOrders,
                         ::testing::Values(ShootCase{"InRange", 4, 3, MSG_FIRE_RESULT, 6},
                                           ShootCase{"CornerCell", 4, 7, MSG_FIRE_REFUSED, 1},
                                           ShootCase{"OutsideTheBox", 6, 5, MSG_FIRE_REFUSED, 0}),
                         test::CaseName());

// ---- Fight. ----

TEST(FightButton, ShowsOneFrameThenFightsInHexA) {
  ButtonGame t(BUTTON_FIGHT_X + 25, kButtonY, PHASE_FIGHT);
  t.Stack(5, 5, {3, 101});
  t.HexA(5, 5);
  t.HexB(9, 9);
  t.game.chitSelectedA[1] = 1;
  t.game.chitSelectedB[2] = 1;
  t.game.panelMessage = MSG_HOLDING_CHIT;
  t.platform.canvas().SetLogging(true);
  // Drawn before the press, so the first logged line shows the frame is drawn over the last
  // picture.
  t.platform.DrawText("last frame", 0, 0);
  std::vector<std::string> shown;
  int hexBColShown = 0;
  int messageShown = -1;
  // Catches what the one frame showed, together with hex B's column and the message at that
  // moment.
  t.platform.onFrame = [&](long long, Canvas& canvas) {
    for (const std::string& line : canvas.log().Lines()) shown.push_back(line);
    hexBColShown = t.game.hexBCol;
    messageShown = t.game.panelMessage;
  };
  t.Press();
  EXPECT_EQ(t.platform.frames(), 1);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "text 0 0 \"last frame\"") << "drawn over the last frame";
  EXPECT_EQ(hexBColShown, 9);
  EXPECT_EQ(messageShown, MSG_NONE);
  // After the frame, hex B is moved onto hex A, so the fight is in hex A. Slot 2 there holds unit
  // 101, which stays selected.
  EXPECT_EQ(t.game.hexBCol, 5);
  EXPECT_EQ(t.game.hexBRow, 5);
  EXPECT_EQ(t.game.chitSelectedB[2], 1);
  EXPECT_EQ(t.game.unitTable(3, UT_FIRED), 1);
  EXPECT_EQ(t.game.panelMessage, MSG_FIRE_RESULT);
  EXPECT_EQ(t.draws.size(), 5u);
  EXPECT_EQ(t.game.fightButtonLamp, 1);
}

// ---- Rally. ----

TEST(RallyButton, RalliesHexAOncePerPhase) {
  ButtonGame t(BUTTON_RALLY_X + 25, kButtonY, PHASE_RALLY);
  t.Stack(5, 5, {3});
  t.game.unitTable(3, UT_SHAKEN) = 1;
  t.HexA(5, 5);
  t.game.panelMessage = MSG_HOLDING_CHIT;
  t.Press();
  // Slot 1 of hexUsed is the hex's rally flag, now used up for this phase.
  EXPECT_EQ(t.game.hexUsed(5, 5, 1), 1);
  ASSERT_EQ(t.draws.size(), 1u);
  // A roll above 5 shows the rally result; any other roll leaves the panel empty.
  EXPECT_EQ(t.game.panelMessage, t.draws[0].result > 5 ? MSG_RALLY_RESULT : MSG_NONE);
  EXPECT_EQ(t.game.rallyButtonLamp, 1);
}

// ---- Next. ----

TEST(NextButton, InCloseCombatTheClickIsUsedUp) {
  ButtonGame t(BUTTON_NEXT_X + 25, kButtonY, PHASE_FIGHT);
  t.game.fightButtonLamp = 1;
  t.game.hexUsed(3, 3, 1) = 1;
  t.game.unitTable(3, UT_FIRED) = 1;
  t.Press();
  // It waits for the release, but lamps, rally flags, fired flags and playerInteracted all stay as
  // set.
  EXPECT_TRUE(t.Waited());
  EXPECT_EQ(t.game.phase, PHASE_FIGHT);
  EXPECT_EQ(t.game.nextButtonLamp, 0);
  EXPECT_EQ(t.game.fightButtonLamp, 1);
  EXPECT_EQ(t.game.hexUsed(3, 3, 1), 1);
  EXPECT_EQ(t.game.unitTable(3, UT_FIRED), 1);
  EXPECT_EQ(t.game.playerInteracted, 0);
}

struct LampCase {
  int newPhase;
  int move, rally, shoot, fight;
};

class NextButtonLamps : public ::testing::TestWithParam<LampCase> {};

TEST_P(NextButtonLamps, LightsTheNewPhaseAndRestoresTheRules) {
  const LampCase& c = GetParam();
  // Starts one phase earlier with every lamp lit. Flags are set on the map's corner hexes 1,1 and
  // 17,10 and on rows 0 and 299, so a clear that missed an edge would show.
  ButtonGame t(BUTTON_NEXT_X + 25, kButtonY, c.newPhase - 1);
  t.game.moveButtonLamp = t.game.rallyButtonLamp = t.game.shootButtonLamp = 1;
  t.game.fightButtonLamp = 1;
  t.game.hexUsed(1, 1, 1) = t.game.hexUsed(17, 10, 1) = 1;
  for (int n : {0, 3, 101, 299}) t.game.unitTable(n, UT_FIRED) = 1;
  t.game.panelMessage = MSG_FIRE_RESULT;
  t.Press();
  EXPECT_EQ(t.game.phase, c.newPhase);
  EXPECT_EQ(t.game.moveButtonLamp, c.move);
  EXPECT_EQ(t.game.rallyButtonLamp, c.rally);
  EXPECT_EQ(t.game.shootButtonLamp, c.shoot);
  EXPECT_EQ(t.game.fightButtonLamp, c.fight);
  EXPECT_EQ(t.game.nextButtonLamp, 1);
  EXPECT_EQ(t.game.hexUsed(1, 1, 1), 0);
  EXPECT_EQ(t.game.hexUsed(17, 10, 1), 0);
  for (int n : {0, 3, 101, 299}) EXPECT_EQ(t.game.unitTable(n, UT_FIRED), 0) << n;
  EXPECT_EQ(t.game.panelMessage, MSG_NONE);
  EXPECT_EQ(t.game.playerInteracted, 1);
  EXPECT_TRUE(t.draws.empty());
}

// Each new phase lights only its own lamp: phase 1 Move, 2 Rally, 3 Shoot and 4 Fight.
INSTANTIATE_TEST_SUITE_P(NextButton, NextButtonLamps,
                         ::testing::Values(LampCase{1, 1, 0, 0, 0}, LampCase{2, 0, 1, 0, 0},
                                           LampCase{3, 0, 0, 1, 0}, LampCase{4, 0, 0, 0, 1}),
                         [](const auto& info) {
                           return std::string("ToPhase") + std::to_string(info.param.newPhase);
                         });

}  // namespace
}  // namespace vennick::test
