// Start-up: the title loop, the pictures, the tables and the start-up draws.
#include <gtest/gtest.h>

#include "test_support.h"

namespace vennick {
namespace {

struct StartedGame {
  explicit StartedGame(Edition edition, const std::string& script)
      : run(edition, test::Script(script)) {
    run.LogRandom();
    run.CaptureDraws(1);
    if (chdir(test::BinDir().c_str()) != 0) ADD_FAILURE();
    exitCode = run.Run();
  }
  ReplayRun run;
  int exitCode = -1;
};

TEST(StartUp, EnterInTheFirstTitlePassMakesExactlyTheStartUpDraws) {
  // Enter is seen in the first pass: no title frame is shown, and the run ends after the
  // first game frame.
  StartedGame s(Edition::Hotseat, "key enter\n");
  const auto& log = s.run.randomLog();
  ASSERT_EQ(log.size(), 2u + 1u + 600u + 2u);
  EXPECT_EQ(log[0].lo, 0);  // the mouse has not moved: RandomInt(0, 0)
  EXPECT_EQ(log[0].hi, 0);
  EXPECT_EQ(log[1].lo, 1);
  EXPECT_EQ(log[1].hi, 1000);
  EXPECT_EQ(log[2].lo, 0);  // between the interface pictures and the counters
  for (size_t i = 3; i < 603; i += 2) {
    EXPECT_EQ(log[i].hi, 20);
    EXPECT_EQ(log[i + 1].hi, 30);
  }
  EXPECT_EQ(s.run.game().platform.frames(), 1);
}

TEST(StartUp, EveryTitlePassStirsTheGeneratorWithTheMouse) {
  StartedGame s(Edition::Solo, "move 7 9\nframes 2\nkey enter\n");
  const auto& log = s.run.randomLog();
  // Three title passes (two shown), two draws each.
  ASSERT_GE(log.size(), 6u);
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(log[2 * pass].lo, 7);
    EXPECT_EQ(log[2 * pass].hi, 9);
    EXPECT_EQ(log[2 * pass + 1].hi, 1000);
  }
  EXPECT_EQ(log[6].lo, 7);  // the start-up draw between the pictures
  EXPECT_EQ(log[7].hi, 20);
}

TEST(StartUp, TitleTextsOfEachEdition) {
  StartedGame hot(Edition::Hotseat, "frames 1\nkey enter\n");
  EXPECT_EQ(hot.run.Draws(1),
            (std::vector<std::string>{
                "text 50 30 \"Press Enter\"",
                "text 50 480 \"This version has No A.I. its a Hotseat version of the Main game\"",
                "text 50 500 \"You can Press 'S' to save to ascenario.txt then rename it to scenario.txt\"",
                "text 50 520 \"This is for initial setup, if you dont want a random game\""}));
  StartedGame solo(Edition::Solo, "frames 1\nkey enter\n");
  EXPECT_EQ(solo.run.Draws(1), (std::vector<std::string>{"text 50 30 \"Press Enter\"",
                                                          "text 50 530 \"This version has A.I.\""}));
}

TEST(StartUp, EscapeDuringTheTitleIsForgotten) {
  StartedGame s(Edition::Hotseat, "key escape\nframes 1\nkey enter\nframes 2\n");
  EXPECT_EQ(s.exitCode, 0);
  EXPECT_GE(s.run.game().platform.frames(), 3);  // the game view ran on after the title
}

TEST(StartUp, TablesAndPicturesAfterStartUp) {
  StartedGame s(Edition::Solo, "key enter\n");
  Game& g = s.run.game();
  EXPECT_EQ(g.unitTable.rows(), 300);
  EXPECT_EQ(g.unitTable.cols(), 250);
  for (int n = 0; n < UNIT_ROWS; ++n) {
    EXPECT_EQ(g.unitTable(n, UT_STRENGTH), 10) << n;
    EXPECT_EQ(g.unitTable(n, UT_SUPPORT_WEAPON), 0) << n;
    EXPECT_EQ(g.unitTable(n, UT_REAL_UNIT), IsUnitNumber(n) ? 1 : 0) << n;
  }
  EXPECT_EQ(g.unitTable(185, UT_MOVEMENT_POINTS), 9);
  EXPECT_EQ(g.unitTable(114, UT_MOVEMENT_POINTS), 3);
  EXPECT_EQ(g.unitTable(102, UT_LEADER_FLAG), 1);
  EXPECT_EQ(g.unitTable(13, UT_FIRE_POWER), 4);
  // Handles in load order: the interface pictures 1..37, then sq1, sq101, sq2, sq102, ...
  EXPECT_EQ(g.imgLmg, 1);
  EXPECT_EQ(g.imgDom, 37);
  EXPECT_EQ(g.chitImage[1], 38);
  EXPECT_EQ(g.chitImage[101], 39);
  EXPECT_EQ(g.chitImage[185], 101);
  EXPECT_EQ(g.platform.PathOf(g.imgBakboard), "files/bakboard.png");
  EXPECT_EQ(g.platform.PathOf(g.chitImage[2]), "files/sq2.png");
  Game hot(g.platform, Edition::Hotseat);
  EXPECT_EQ(hot.unitTable.rows(), 500);
  EXPECT_EQ(hot.unitTable.cols(), 550);
}

TEST(ResetUnitStats, RestoresTheProfileAndFiredOnly) {
  test::TestGame t;
  Game& g = t.game;
  g.unitTable(3, UT_FIRE_POWER) = 0;  // rallied
  g.unitTable(3, UT_SHAKEN) = 1;
  g.unitTable(3, UT_STRENGTH) = 4;
  g.unitTable(3, UT_FIRED) = 1;
  g.unitTable(250, UT_FIRED) = 1;
  for (int c = 0; c < 250; ++c) g.unitTable(104, c) = 0;  // eliminated: row wiped
  g.unitTable(7, UT_FIRE_POWER) = 6;                       // no unit: left alone
  ResetUnitStats(g);
  EXPECT_EQ(g.unitTable(3, UT_FIRE_POWER), 5);
  EXPECT_EQ(g.unitTable(3, UT_SHAKEN), 1);
  EXPECT_EQ(g.unitTable(3, UT_STRENGTH), 4);
  EXPECT_EQ(g.unitTable(3, UT_FIRED), 0);
  EXPECT_EQ(g.unitTable(250, UT_FIRED), 0);
  EXPECT_EQ(g.unitTable(104, UT_REAL_UNIT), 1);
  EXPECT_EQ(g.unitTable(104, UT_FIRE_POWER), 5);
  EXPECT_EQ(g.unitTable(104, UT_MOVEMENT_POINTS), 4);
  EXPECT_EQ(g.unitTable(104, UT_STRENGTH), 0);
  EXPECT_EQ(g.unitTable(7, UT_FIRE_POWER), 6);
}

}  // namespace
}  // namespace vennick
