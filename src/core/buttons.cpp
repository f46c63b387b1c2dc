#include "core/core.h"

namespace vennick {

void HandleButtons(Game& /*g*/) {}

}  // namespace vennick
