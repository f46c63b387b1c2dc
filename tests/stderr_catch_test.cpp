// What a video driver's libraries write on stderr while it starts is caught for a line of the
// game's own, and never lost, however the process ends meanwhile.
#include "platform/stderr_catch.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/report.h"

namespace vennick {
namespace {

constexpr const char* kEnding = "cannot start the display: the program ended while the video driver x11 started";
const std::string kEndingLine = std::string("vennick: ") + kEnding + "\n";

// Outcome of one child run, for comparison with a case's expectations.
struct Ended {
  int status = -1;  // the exit code, or 128 + the signal
  std::string err;  // all that reached stderr, whoever wrote it
};

// Runs `body` in a child process whose stderr is a pipe, read to its end (every writer gone,
// the catch's watcher too) within a bound.
Ended RunInChild(const std::function<void()>& body) {
  // Status stays -1 when no pipe is made or waitpid fails.
  Ended ended;
  int ends[2];
  if (pipe(ends) != 0) {
    ADD_FAILURE() << "no pipe";
    return ended;
  }
  pid_t child = fork();
  if (child == 0) {
    // Only stderr goes to the pipe; the child closes both original ends, so only stderr and its
    // copies keep the write side open.
    dup2(ends[1], STDERR_FILENO);
    close(ends[0]);
    close(ends[1]);
    body();
    // The child stops here and never goes back into the test runner's code.
    _exit(0);
  }
  // With the parent's write end closed, read returns 0 only once every writer in the child is
  // gone.
  close(ends[1]);
  for (;;) {
    pollfd reading{ends[0], POLLIN, 0};
    // A 20 000 ms bound, so a writer that never closes ends the loop with a failure.
    if (poll(&reading, 1, 20000) <= 0) {
      ADD_FAILURE() << "stderr still open after 20 s";
      break;
    }
    char buffer[65536];
    ssize_t n = read(ends[0], buffer, sizeof buffer);
    if (n <= 0) break;
    ended.err.append(buffer, static_cast<size_t>(n));
  }
  close(ends[0]);
  int status = 0;
  if (waitpid(child, &status, 0) == child) {
    // A kill by SIGKILL reads as 128 + SIGKILL, matching the cases' expected statuses.
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return ended;
}

void Say(const std::string& words) { WriteToStderr(words); }

TEST(StderrCatch, WordsAreTheCallersOnceTakenAndToldWhereverTheProcessEnds) {
  // 200 000 bytes, more than one 65536-byte read of the parent takes, so the words cross several
  // reads.
  const std::string many(200000, 'x');
  struct Case {
    const char* what;
    std::function<void()> body;
    int status;
    std::string err;
  } cases[] = {
      {"taken, then told by the caller",
       [] {
         StderrCatch caught(kEnding);
         Say("Authorization required");
         std::string words = caught.Take();
         Say("vennick: refused: " + words + "\n");
       },
       0, "vennick: refused: Authorization required\n"},
      {"never taken: written as it came when the catch goes",
       [] {
         StderrCatch caught(kEnding);
         Say("a warning\n");
       },
       0, "a warning\n"},
      {"exit() meanwhile (a library that gives up)",
       [] {
         StderrCatch caught(kEnding);
         Say("XIO:  fatal IO error 104 (Connection reset by peer)\n");
         std::exit(1);
       },
       1, "XIO:  fatal IO error 104 (Connection reset by peer)\n" + kEndingLine},
      {"exit() with nothing written",
       [] {
         StderrCatch caught(kEnding);
         std::exit(1);
       },
       1, kEndingLine},
      {"_exit() after words with no line end",
       [] {
         StderrCatch caught(kEnding);
         Say("Authorization required");
         _exit(2);
       },
       2, "Authorization required\n" + kEndingLine},
      {"killed after many words",
       [&many] {
         StderrCatch caught(kEnding);
         Say(many);
         raise(SIGKILL);
       },
       128 + SIGKILL, many + "\n" + kEndingLine},
      {"a crash after a report",
       [] {
         StderrCatch caught(kEnding);
         Say("==1==ERROR: AddressSanitizer: SEGV on unknown address\n");
         signal(SIGABRT, SIG_DFL);
         abort();
       },
       128 + SIGABRT, "==1==ERROR: AddressSanitizer: SEGV on unknown address\n" + kEndingLine},
      {"a signal with nothing written: nothing to tell",
       [] {
         StderrCatch caught(kEnding);
         // With nothing caught, a kill leaves stderr empty: the ending line comes only after words
         // or an exit.
         raise(SIGKILL);
       },
       128 + SIGKILL, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ended ended = RunInChild(c.body);
    EXPECT_EQ(ended.status, c.status);
    // Sizes are compared first, so a mismatch in a 200 000-byte string fails readably; the full
    // comparison prints only its first 300 characters.
    EXPECT_EQ(ended.err.size(), c.err.size());
    EXPECT_TRUE(ended.err == c.err) << ended.err.substr(0, 300);
  }
}

}  // namespace
}  // namespace vennick
