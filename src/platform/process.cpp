/*
 * Readies the standard descriptors and signals before anything else opens files, then runs a
 * program's main body. A standard exception that escapes it becomes one line on stderr and exit
 * code 1.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>
#include <new>
#include <string>

#include "platform/report.h"

namespace vennick {

void PrepareProcess() {
  for (int fd = 0; fd <= 2; ++fd) {
    // Only a descriptor reported closed (EBADF) is filled in; an open one, or a failed check for
    // another reason, is left alone.
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() gives the lowest free number, which is this one: the ones below are open.
    int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != -1 && opened != fd) close(opened);
  }
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

int RunMain(std::string_view program, const std::function<int()>& body) {
  // ProgramEnd, and anything else not derived from std::exception, passes through to the caller
  // untouched.
  try {
    return body();
  } catch (const std::bad_alloc&) {
    PrintProblem(program, "cannot go on: " + std::string(kNotEnoughMemory));
  } catch (const std::exception& e) {
    PrintProblem(program, std::string("cannot go on: ") + e.what());
  }
  return 1;
}

}  // namespace vennick
