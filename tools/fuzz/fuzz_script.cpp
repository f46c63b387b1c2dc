// Fuzzes the input-script reader of the headless runner: any bytes parse or are refused
// cleanly, and a parsed script keeps its events in time order within the longest time a
// script may span.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/scripted_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vennick::InputScript script;
  std::string error;
  if (vennick::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), script, error)) {
    if (script.lastTime > vennick::InputScript::kMaxFrames * vennick::ScriptedPlatform::kUnitsPerFrame) std::abort();
    int64_t last = 0;
    for (const auto& e : script.events) {
      if (e.stamp < last || e.stamp > script.lastTime) std::abort();
      last = e.stamp;
    }
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
