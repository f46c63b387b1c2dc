#pragma once

namespace vennick {

// Makes the program's own folder the current directory, so the data files beside it are found.
void EnterProgramDirectory(const char* argv0);

}  // namespace vennick
