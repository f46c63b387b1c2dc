#pragma once
// A solo game for the computer's turn: every draw recorded, and a snapshot of the state at
// every shown frame, so a test can follow the turn redraw by redraw.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "opponent/opponent.h"
#include "test_support.h"

namespace vennick::test {

// What a redraw showed.
struct Shown {
  int phase;
  int panelMessage;
  int hexACol, hexARow, hexBCol, hexBRow;
  std::array<int, MAX_STACK + 1> selectedA;
  std::array<int, MAX_STACK + 1> selectedB;
  std::vector<std::string> draws;  // the draw log, when the game logs it
};

// Thrown by a test's hook to stop the turn where it has seen enough.
struct StopTurn {};

// Enough frames that the script never runs out during a computer turn.
inline const std::string kLongScript = "frames 1000000\n";

// A line "key space" at every frame boundary: each pause then lasts exactly one frame.
inline std::string SpaceEveryFrame(int frames) {
  std::string s;
  for (int i = 0; i < frames; ++i) s += "frames 1\nkey space\n";
  return s + kLongScript;
}

struct OpponentGame {
  explicit OpponentGame(bool withPictures = false, const std::string& script = kLongScript)
      : t(Edition::Solo, withPictures, Script(script)), g(t.game), draws(t.draws) {
    t.RecordDraws();
    t.platform.onFrame = [this](long long, Canvas& canvas) {
      Shown s{g.phase, g.panelMessage, g.hexACol, g.hexARow, g.hexBCol, g.hexBRow, {}, {}, {}};
      for (int k = 1; k <= MAX_STACK; ++k) {
        s.selectedA[k] = g.chitSelectedA[k];
        s.selectedB[k] = g.chitSelectedB[k];
      }
      for (const std::string& line : canvas.log().Lines()) s.draws.push_back(line);
      shown.push_back(std::move(s));
      if (everyFrame) everyFrame();
    };
  }

  void Stack(int col, int row, const std::vector<int>& units) { t.Stack(col, row, units); }
  void SteerDraws(int skip, const std::vector<Draw>& wanted) { t.SteerDraws(skip, wanted); }
  void SteerDraw(int skip, int lo, int hi, int value) { t.SteerDraws(skip, {{lo, hi, value}}); }
  int CountDraws(int lo, int hi) const { return t.CountDraws(lo, hi); }

  std::vector<Shown> ShownInPhase(int phase) const {
    std::vector<Shown> out;
    for (const Shown& s : shown) {
      if (s.phase == phase) out.push_back(s);
    }
    return out;
  }

  TestGame t;
  Game& g;
  std::vector<Draw>& draws;
  std::vector<Shown> shown;
  std::function<void()> everyFrame;  // a test's own look at every shown frame
};

}  // namespace vennick::test
