// The two stack strips: one cell per slot of hex A and hex B, with the state overlays.
#include <string>
#include <vector>

#include "screen/screen.h"
#include "test_support.h"

namespace vennick {
namespace {

using test::TestGame;
using Lines = std::vector<std::string>;

// Hex A (4, 3) and hex B (15, 2) as at start-up; the badges of the map are left out.
Lines StripLines(TestGame& t) {
  // Drops the log's "clear" and every stak.png line, so only strip cells remain.
  t.StartDrawLog();
  DrawStackStrips(t.game);
  Lines out;
  for (const std::string& line : t.DrawLog()) {
    if (line != "clear" && line.find("stak.png") == std::string::npos) out.push_back(line);
  }
  return out;
}

// Two movement points by default, so a chit gets no bar unless a case asks for one.
struct Unit {
  int id;
  int movementPoints = 2;
  int shaken = 0;
  int fired = 0;
  int weapon = 0;
};

// Writes the unit into a board slot and sets the table rows the strips read.
void Place(Game& g, int col, int row, int k, const Unit& u) {
  g.board(col, row, k) = u.id;
  g.unitTable(u.id, UT_MOVEMENT_POINTS) = u.movementPoints;
  g.unitTable(u.id, UT_SHAKEN) = u.shaken;
  g.unitTable(u.id, UT_FIRED) = u.fired;
  g.unitTable(u.id, UT_SUPPORT_WEAPON) = u.weapon;
}

TEST(StackStrips, OneCellShowsItsUnitAndItsState) {
  struct Case {
    std::string what;
    bool hexB;
    int k;
    Unit unit;
    Lines lines;
  };
  // Cells are at x 3 + (k - 1) * 54 in strip A and 593 + (k - 1) * 54 in strip B, all at y 677.
  // bar.png marks 0 movement points at the cell's x, and bbar.png marks fired at x + 36, both only
  // for the army at the controls. The shaken mark lies on the chit for either army. The weapon
  // icon is at x + 25, y 702.
  const Case cases[] = {
      {"a plain chit", false, 1, {1}, {"image files/sq1.png 3 677"}},
      {"used up and fired, army at the controls", false, 2, {2, 0, 0, 1},
       {"image files/sq2.png 57 677", "image fx/bar.png 57 730", "image fx/bbar.png 93 730"}},
      {"the same state on the second army shows no bars", false, 2, {102, 0, 0, 1},
       {"image files/sq102.png 57 677"}},
      {"a first-army chit in hex B gets its bars there too", true, 3, {3, 0, 0, 1},
       {"image files/sq3.png 701 677", "image fx/bar.png 701 730", "image fx/bbar.png 737 730"}},
      {"shaken, either army", true, 1, {101, 2, 1},
       {"image files/sq101.png 593 677", "image fx/shaken.png 593 677"}},
      {"shaken under its icon", false, 4, {4, 2, 1, 0, SW_GRENADE},
       {"image files/sq4.png 165 677", "image fx/shaken.png 165 677", "image fx/mmg.png 190 702"}},
      {"slot 8 of strip B", true, 8, {5, 2, 0, 1, SW_LEADER},
       {"image files/sq5.png 971 677", "image fx/bbar.png 1007 730", "image fx/lmg.png 996 702"}},
      {"a number outside the 64 units: no picture, yet bars by its table row", false, 1, {6, 0},
       {"image fx/bar.png 3 730"}},
  };
  for (const Case& c : cases) {
    TestGame t(Edition::Hotseat, true);
    Game& g = t.game;
    Place(g, c.hexB ? g.hexBCol : g.hexACol, c.hexB ? g.hexBRow : g.hexARow, c.k, c.unit);
    EXPECT_EQ(StripLines(t), c.lines) << c.what;
  }
}

TEST(StackStrips, EmptySlotsShowNothing) {
  TestGame t(Edition::Hotseat, true);
  // Unit number 0's row says "no movement points", yet an empty cell gets no bar.
  t.game.unitTable(0, UT_MOVEMENT_POINTS) = 0;
  t.game.unitTable(0, UT_SHAKEN) = 1;
  // An empty slot draws nothing at all, not even bars from row 0.
  EXPECT_TRUE(StripLines(t).empty());
}

TEST(StackStrips, IconSetSwapsOnlyInTheHotseatEdition) {
  struct Case {
    Edition edition;
    int sideSwapped;
    int id;
    std::string icon;
  };
  // In the hotseat edition sideSwapped flips which army gets the hmg or ghmg icon. The solo
  // edition ignores it: unit 5 keeps hmg and 105 keeps ghmg.
  const Case cases[] = {
      {Edition::Hotseat, 0, 5, "hmg"},   {Edition::Hotseat, 1, 5, "ghmg"},
      {Edition::Hotseat, 0, 105, "ghmg"}, {Edition::Hotseat, 1, 105, "hmg"},
      {Edition::Solo, 1, 5, "hmg"},      {Edition::Solo, 1, 105, "ghmg"},
  };
  for (const Case& c : cases) {
    TestGame t(c.edition, true);
    t.game.sideSwapped = c.sideSwapped;
    Place(t.game, 4, 3, 1, {c.id, 2, 0, 0, SW_HMG});
    Lines lines = StripLines(t);
    ASSERT_EQ(lines.size(), 2u);
    // Slot 1's icon: x 3 + 25.
    EXPECT_EQ(lines[1], "image fx/" + c.icon + ".png 28 702") << c.id << " " << c.sideSwapped;
  }
}

TEST(StackStrips, CellsAlternateBetweenStripsAndChitsFollowTheDrawingOrder) {
  TestGame t(Edition::Hotseat, true);
  Game& g = t.game;
  Place(g, 4, 3, 1, {85, 0});     // last pair: drawn after hex B's unit 1
  Place(g, 15, 2, 1, {1, 2, 1});
  Place(g, 4, 3, 2, {21});
  Place(g, 15, 2, 2, {121, 0, 0, 1});
  // In slot 1, hex B's unit 1 is drawn before hex A's 85, and both chits come before their
  // overlays. In slot 2, hex A's 21 comes first. Unit 121 has 0 movement and has fired, but it is
  // of the second army, so it gets no bar.
  EXPECT_EQ(StripLines(t),
            (Lines{"image files/sq1.png 593 677", "image files/sq85.png 3 677",
                   "image fx/shaken.png 593 677", "image fx/bar.png 3 730",
                   "image files/sq21.png 57 677", "image files/sq121.png 647 677"}));
}

TEST(StackStrips, HexAOnHexBShowsTheSameStackTwiceAndEndsWithTheBadges) {
  TestGame t(Edition::Solo, true);
  Game& g = t.game;
  g.hexBCol = 4;
  g.hexBRow = 3;
  Place(g, 4, 3, 1, {1});
  Place(g, 4, 3, 2, {101});
  t.StartDrawLog();
  DrawStackStrips(g);
  // With both hexes on (4, 3), each chit appears in both strips, slot by slot, and the badge is
  // drawn last.
  EXPECT_EQ(t.DrawLog(),
            (Lines{"clear", "image files/sq1.png 3 677", "image files/sq1.png 593 677",
                   "image files/sq101.png 57 677", "image files/sq101.png 647 677",
                   "image fx/stak.png 183 164"}));
}

}  // namespace
}  // namespace vennick
