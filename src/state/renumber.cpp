#include "state/state.h"

namespace vennick {
namespace {

template <typename Renumber>
void RenumberMap(Game& g, Renumber renumber) {
  for (int c = 1; c <= BOARD_COLS; ++c) {
    for (int r = 1; r <= BOARD_ROWS; ++r) {
      for (int k = 1; k <= MAX_STACK; ++k) g.board(c, r, k) = renumber(g.board(c, r, k));
    }
  }
}

// Columns 2..9 of row `from` into row `to`; column 1 stays with the row number.
void CopyUnitState(Game& g, int from, int to) {
  for (int c = UT_LEADER_FLAG; c <= UT_SUPPORT_WEAPON; ++c) g.unitTable(to, c) = g.unitTable(from, c);
}

}  // namespace

void SwapSides(Game& g) {
  // The second army parks in 201..298 while the first moves up, so no number is met twice.
  RenumberMap(g, [](int n) { return IsSecondArmy(n) ? n + 100 : n; });
  RenumberMap(g, [](int n) { return IsFirstArmy(n) ? n + 100 : n; });
  RenumberMap(g, [](int n) { return n > 199 ? n - 200 : n; });

  for (int n = 100; n <= 199; ++n) CopyUnitState(g, n, n + 100);
  for (int n = 0; n <= 99; ++n) CopyUnitState(g, n, n + 100);
  for (int n = 200; n <= 299; ++n) CopyUnitState(g, n, n - 200);
}

}  // namespace vennick
