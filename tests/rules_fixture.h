#pragma once
// A small game for the rules of play: the start-up unit rows, an empty map, the mouse at a
// known place, and every draw of the generator recorded.
#include <string>
#include <vector>

#include "rules/rules.h"
#include "screen/screen.h"
#include "test_support.h"

namespace vennick::test {

constexpr int kMouseX = 300;
constexpr int kMouseY = 500;

struct RulesGame : TestGame {
  explicit RulesGame(Edition edition = Edition::Hotseat)
      : TestGame(edition, false,
                 Script("move " + std::to_string(kMouseX) + " " + std::to_string(kMouseY))) {
    RecordDraws();
  }
};

}  // namespace vennick::test
