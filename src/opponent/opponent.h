#pragma once
#include "core/game.h"

namespace vennick {

// The solo edition's turn for the second army, run by END.
void RunComputerTurn(Game& g);

}  // namespace vennick
