#include "screen/screen.h"

namespace vennick {

void DrawStackStrips(Game& /*g*/) {}

}  // namespace vennick
