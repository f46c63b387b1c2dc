#include "apps/program_dir.h"

#include <unistd.h>

#include <climits>
#include <string>

namespace vennick {

void EnterProgramDirectory(const char* argv0) {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  std::string path = n > 0 ? std::string(buffer, static_cast<size_t>(n))
                           : std::string(argv0 != nullptr ? argv0 : "");
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return;
  std::string dir = slash == 0 ? "/" : path.substr(0, slash);
  if (chdir(dir.c_str()) != 0) {
    // Stay where we are: the pictures are then looked for in the current folder.
  }
}

}  // namespace vennick
