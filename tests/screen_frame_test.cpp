// The screen frame: one whole draw of the game view, in order, and the position words it leaves.
#include <string>
#include <vector>

#include "screen/screen.h"
#include "test_support.h"

namespace vennick {
namespace {

using test::TestGame;
using Lines = std::vector<std::string>;

// The draw calls of one frame after the caller's clear.
Lines DrawFrame(TestGame& t) {
  // Runs the two calls that make one frame, game view first and stack strips after. The caller's
  // leading clear is dropped.
  t.StartDrawLog();
  DrawGameScreen(t.game);
  DrawStackStrips(t.game);
  Lines log = t.DrawLog();
  if (!log.empty() && log.front() == "clear") log.erase(log.begin());
  return log;
}

// The lines of the log that begin with one of the words ("line", "text 435 ") or draw a
// picture whose file name begins with one ("select" is select.png and select2.png).
Lines Only(const Lines& log, const std::vector<std::string>& words) {
  Lines out;
  for (const std::string& line : log) {
    for (const std::string& w : words) {
      // Matching "/" + word also catches picture names inside a path, such as fx/select2.png for
      // "select".
      if (line.rfind(w, 0) == 0 || line.find("/" + w) != std::string::npos) {
        out.push_back(line);
        break;
      }
    }
  }
  return out;
}

Lines ButtonRow(const Lines& log) {
  Lines out;
  for (const std::string& line : log) {
    // Every button picture, the phase corner included, is drawn at y 736, so the " 736" ending
    // picks out the button row.
    if (line.size() > 4 && line.compare(line.size() - 4, 4, " 736") == 0) out.push_back(line);
  }
  return out;
}

// The expected frame of a fresh game holds the background and 14 wline pictures, two x positions
// by seven y positions. Then come the hex grid, the dashboard and the buttons with the corner on
// Next. After those are frames on hex A (174, 160) and hex B (812, 64), the line between them and
// the panel text.
Lines StartUpFrame(const std::string& titleLine) {
  Lines frame = {"image files/bakboard.png 0 0"};
  for (int x : {289, 714}) {
    for (int y : {3, 103, 203, 303, 403, 503, 541}) {
      frame.push_back("image fx/wline.png " + std::to_string(x) + " " + std::to_string(y));
    }
  }
  // The line joins the frame positions plus 38, 33: 174 + 38 = 212 and 160 + 33 = 193 for hex A,
  // 850 and 97 for hex B.
  Lines rest = {
      "image fx/hexes.png 0 0",
      "image fx/dash.png 0 674",
      "image fx/mov.png 3 736",
      "image fx/shoot.png 111 736",
      "image fx/fight.png 165 736",
      "image fx/rally.png 57 736",
      "image fx/next.png 219 736",
      "image fx/end.png 273 736",
      "image fx/dom.png 381 736",
      "image fx/corn.png 219 736",
      "image fx/select.png 174 160",
      "image fx/select2.png 812 64",
      "line 212 193 850 97",
      "text 435 680 \"" + titleLine + "\"",
      "text 435 698 \"Two armies, one map\"",
      "text 435 724 \"Left-click: stack A\"",
      "text 435 744 \"Right-click: hex B\"",
      "text 620 744 \"Press Next To Begin Movement Phase\"",
  };
  frame.insert(frame.end(), rest.begin(), rest.end());
  return frame;
}

TEST(ScreenFrame, StartUpFrameOfEachEditionInFullOrder) {
  struct Case {
    Edition edition;
    std::string title;
  };
  for (const Case& c : {Case{Edition::Hotseat, "   vennick-hotseat"},
                        Case{Edition::Solo, "     vennick-solo"}}) {
    TestGame t(c.edition, true);
    EXPECT_EQ(DrawFrame(t), StartUpFrame(c.title));
    // Drawing stores the screen positions in the game. Hex B in column 15 (odd) and row 2 lands at
    // x 58·14 = 812 and y 64·(2 − 1) = 64.
    EXPECT_EQ(t.game.hexAScreenX, 174);
    EXPECT_EQ(t.game.hexAScreenY, 160);
    EXPECT_EQ(t.game.hexBScreenX, 812);
    EXPECT_EQ(t.game.hexBScreenY, 64);
  }
}

TEST(ScreenFrame, CreditLinesFitThePanel) {
  TestGame t(Edition::Hotseat, true);
  for (const std::string& line : Only(DrawFrame(t), {"text 435 "})) {
    size_t open = line.find('"');
    std::string text = line.substr(open + 1, line.size() - open - 2);
    // The check assumes 8 px per character and a right edge at 590, which allows at most 19
    // characters. The text at x 620 is not matched by the "text 435 " prefix.
    EXPECT_LE(435 + 8 * static_cast<int>(text.size()), 590) << text;
  }
}

TEST(ScreenFrame, PhaseCornerMarksTheButtonThatLeadsOn) {
  struct Case {
    int phase;
    Lines corners;
  };
  // Phase 0 marks Next, phases 1 to 3 mark Move, Rally and Shoot, phase 4 marks both Fight and
  // End, and phase 5 marks none.
  const Case cases[] = {
      {0, {"image fx/corn.png 219 736"}},
      {1, {"image fx/corn.png 3 736"}},
      {2, {"image fx/corn.png 57 736"}},
      {3, {"image fx/corn.png 111 736"}},
      {4, {"image fx/corn.png 165 736", "image fx/corn.png 273 736"}},
      {5, {}},
  };
  TestGame t(Edition::Hotseat, true);
  // One game is reused for every case; only phase changes between draws.
  for (const Case& c : cases) {
    t.game.phase = c.phase;
    EXPECT_EQ(Only(DrawFrame(t), {"corn.png"}), c.corners) << "phase " << c.phase;
  }
}

TEST(ScreenFrame, EachLampButtonShowsOneOfItsTwoPictures) {
  struct Case {
    int move, shoot, fight, rally, next, end;
    Lines buttons;
  };
  // Lamp 1 shows the "2" picture and lamp 0 the plain one. The lists are compared whole, so their
  // order is the drawing order; dom is drawn plain in every case.
  const Case cases[] = {
      {1, 1, 1, 1, 1, 1,
       {"image fx/mov2.png 3 736", "image fx/shoot2.png 111 736", "image fx/fight2.png 165 736",
        "image fx/rally2.png 57 736", "image fx/next2.png 219 736", "image fx/end2.png 273 736",
        "image fx/dom.png 381 736"}},
      {0, 1, 0, 1, 0, 1,
       {"image fx/mov.png 3 736", "image fx/fight.png 165 736", "image fx/shoot2.png 111 736",
        "image fx/rally2.png 57 736", "image fx/next.png 219 736", "image fx/end2.png 273 736",
        "image fx/dom.png 381 736"}},
      // A lamp other than 0 or 1 shows neither picture of its button.
      {2, 0, 0, 0, 0, 0,
       {"image fx/shoot.png 111 736", "image fx/fight.png 165 736", "image fx/rally.png 57 736",
        "image fx/next.png 219 736", "image fx/end.png 273 736", "image fx/dom.png 381 736"}},
  };
  TestGame t(Edition::Hotseat, true);
  // Without this the corner picture, also at y 736, would land in ButtonRow.
  t.game.phase = 5;  // no corner among the buttons
  for (const Case& c : cases) {
    Game& g = t.game;
    g.moveButtonLamp = c.move;
    g.shootButtonLamp = c.shoot;
    g.fightButtonLamp = c.fight;
    g.rallyButtonLamp = c.rally;
    g.nextButtonLamp = c.next;
    g.endButtonLamp = c.end;
    EXPECT_EQ(ButtonRow(DrawFrame(t)), c.buttons);
  }
}

TEST(ScreenFrame, SelectionBoxesStandTwoPixelsOutOfTheirCellsEvenWhenEmpty) {
  TestGame t(Edition::Hotseat, true);
  t.game.chitSelectedA[1] = 1;
  t.game.chitSelectedA[8] = 1;
  t.game.chitSelectedB[3] = 1;
  t.game.chitSelectedB[8] = 1;
  Lines log = DrawFrame(t);
  // Strip cells are 54 px apart: A's slot 1 is at x 3 and slot 8 at 3 + 7·54 = 381. A box sits 2
  // px up and left of its cell, so cell 3, 677 gives box 1, 675. B's slot 3 cell is 701, so its
  // box is at 699.
  EXPECT_EQ(Only(log, {"box.png"}),
            (Lines{"image fx/box.png 1 675", "image fx/box.png 379 675", "image fx/box.png 699 675",
                   "image fx/box.png 969 675"}));
  // Between the dashboard and the buttons.
  EXPECT_EQ(log[16], "image fx/dash.png 0 674");
  // Index 16 follows from the background at 0, wline pictures at 1–14 and the hex grid at 15; the
  // first box follows directly after the dashboard.
  EXPECT_EQ(log[17], "image fx/box.png 1 675");
}

TEST(ScreenFrame, HexAOnHexBGivesBothFramesAndAOnePixelLine) {
  TestGame t(Edition::Hotseat, true);
  // Hex B placed on hex A's own hex (4, 3) puts both frames at 174, 160. The line collapses to the
  // single point 212, 193.
  t.game.hexBCol = 4;
  t.game.hexBRow = 3;
  EXPECT_EQ(Only(DrawFrame(t), {"select", "line"}),
            (Lines{"image fx/select.png 174 160", "image fx/select2.png 174 160",
                   "line 212 193 212 193"}));
}

TEST(ScreenFrame, RalliedHexAShowsUsedOverItsFrameAndAgainUnderItsChits) {
  TestGame t(Edition::Hotseat, true);
  Game& g = t.game;
  g.hexUsed(4, 3, 1) = 1;
  g.board(4, 3, 1) = 1;
  // The used picture is drawn right after frame A and again just before the map chit. The chit
  // lies at 174 + 13, 160 + 8; its strip copy at 3, 677 comes after the line.
  EXPECT_EQ(Only(DrawFrame(t), {"select", "used", "sq1.png", "line"}),
            (Lines{"image fx/select.png 174 160", "image fx/used.png 174 160",
                   "image fx/select2.png 812 64", "image fx/used.png 174 160",
                   "image files/sq1.png 187 168", "line 212 193 850 97",
                   "image files/sq1.png 3 677"}));
}

TEST(ScreenFrame, PositionWordsFollowTheHexesAtEveryDraw) {
  struct Case {
    int aCol, aRow, bCol, bRow;
    int ax, ay, bx, by;
  };
  // Each case checks the formula x = 58·(col − 1) and y = 64·(row − 1), plus 32 in even columns:
  // hex (16, 10) gives 870, 608.
  const Case cases[] = {
      {1, 1, 2, 1, 0, 0, 58, 32},
      {17, 10, 16, 10, 928, 576, 870, 608},
      {4, 3, 15, 2, 174, 160, 812, 64},
  };
  TestGame t(Edition::Solo, true);
  for (const Case& c : cases) {
    Game& g = t.game;
    g.hexACol = c.aCol;
    g.hexARow = c.aRow;
    g.hexBCol = c.bCol;
    g.hexBRow = c.bRow;
    Lines log = DrawFrame(t);
    EXPECT_EQ(g.hexAScreenX, c.ax);
    EXPECT_EQ(g.hexAScreenY, c.ay);
    EXPECT_EQ(g.hexBScreenX, c.bx);
    EXPECT_EQ(g.hexBScreenY, c.by);
    // The line always joins the two hex centres, each frame position plus 38, 33.
    std::string line = "line " + std::to_string(c.ax + 38) + " " + std::to_string(c.ay + 33) + " " +
                       std::to_string(c.bx + 38) + " " + std::to_string(c.by + 33);
    EXPECT_EQ(Only(log, {"line"}), Lines{line});
  }
}

// The expected order is frames, then map chits, the line, the panel text, the strip chits and the
// stack badge, which must be the very last call. The badge at 183, 164 is hex A's 174, 160 plus 9,
// 4.
TEST(ScreenFrame, ChitsLieOverTheFramesTheLineOverTheChitsAndBadgesOverAll) {
  TestGame t(Edition::Hotseat, true);
  Game& g = t.game;
  g.board(4, 3, 1) = 1;
  g.board(4, 3, 2) = 2;
  g.playerInteracted = 1;
  Lines log = DrawFrame(t);
  auto at = [&log](const std::string& line) {
    for (size_t i = 0; i < log.size(); ++i) {
      if (log[i] == line) return static_cast<int>(i);
    }
    ADD_FAILURE() << "missing " << line;
    // A missing line yields -1, so the order checks fail along with this failure.
    return -1;
  };
  int frame = at("image fx/select2.png 812 64");
  int chit = at("image files/sq1.png 187 168");
  int line = at("line 212 193 850 97");
  int panel = at("text 435 680 \"Enemy Units= 2\"");
  int strip = at("image files/sq1.png 3 677");
  int badge = at("image fx/stak.png 183 164");
  EXPECT_LT(frame, chit);
  EXPECT_LT(chit, line);
  EXPECT_LT(line, panel);
  EXPECT_LT(panel, strip);
  EXPECT_LT(strip, badge);
  EXPECT_EQ(badge, static_cast<int>(log.size()) - 1);
}

TEST(ScreenFrame, DrawingMakesNoRandomDraw) {
  for (Edition edition : {Edition::Hotseat, Edition::Solo}) {
    TestGame t(edition, true);
    Game& g = t.game;
    g.board(4, 3, 1) = 73;
    g.board(4, 3, 2) = 1;
    g.chitSelectedA[1] = 1;
    g.phase = PHASE_FIRE;
    int draws = 0;
    // Every random draw requested while drawing is counted. None may happen, even with chits, a
    // selection and the fire phase set.
    t.platform.onRandom = [&draws](int, int, int) { ++draws; };
    DrawFrame(t);
    EXPECT_EQ(draws, 0);
  }
}

}  // namespace
}  // namespace vennick
