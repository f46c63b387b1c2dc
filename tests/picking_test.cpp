// Turning a mouse position into hex A or hex B, and the hex-to-pixel rule.
#include <gtest/gtest.h>

#include "screen/screen.h"
#include "test_support.h"

namespace vennick {
namespace {

// Picks hex A with the mouse at (x, y), starting from hex A = (col, row).
std::pair<int, int> PickAt(int x, int y, int col, int row, bool hexB = false) {
  test::TestGame t(Edition::Hotseat, false,
                   test::Script("move " + std::to_string(x) + " " + std::to_string(y)));
  Game& g = t.game;
  g.hexACol = g.hexBCol = col;
  g.hexARow = g.hexBRow = row;
  if (hexB) {
    PickHexB(g);
    EXPECT_EQ(g.hexACol, col);
    EXPECT_EQ(g.hexARow, row);
    return {g.hexBCol, g.hexBRow};
  }
  PickHexA(g);
  EXPECT_EQ(g.hexBCol, col);
  EXPECT_EQ(g.hexBRow, row);
  return {g.hexACol, g.hexARow};
}

TEST(Picking, ColumnBands) {
  struct Case {
    int x;
    int column;  // 0: the column stays (9 here)
  } cases[] = {{17, 0},  {18, 1},  {58, 1},   {59, 0},   {77, 0},  {78, 2},
               {116, 2}, {117, 0}, {136, 3},  {928, 16}, {929, 0}, {947, 0},
               {948, 17}, {986, 17}, {987, 0}, {1023, 0}, {0, 0}};
  for (const Case& c : cases) {
    // y 300 lies in row 5 of an odd column and row 5 of an even one.
    auto [col, row] = PickAt(c.x, 300, 9, 5);
    EXPECT_EQ(col, c.column == 0 ? 9 : c.column) << "x " << c.x;
  }
}

TEST(Picking, RowBandsByTheParityOfTheColumn) {
  struct Case {
    int y;
    int oddRow;   // 0: the row stays (7 here)
    int evenRow;
  } cases[] = {{0, 0, 0},    {1, 1, 0},    {33, 1, 0},    {34, 1, 1},   {64, 1, 1},
               {65, 2, 1},   {97, 2, 1},   {98, 2, 2},    {576, 9, 9},  {577, 10, 9},
               {609, 10, 9}, {610, 10, 10}, {642, 10, 10}, {643, 0, 0}, {767, 0, 0}};
  for (const Case& c : cases) {
    // x 290 is column 5 (odd), x 330 column 6 (even).
    EXPECT_EQ(PickAt(290, c.y, 5, 7).second, c.oddRow == 0 ? 7 : c.oddRow) << "odd, y " << c.y;
    EXPECT_EQ(PickAt(330, c.y, 5, 7).second, c.evenRow == 0 ? 7 : c.evenRow) << "even, y " << c.y;
  }
}

TEST(Picking, AGapKeepsTheColumnAndItsParityDecidesTheRow) {
  EXPECT_EQ(PickAt(65, 50, 4, 3), std::make_pair(4, 1));
  EXPECT_EQ(PickAt(65, 20, 4, 3), std::make_pair(4, 3));
  EXPECT_EQ(PickAt(100, 20, 3, 5), std::make_pair(2, 5));
  // Released over the strips: only the column can change.
  EXPECT_EQ(PickAt(270, 700, 3, 5), std::make_pair(5, 5));
  EXPECT_EQ(PickAt(300, 700, 3, 5), std::make_pair(3, 5));
}

TEST(Picking, HexBIsPickedTheSameWayAndLeavesHexAAlone) {
  EXPECT_EQ(PickAt(65, 50, 4, 3, true), std::make_pair(4, 1));
  EXPECT_EQ(PickAt(812, 100, 4, 3, true), PickAt(812, 100, 4, 3, false));
}

TEST(HexGeometry, TopLeftPixels) {
  EXPECT_EQ(std::make_pair(HexScreenX(1), HexScreenY(1, 1)), std::make_pair(0, 0));
  EXPECT_EQ(std::make_pair(HexScreenX(2), HexScreenY(2, 1)), std::make_pair(58, 32));
  EXPECT_EQ(std::make_pair(HexScreenX(17), HexScreenY(17, 10)), std::make_pair(928, 576));
  EXPECT_EQ(std::make_pair(HexScreenX(16), HexScreenY(16, 10)), std::make_pair(870, 608));
  EXPECT_EQ(std::make_pair(HexScreenX(4) + HEX_CENTRE_DX, HexScreenY(4, 3) + HEX_CENTRE_DY),
            std::make_pair(212, 193));
}

}  // namespace
}  // namespace vennick
