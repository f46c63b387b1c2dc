#pragma once
#include <sys/types.h>

#include <string>

namespace vennick {

// Catches what is written on stderr while it lives (a video driver's libraries, as it starts),
// so that the words can be told within a line of the game's own; and loses none of them,
// however the process ends meanwhile:
// - the process ends through exit() (an X library gives up on a broken connection so): what
//   was caught is written where stderr went, then the line `ending`;
// - it ends at once (a crash, a sanitizer's report, a signal): a watcher process left behind
//   for the purpose writes what was caught, then `ending`, once the process is gone.
// Where the catch cannot be had (no memory file, no process to watch), stderr stays as it is
// and the words go where they were going.
class StderrCatch {
 public:
  // `ending` is a message of the game's own ("vennick: " goes before it).
  explicit StderrCatch(const std::string& ending);
  // Gives stderr back, if Take has not.
  ~StderrCatch();
  StderrCatch(const StderrCatch&) = delete;
  StderrCatch& operator=(const StderrCatch&) = delete;

  // Gives stderr back; what was written meanwhile. From here on the words are the caller's to
  // tell.
  std::string Take();

 private:
  // What was written so far.
  std::string Written() const;
  // The process is ending through exit() while the catch holds stderr.
  static void TellAtExit();
  // Puts stderr back as it was.
  void GiveBack();
  // Closes the memory file and lets the watcher go.
  void Finish();
  // Tells the watcher that all is well, and waits for its end.
  void Release();

  int saved_ = -1;    // where stderr went
  int file_ = -1;     // where it goes meanwhile: a file in memory
  int watcher_ = -1;  // the pipe to the watcher; its end tells the watcher that all is well
  pid_t watcherPid_ = -1;
  std::string endingLine_;
};

}  // namespace vennick
