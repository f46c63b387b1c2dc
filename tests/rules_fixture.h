#pragma once
// A small game for the rules of play: the start-up unit rows, an empty map, the mouse at a
// known place, and every draw of the generator recorded.
#include <string>
#include <vector>

#include "rules/rules.h"
#include "screen/screen.h"
#include "test_support.h"

namespace vennick::test {

struct Draw {
  int lo;
  int hi;
  int result;
};

constexpr int kMouseX = 300;
constexpr int kMouseY = 500;

struct RulesGame {
  explicit RulesGame(Edition edition = Edition::Hotseat)
      : platform(Script("move " + std::to_string(kMouseX) + " " + std::to_string(kMouseY))),
        game(platform, edition) {
    platform.SetGraphicsMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 60, 0);
    WriteStartingUnitRows(game);
    platform.onRandom = [this](int lo, int hi, int result) { draws.push_back({lo, hi, result}); };
  }

  // The stack of a hex: slots 1..n hold the units, the other slots are empty.
  void Stack(int col, int row, std::vector<int> units) {
    for (int k = 1; k <= MAX_STACK; ++k) {
      game.board(col, row, k) = k <= static_cast<int>(units.size()) ? units[k - 1] : 0;
    }
  }
  // Slots 1..8 of a hex.
  std::vector<int> StackOf(int col, int row) {
    std::vector<int> units;
    for (int k = 1; k <= MAX_STACK; ++k) units.push_back(game.board(col, row, k));
    return units;
  }
  void HexA(int col, int row) {
    game.hexACol = col;
    game.hexARow = row;
  }
  void HexB(int col, int row) {
    game.hexBCol = col;
    game.hexBRow = row;
  }
  // Exactly the given slots selected.
  static void Select(CheckedArray<int, MAX_STACK + 1>& selected, const std::vector<int>& slots) {
    selected.Fill(0);
    for (int k : slots) selected[k] = 1;
  }
  void SelectA(const std::vector<int>& slots) { Select(game.chitSelectedA, slots); }
  void SelectB(const std::vector<int>& slots) { Select(game.chitSelectedB, slots); }
  // The position words as a draw of the screen leaves them for the current hex A and hex B.
  void DrawPositions() {
    game.hexAScreenX = HexScreenX(game.hexACol);
    game.hexAScreenY = HexScreenY(game.hexACol, game.hexARow);
    game.hexBScreenX = HexScreenX(game.hexBCol);
    game.hexBScreenY = HexScreenY(game.hexBCol, game.hexBRow);
  }
  int& Unit(int n, int column) { return game.unitTable(n, column); }

  // Burns draws until the draws that come after `skip` more draws give `values` from lo..hi.
  // The burnt draws go straight to the generator and are not recorded.
  void SteerDraws(int skip, int lo, int hi, const std::vector<int>& values) {
    Generator& gen = platform.generator();
    for (int tries = 0; tries < 1000000; ++tries) {
      Generator copy = gen;
      for (int i = 0; i < skip; ++i) copy.RandomInt(0, 1);
      bool match = true;
      for (int v : values) match = match && copy.RandomInt(lo, hi) == v;
      if (match) return;
      gen.RandomInt(0, 1);
    }
    ADD_FAILURE() << "the generator never gave the wanted draws";
  }

  // The results of the draws with the given bounds, in order.
  std::vector<int> Rolls(int lo, int hi) const {
    std::vector<int> rolls;
    for (const Draw& d : draws) {
      if (d.lo == lo && d.hi == hi) rolls.push_back(d.result);
    }
    return rolls;
  }

  ScriptedPlatform platform;
  Game game;
  std::vector<Draw> draws;
};

}  // namespace vennick::test
