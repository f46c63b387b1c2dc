#include "platform/stderr_catch.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include "platform/report.h"

namespace vennick {
namespace {

// The catch that holds stderr now. exit() gives its handlers no other way to reach it, and
// stderr, which it stands in for, is the process's own too.
StderrCatch* holding = nullptr;

// What follows may run in the watcher, a child of a process that may have threads: it calls
// only what a signal handler may call.

// Hands what `file` caught to `use`, piece by piece; the number of bytes.
template <typename Use>
off_t ReadCaught(int file, Use use) {
  char buffer[4096];
  off_t at = 0;
  for (ssize_t n; (n = pread(file, buffer, sizeof buffer, at)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    use(buffer, static_cast<size_t>(n));
    at += n;
  }
  return at;
}

// Writes what `file` caught to `to`, then `line` on a line of its own: always, or only after
// words caught.
void TellCaught(int file, int to, std::string_view line, bool always) {
  char last = '\n';
  off_t caught = ReadCaught(file, [&](const char* bytes, size_t size) {
    WriteAll(to, std::string_view(bytes, size));
    last = bytes[size - 1];
  });
  if (caught == 0 && !always) return;
  if (last != '\n') WriteAll(to, "\n");
  WriteAll(to, line);
}

// The watcher: waits for the catch's end, and should the process end first, tells what it
// caught where its stderr went. The three descriptors are above 2, as every one the catch
// opens: the watcher keeps them as 0, 1 and 2, and nothing else the process holds (its
// stdout, a connection) outlives the process here.
[[noreturn]] void Watch(int fromCatch, int file, int stderrCopy, std::string_view line) {
  // A Ctrl+C at the terminal reaches the whole group: the watcher outlives it to tell.
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) signal(s, SIG_IGN);
  dup2(fromCatch, 0);
  dup2(file, 1);
  dup2(stderrCopy, 2);
  close_range(3, ~0U, 0);
  char c = 0;
  ssize_t n = 0;
  while ((n = read(0, &c, 1)) < 0 && errno == EINTR) {
  }
  if (n != 1) TellCaught(1, 2, line, false);
  _exit(0);
}

}  // namespace

StderrCatch::StderrCatch(const std::string& ending) : endingLine_(ProblemLine("vennick", ending)) {
  file_ = memfd_create("vennick-stderr", MFD_CLOEXEC);
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  int ends[2] = {-1, -1};
  // (With 0, 1 and 2 open, as every program makes sure, all of these are above 2.)
  if (file_ > 2 && saved_ > 2 && pipe2(ends, O_CLOEXEC) == 0 && ends[0] > 2) {
    watcherPid_ = fork();
    if (watcherPid_ == 0) Watch(ends[0], file_, saved_, endingLine_);
    watcher_ = ends[1];
  } else if (ends[0] >= 0) {
    close(ends[1]);
  }
  if (ends[0] >= 0) close(ends[0]);
  if (watcherPid_ < 0 || dup2(file_, STDERR_FILENO) < 0) {
    // No catch, then: the words go where they were going.
    Release();
    if (saved_ >= 0) close(saved_);
    if (file_ >= 0) close(file_);
    saved_ = -1;
    file_ = -1;
    return;
  }
  holding = this;
  static const bool toldAtExit = std::atexit(TellAtExit) == 0;
  (void)toldAtExit;
}

StderrCatch::~StderrCatch() {
  // Words no caller took go where they were going.
  if (file_ >= 0) WriteToStderr(Take());
}

std::string StderrCatch::Written() const {
  std::string text;
  if (file_ >= 0) ReadCaught(file_, [&text](const char* bytes, size_t size) { text.append(bytes, size); });
  return text;
}

std::string StderrCatch::Take() {
  if (file_ < 0) return "";
  GiveBack();
  std::string text = Written();
  Finish();
  return text;
}

void StderrCatch::GiveBack() {
  if (holding == this) holding = nullptr;
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
}

void StderrCatch::Finish() {
  close(file_);
  file_ = -1;
  Release();
}

void StderrCatch::Release() {
  if (watcher_ >= 0) {
    WriteAll(watcher_, std::string_view("", 1));  // all is well: the watcher ends without a word
    close(watcher_);
    watcher_ = -1;
  }
  if (watcherPid_ > 0) {
    while (waitpid(watcherPid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  watcherPid_ = -1;
}

void StderrCatch::TellAtExit() {
  StderrCatch* c = holding;
  if (c == nullptr) return;
  c->GiveBack();
  TellCaught(c->file_, STDERR_FILENO, c->endingLine_, true);
  c->Finish();
}

}  // namespace vennick
