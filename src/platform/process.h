#pragma once
#include <functional>
#include <string_view>

namespace vennick {

// Readies the process before anything opens a file or a connection:
// - Descriptors 0, 1 and 2 that are closed are opened on /dev/null. Otherwise the next file or
//   display connection would take one of those numbers, and a message meant for stderr would
//   be written into it.
// - SIGPIPE is ignored: a message to a stderr nobody reads any more is dropped, and the game
//   goes on.
// - SIGXFSZ is ignored: past a file-size limit (ulimit -f) a write fails like any other, and the
//   failed save is told and cleaned up instead of ending the game.
// Every program calls this first.
void PrepareProcess();

// Runs the body of a program's main and returns its exit code. An exception that would end the
// program with an abort and no word of why is told instead in one line on stderr,
// "<program>: cannot go on: not enough memory" (or the exception's own words), and the exit
// code is 1.
int RunMain(std::string_view program, const std::function<int()>& body);

}  // namespace vennick
