// The fire-power preview: what hex A's selection would bring against hex B.
#include <string>
#include <vector>

#include "screen/screen.h"
#include "test_support.h"

namespace vennick {
namespace {

using test::TestGame;

// One chit stacked on hex A. Weapon, shaken and fired default to none or 0.
struct Chit {
  int slot;
  int id;
  int selected;
  int firePower;
  int weapon = SW_NONE;
  int shaken = 0;
  int fired = 0;
};

struct Case {
  std::string what;
  int aCol, aRow, bCol, bRow;
  std::vector<Chit> chits;
  int firePower;
  int longRangeMode;
};

TEST(FirePowerPreview, CasesOfTheSelection) {
  // Normal fire in range adds the support weapon: 5 plus the HMG's 5 gives 10, and 5 + 5 + 3 gives
  // 13. Units 73 and 85 choose long range, which drops weapon bonuses: 5 alone, or 5 + 3 with the
  // grenade unused. A fired 85 adds nothing, leaving the short-range 3. Column 8 is in long range,
  // column 10 out.
  const Case cases[] = {
      {"normal fire adds the support weapon", 4, 3, 5, 3, {{1, 1, 1, 5, SW_HMG}}, 10, 0},
      {"hex B on hex A is in range", 4, 3, 4, 3, {{1, 1, 1, 5, SW_HMG}, {2, 2, 1, 3}}, 13, 0},
      {"out of range shows 0", 4, 3, 7, 3, {{1, 1, 1, 5, SW_HMG}}, 0, 0},
      {"a corner cell from an odd column is out", 3, 3, 4, 5, {{1, 1, 1, 4}}, 0, 0},
      {"the same step from an even column is in", 4, 3, 5, 5, {{1, 1, 1, 4}}, 4, 0},
      {"unselected, shaken and fired chits add nothing", 4, 3, 5, 3,
       {{1, 1, 0, 5}, {2, 2, 1, 4, SW_LEADER, 1}, {3, 3, 1, 3, SW_NONE, 0, 1}}, 0, 0},
      {"a rallied chit still brings its weapon", 4, 3, 5, 3, {{1, 1, 1, 0, SW_LEADER}}, 3, 0},
      {"the second army's chits never count", 4, 3, 5, 3,
       {{1, 101, 1, 5, SW_HMG}, {2, 173, 1, 5}}, 0, 0},
      {"a long-range chit chooses long range, without bonus", 4, 3, 8, 3,
       {{1, 73, 1, 5, SW_HMG}}, 5, 1},
      {"long range adds the selected short-range chits", 4, 3, 8, 3,
       {{1, 73, 1, 5}, {2, 1, 1, 3, SW_GRENADE}}, 8, 1},
      {"a fired long-range chit still chooses long range", 4, 3, 8, 3,
       {{1, 85, 1, 5, SW_NONE, 0, 1}, {2, 1, 1, 3}}, 3, 1},
      {"long range ends at the box", 4, 3, 10, 3, {{1, 73, 1, 5}}, 0, 1},
      {"an unselected long-range chit leaves normal fire", 4, 3, 8, 3,
       {{1, 73, 0, 5}, {2, 1, 1, 3}}, 0, 0},
  };
  for (const Case& c : cases) {
    TestGame t(Edition::Hotseat);
    Game& g = t.game;
    g.hexACol = c.aCol;
    g.hexARow = c.aRow;
    g.hexBCol = c.bCol;
    g.hexBRow = c.bRow;
    // Preset to values no case expects, so each case proves both fields are written.
    g.firePower = 99;
    g.longRangeMode = 7;
    for (const Chit& chit : c.chits) {
      g.board(c.aCol, c.aRow, chit.slot) = chit.id;
      g.chitSelectedA[chit.slot] = chit.selected;
      g.unitTable(chit.id, UT_FIRE_POWER) = chit.firePower;
      g.unitTable(chit.id, UT_SUPPORT_WEAPON) = chit.weapon;
      g.unitTable(chit.id, UT_SHAKEN) = chit.shaken;
      g.unitTable(chit.id, UT_FIRED) = chit.fired;
    }
    ChooseFirePowerPreview(g);
    EXPECT_EQ(g.firePower, c.firePower) << c.what;
    EXPECT_EQ(g.longRangeMode, c.longRangeMode) << c.what;
  }
}

TEST(FirePowerPreview, DrawsNothingAndDrawsNoRandomNumber) {
  TestGame t(Edition::Solo);
  Game& g = t.game;
  g.board(4, 3, 1) = 73;
  g.chitSelectedA[1] = 1;
  int draws = 0;
  t.platform.onRandom = [&draws](int, int, int) { ++draws; };
  t.StartDrawLog();
  ChooseFirePowerPreview(g);
  // Only the "clear" that StartDrawLog itself logs: the preview draws nothing.
  EXPECT_EQ(t.DrawLog(), std::vector<std::string>{"clear"});
  EXPECT_EQ(draws, 0);
}

}  // namespace
}  // namespace vennick
