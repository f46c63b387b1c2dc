// The frame loop: clicks that act on release, the strips, pick-up and swap, Space, the
// recount, the packing and Escape.
#include <gtest/gtest.h>

#include "test_support.h"

namespace vennick {
namespace {

using test::Click;

// The centre of cell k of strip A (left) or strip B (right).
int StripA(int k) { return 29 + STRIP_SLOT_STEP * (k - 1); }
int StripB(int k) { return 619 + STRIP_SLOT_STEP * (k - 1); }

struct Loop : test::TestGame {
  explicit Loop(const std::string& script, Edition e = Edition::Hotseat)
      : TestGame(e, false, test::Script(script)) {}
  std::vector<int> SelectedA() {
    std::vector<int> s;
    for (int k = 1; k <= MAX_STACK; ++k) s.push_back(game.chitSelectedA[k]);
    return s;
  }
};

TEST(FrameLoop, StripCellBoundsBelongToNoCell) {
  Loop on(Click(56, 700));
  on.RunFrames(3);
  EXPECT_EQ(on.SelectedA(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(on.game.playerInteracted, 0);
  Loop next(Click(57, 700));
  next.RunFrames(3);
  EXPECT_EQ(next.SelectedA(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(next.game.playerInteracted, 1);
  for (int y : {677, 727}) {
    Loop edge(Click(StripA(3), y));
    edge.RunFrames(3);
    EXPECT_EQ(edge.SelectedA()[2], 0) << y;
  }
}

TEST(FrameLoop, AClickActsOnItsReleaseInTheFrameThatSawItHeld) {
  Loop t("move 270 300\ndown left\nframes 3\nup left\nframes 1\n");
  // The press is seen in frame 1, which waits for the release (three frames of time later)
  // and then acts: only one frame has been shown when hex A changes.
  t.RunFrames(1);
  EXPECT_EQ(t.platform.frames(), 1);
  EXPECT_EQ(t.game.hexACol, 5);
  EXPECT_EQ(t.game.hexARow, 5);
}

TEST(FrameLoop, MapAreaIsDecidedAtThePressAndPickingAtTheRelease) {
  Loop below("move 270 674\ndown left\nframes 1\nup left\nframes 1\n");
  below.RunFrames(3);
  EXPECT_EQ(below.game.playerInteracted, 0);
  EXPECT_EQ(below.game.hexACol, 4);

  Loop dragged("move 270 673\ndown left\nframes 1\nmove 270 700\nup left\nframes 1\n");
  dragged.RunFrames(3);
  EXPECT_EQ(dragged.game.playerInteracted, 1);
  EXPECT_EQ(dragged.game.hexACol, 5);  // column from x 270
  EXPECT_EQ(dragged.game.hexARow, 3);  // y 700 is in no row band
}

TEST(FrameLoop, MapClicksSelectTheSideOfEachHex) {
  // Hex (5, 5) holds 5, 105 and 13: a left click selects slots 1 and 3, a right click slot 2.
  Loop t(Click(270, 300) + Click(270, 300, "right"));
  t.Stack(5, 5, {5, 105, 13});
  t.RunFrames(5);
  EXPECT_EQ(t.SelectedA(), (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.game.hexBCol, 5);
  EXPECT_EQ(t.game.hexBRow, 5);
  for (int k = 1; k <= MAX_STACK; ++k) EXPECT_EQ(t.game.chitSelectedB[k], k == 2 ? 1 : 0);
}

TEST(FrameLoop, AMapClickOnTheSameHexUndoesStripToggles) {
  Loop t(Click(StripA(1), 700) + Click(StripA(4), 700) + Click(212, 193));
  t.Stack(4, 3, {3, 13});
  t.RunFrames(2);  // each click takes the frame that saw it pressed
  EXPECT_EQ(t.SelectedA(), (std::vector<int>{1, 0, 0, 1, 0, 0, 0, 0}));
  t.RunFrames(2);
  EXPECT_EQ(t.SelectedA(), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.game.hexACol, 4);
  EXPECT_EQ(t.game.hexARow, 3);
}

TEST(FrameLoop, StripBTogglesWithTheLeftButtonOnly) {
  Loop t(Click(StripB(8), 700) + Click(StripB(2), 700, "right"));
  t.RunFrames(5);
  for (int k = 1; k <= MAX_STACK; ++k) EXPECT_EQ(t.game.chitSelectedB[k], k == 8 ? 1 : 0);
  EXPECT_EQ(t.game.holdingChit, 0);
  EXPECT_EQ(t.game.panelMessage, MSG_NONE);
}

TEST(FrameLoop, PickUpAndSwapExchangeTwoChits) {
  Loop t(Click(StripA(2), 700, "right") + Click(StripA(5), 700));
  t.Stack(4, 3, {1, 3, 4, 5, 14});
  for (int k = 1; k <= 5; ++k) t.game.chitSelectedA[k] = 1;
  t.RunFrames(1);
  EXPECT_EQ(t.game.holdingChit, 1);
  EXPECT_EQ(t.game.heldChitSlot, 2);
  EXPECT_EQ(t.game.heldChit, 3);
  EXPECT_EQ(t.game.panelMessage, MSG_HOLDING_CHIT);
  EXPECT_EQ(t.SelectedA()[1], 0);
  t.RunFrames(3);
  EXPECT_EQ(t.StackOf(4, 3), (std::vector<int>{1, 14, 4, 5, 3, 0, 0, 0}));
  EXPECT_EQ(t.SelectedA(), (std::vector<int>{1, 0, 1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(t.game.holdingChit, 0);
  EXPECT_EQ(t.game.heldChitSlot, 0);
  EXPECT_EQ(t.game.heldChit, 0);
  EXPECT_EQ(t.game.panelMessage, MSG_NONE);
}

TEST(FrameLoop, SpaceDropsTheHeldChitAndItsMessage) {
  Loop t(Click(StripA(3), 700, "right") + "key space\nframes 2\n");
  t.Stack(4, 3, {1, 3, 4});
  for (int k = 1; k <= 3; ++k) t.game.chitSelectedA[k] = 1;
  t.RunFrames(5);
  EXPECT_EQ(t.StackOf(4, 3), (std::vector<int>{1, 3, 4, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.SelectedA(), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.game.holdingChit, 0);
  EXPECT_EQ(t.game.panelMessage, MSG_NONE);
}

TEST(FrameLoop, PickingUpAnEmptySlotMovesTheChitDroppedOn) {
  Loop t(Click(StripA(6), 700, "right") + Click(StripA(2), 700));
  t.Stack(4, 3, {1, 4, 5});
  t.RunFrames(5);
  // Unit 4 went to slot 6, slot 2 stood empty until the packing at the frame's end.
  EXPECT_EQ(t.StackOf(4, 3), (std::vector<int>{1, 5, 4, 0, 0, 0, 0, 0}));
}

TEST(FrameLoop, ASwapIsRefusedWhenTheHeldSlotNoLongerHoldsTheHeldChit) {
  // Pick up unit 3 in hex (4, 3), make another hex hex A, then drop on it: an exchange there
  // would put unit 3 on the map twice and lose unit 13.
  Loop t(Click(StripA(2), 700, "right") + Click(270, 300) + Click(StripA(1), 700));
  t.Stack(4, 3, {1, 3});
  t.Stack(5, 5, {13, 14});
  t.RunFrames(7);
  EXPECT_EQ(t.StackOf(4, 3), (std::vector<int>{1, 3, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.StackOf(5, 5), (std::vector<int>{13, 14, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.game.holdingChit, 0);
  EXPECT_EQ(t.game.heldChit, 0);
  EXPECT_EQ(t.game.panelMessage, MSG_NONE);
}

TEST(FrameLoop, BothButtonsOnTheMapPickBothHexesInOneFrame) {
  Loop t("move 270 300\ndown left\ndown right\nframes 1\nup left\nframes 1\nup right\nframes 1\n");
  t.RunFrames(1);
  EXPECT_EQ(t.platform.frames(), 1);
  EXPECT_EQ(std::make_pair(t.game.hexACol, t.game.hexARow), std::make_pair(5, 5));
  EXPECT_EQ(std::make_pair(t.game.hexBCol, t.game.hexBRow), std::make_pair(5, 5));
}

TEST(FrameLoop, PackingClosesGapsInOrderEverywhere) {
  Loop t("frames 1\n");
  t.Stack(17, 10, {0, 5, 0, 13, 0, 0, 0, 14});
  t.Stack(1, 1, {0, 0, 0, 0, 0, 0, 0, 101});
  t.RunFrames(1);
  EXPECT_EQ(t.StackOf(17, 10), (std::vector<int>{5, 13, 14, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.StackOf(1, 1), (std::vector<int>{101, 0, 0, 0, 0, 0, 0, 0}));
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) EXPECT_EQ(t.game.board(c, r, 0), STACK_FLOOR);
  }
  EXPECT_EQ(t.game.board(0, 0, 0), 0);  // nothing outside the map is touched
}

TEST(FrameLoop, RecountMarksUnitsOnTheMapAndClearsTheEmptySlot) {
  Loop t("frames 1\n");
  t.Stack(2, 2, {7, 199});
  t.game.unitTable(0, UT_REAL_UNIT) = 1;
  t.game.unitTable(3, UT_REAL_UNIT) = 0;  // not on the map: left as it is
  t.RunFrames(1);
  EXPECT_EQ(t.game.unitTable(7, UT_REAL_UNIT), 1);
  EXPECT_EQ(t.game.unitTable(199, UT_REAL_UNIT), 1);
  EXPECT_EQ(t.game.unitTable(0, UT_REAL_UNIT), 0);
  EXPECT_EQ(t.game.unitTable(3, UT_REAL_UNIT), 0);
}

TEST(FrameLoop, EveryFrameStirsTheGeneratorTwiceWithTheMouse) {
  Loop t("move 33 44\nframes 3\n");
  std::vector<std::pair<int, int>> draws;
  t.platform.onRandom = [&](int lo, int hi, int) { draws.push_back({lo, hi}); };
  t.RunFrames(3);
  EXPECT_EQ(draws, (std::vector<std::pair<int, int>>(6, {33, 44})));
}

TEST(FrameLoop, EscapeDuringAWaitEndsTheProgramAfterThatFrame) {
  Loop t("move 270 300\ndown left\nframes 1\nkey escape\nframes 1\nup left\nframes 5\n");
  EXPECT_EQ(t.RunFrames(10), 0);
  EXPECT_EQ(t.platform.frames(), 1);
  EXPECT_EQ(t.game.hexACol, 5);  // the click still acted in the frame
}

TEST(FrameLoop, TheHeldChitCursorFollowsTheMouse) {
  test::TestGame t(Edition::Solo, true, test::Script(Click(StripA(1), 700, "right") + "move 500 400\nframes 2\n"));
  t.platform.canvas().SetLogging(true);
  std::vector<std::string> last;
  t.platform.onFrame = [&](long long, Canvas& canvas) {
    last = canvas.log().Lines();
  };
  t.RunFrames(1);
  EXPECT_EQ(t.game.holdingChit, 1);
  EXPECT_TRUE(last.empty() || last.back().rfind("image fx/box.png", 0) != 0);  // not before the pick-up
  t.RunFrames(1);
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back(), "image fx/box.png 473 373");
}

}  // namespace
}  // namespace vennick
