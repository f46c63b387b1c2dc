// What stands on the map: rallied hexes, chits in their drawing order, icons, stack badges.
#include <string>
#include <vector>

#include "screen/screen.h"
#include "test_support.h"

namespace vennick {
namespace {

using test::TestGame;
using Lines = std::vector<std::string>;

// Starts the fixture's draw log, runs one drawing function on the game and returns what it drew. A
// leading "clear" is dropped so that the cases compare only the drawing calls.
template <typename Draw>
Lines Drawn(TestGame& t, Draw draw) {
  t.StartDrawLog();
  draw(t.game);
  Lines log = t.DrawLog();
  if (!log.empty() && log.front() == "clear") log.erase(log.begin());
  return log;
}

TEST(BoardDrawing, AnEmptyMapDrawsNothing) {
  TestGame t(Edition::Hotseat, true);
  EXPECT_TRUE(Drawn(t, DrawUsedHexes).empty());
  EXPECT_TRUE(Drawn(t, DrawBoardChits).empty());
  EXPECT_TRUE(Drawn(t, DrawStackBadges).empty());
}

TEST(BoardDrawing, ChitsLayerByTheirPairsPlaceInTheDrawingOrderNotBySlot) {
  struct Slot {
    int k, id;
  };
  struct Case {
    std::string what;
    int col, row;
    std::vector<Slot> slots;
    Lines chits;
  };
  // Each chit is drawn at its hex's base offset by one pixel right and down per slot above 1: hex
  // (1, 1) has base 13, 8, so slot 3 gives 15, 10. The coordinates therefore reveal the slot,
  // while the list order shows the drawing order.
  const Case cases[] = {
      {"unit 1 comes before unit 5 whatever their slots", 1, 1, {{1, 5}, {2, 1}},
       {"image files/sq1.png 14 9", "image files/sq5.png 13 8"}},
      {"two chits of one pair lie in slot order", 1, 1, {{1, 101}, {3, 1}},
       {"image files/sq101.png 13 8", "image files/sq1.png 15 10"}},
      {"the last pair lies over the first", 2, 1, {{1, 185}, {2, 21}, {3, 101}},
       {"image files/sq101.png 73 42", "image files/sq21.png 72 41",
        "image files/sq185.png 71 40"}},
      {"numbers outside the 64 units get no picture", 3, 5, {{1, 6}, {2, 99}, {3, 100}, {4, 186}},
       {}},
  };
  // Each case gets a fresh game, so chits from earlier cases cannot show up in a later log.
  for (const Case& c : cases) {
    TestGame t(Edition::Hotseat, true);
    for (const Slot& s : c.slots) t.game.board(c.col, c.row, s.k) = s.id;
    EXPECT_EQ(Drawn(t, DrawBoardChits), c.chits) << c.what;
  }
}

// Hex (1, 1) sits at 13, 8, hex (1, 2) one row down at +64 and hex (2, 1) at +58, +32; the
// expected order (1,1), (1,2), (2,1) is column-major.
TEST(BoardDrawing, HexesAreDrawnDownEachColumnThenLeftToRight) {
  TestGame t(Edition::Hotseat, true);
  Game& g = t.game;
  g.board(2, 1, 1) = 1;
  g.board(1, 2, 1) = 1;
  g.board(1, 1, 1) = 185;
  EXPECT_EQ(Drawn(t, DrawBoardChits),
            (Lines{"image files/sq185.png 13 8", "image files/sq1.png 13 72",
                   "image files/sq1.png 71 40"}));
}

TEST(BoardDrawing, IconsFollowAllChitsOfTheHexByWeaponThenSlot) {
  TestGame t(Edition::Solo, true);
  Game& g = t.game;
  // Hex (2, 1): top-left (58, 32).
  g.board(2, 1, 1) = 1;
  g.unitTable(1, UT_SUPPORT_WEAPON) = SW_HMG;
  g.board(2, 1, 2) = 102;
  g.unitTable(102, UT_SUPPORT_WEAPON) = SW_LEADER;
  g.board(2, 1, 8) = 2;
  g.unitTable(2, UT_SUPPORT_WEAPON) = SW_HMG;
  // The leader icon comes before both hmg icons, which then follow slot order. An icon sits at the
  // hex's top-left plus 38, 33 plus its slot offset: slot 8 gives 58 + 38 + 7 = 103.
  EXPECT_EQ(Drawn(t, DrawBoardChits),
            (Lines{"image files/sq1.png 71 40", "image files/sq102.png 72 41",
                   "image files/sq2.png 78 47", "image fx/glmg.png 97 66",
                   "image fx/hmg.png 96 65", "image fx/hmg.png 103 72"}));
}

TEST(BoardDrawing, IconSetFollowsTheArmyAndTheHotseatSideSwap) {
  struct Case {
    Edition edition;
    int sideSwapped;
    int id;
    int weapon;
    std::string icon;  // "" for none
  };
  // Leader maps to lmg, grenade to mmg and hmg to hmg. Ids above 100 take the "g" set unless the
  // hotseat side swap flips both sides; Solo ignores sideSwapped.
  const Case cases[] = {
      {Edition::Hotseat, 0, 3, SW_LEADER, "lmg"},   {Edition::Hotseat, 0, 103, SW_GRENADE, "gmmg"},
      {Edition::Hotseat, 1, 3, SW_LEADER, "glmg"},  {Edition::Hotseat, 1, 103, SW_GRENADE, "mmg"},
      {Edition::Hotseat, 1, 5, SW_HMG, "ghmg"},     {Edition::Hotseat, 1, 105, SW_HMG, "hmg"},
      {Edition::Solo, 1, 3, SW_LEADER, "lmg"},      {Edition::Solo, 1, 103, SW_GRENADE, "gmmg"},
      {Edition::Solo, 0, 105, SW_HMG, "ghmg"},
      // Numbers outside the 64 units: no chit, but the icon by the side test; 99 never.
      {Edition::Hotseat, 0, 6, SW_LEADER, "lmg"},   {Edition::Hotseat, 0, 99, SW_LEADER, ""},
      {Edition::Hotseat, 0, 100, SW_LEADER, "glmg"},
  };
  for (const Case& c : cases) {
    TestGame t(c.edition, true);
    Game& g = t.game;
    g.sideSwapped = c.sideSwapped;
    g.board(1, 1, 1) = c.id;
    g.unitTable(c.id, UT_SUPPORT_WEAPON) = c.weapon;
    Lines icons;
    for (const std::string& line : Drawn(t, DrawBoardChits)) {
      if (line.find("fx/") != std::string::npos) icons.push_back(line);
    }
    Lines expected;
    // The icon is expected at 38, 33 because hex (1, 1) has top-left 0, 0 and slot 1 adds nothing.
    if (!c.icon.empty()) expected.push_back("image fx/" + c.icon + ".png 38 33");
    EXPECT_EQ(icons, expected) << "unit " << c.id << " swapped " << c.sideSwapped;
  }
}

TEST(BoardDrawing, BadgeMarksEveryHexWithAChitAboveSlotOne) {
  TestGame t(Edition::Hotseat, true);
  Game& g = t.game;
  g.board(1, 1, 1) = 1;   // alone in slot 1: no badge
  g.board(2, 1, 2) = 2;   // alone in slot 2: a badge
  g.board(5, 4, 1) = 3;
  // Unit 6 gets no chit picture, yet it still earns hex (5, 4) a badge.
  g.board(5, 4, 8) = 6;   // not a unit number, still counts
  // A badge sits at the hex's top-left plus 9, 4. Columns are 58 px apart, and even columns are
  // shifted 32 px down: hex (5, 4) is 232, 192, so its badge is at 241, 196.
  EXPECT_EQ(Drawn(t, DrawStackBadges),
            (Lines{"image fx/stak.png 67 36", "image fx/stak.png 241 196"}));
}

TEST(BoardDrawing, RalliedHexesGetUsedAtTheirCorner) {
  TestGame t(Edition::Hotseat, true);
  Game& g = t.game;
  g.hexUsed(17, 10, 1) = 1;
  g.hexUsed(2, 3, 1) = 1;
  g.hexUsed(2, 4, 2) = 1;  // only slot 1 is the rally flag
  // Hex (2, 3) has top-left 58, 160 (64·2 + 32 for an even column), and hex (17, 10) has 928, 576.
  // Column order puts hex (2, 3) first.
  EXPECT_EQ(Drawn(t, DrawUsedHexes),
            (Lines{"image fx/used.png 58 160", "image fx/used.png 928 576"}));
}

}  // namespace
}  // namespace vennick
