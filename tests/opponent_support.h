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

struct RandomDraw {
  int lo;
  int hi;
  int result;
  bool operator==(const RandomDraw&) const = default;
};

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
      : t(Edition::Solo, withPictures, Script(script)), g(t.game) {
    if (withPictures) t.platform.canvas().SetLazy(true);
    t.platform.onRandom = [this](int lo, int hi, int result) { draws.push_back({lo, hi, result}); };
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

  // Slots 1..n of a hex hold the units, the other slots are empty.
  void Stack(int col, int row, const std::vector<int>& units) {
    for (int k = 1; k <= MAX_STACK; ++k) {
      g.board(col, row, k) = k <= static_cast<int>(units.size()) ? units[k - 1] : 0;
    }
  }

  // Burns draws until the draws that come after `skip` more draws give the wanted results.
  // Every draw takes two steps of the generator whatever its bounds, so only the count of the
  // draws in between matters. The burnt draws are not recorded.
  void SteerDraws(int skip, const std::vector<RandomDraw>& wanted) {
    Generator& gen = t.platform.generator();
    for (int tries = 0; tries < 1000000; ++tries) {
      Generator copy = gen;
      for (int i = 0; i < skip; ++i) copy.RandomInt(0, 1);
      bool all = true;
      for (const RandomDraw& w : wanted) all = all && copy.RandomInt(w.lo, w.hi) == w.result;
      if (all) return;
      gen.RandomInt(0, 1);
    }
    ADD_FAILURE() << "the wanted draws never came";
  }
  void SteerDraw(int skip, int lo, int hi, int value) { SteerDraws(skip, {{lo, hi, value}}); }

  int CountDraws(int lo, int hi) const {
    int n = 0;
    for (const RandomDraw& d : draws) n += d.lo == lo && d.hi == hi ? 1 : 0;
    return n;
  }

  std::vector<Shown> ShownInPhase(int phase) const {
    std::vector<Shown> out;
    for (const Shown& s : shown) {
      if (s.phase == phase) out.push_back(s);
    }
    return out;
  }

  TestGame t;
  Game& g;
  std::vector<RandomDraw> draws;
  std::vector<Shown> shown;
  std::function<void()> everyFrame;  // a test's own look at every shown frame
};

}  // namespace vennick::test
