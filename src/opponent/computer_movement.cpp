#include "opponent/opponent.h"

namespace vennick {

void RunComputerTurn(Game& /*g*/) {}

}  // namespace vennick
