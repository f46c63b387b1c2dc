#include "core/core.h"

namespace vennick {

void ReadScenario(Game& /*g*/) {}
void WriteScenario(Game& /*g*/) {}

}  // namespace vennick
