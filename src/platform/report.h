#pragma once
#include <string>
#include <string_view>

namespace vennick {

// The text with every byte outside printable ASCII written as \xNN, so that a name taken from
// a file or a command line can neither break a message's line nor drive the terminal.
std::string Printable(std::string_view text);

// One line on stderr, "<program>: <message>", escaped and written in one piece.
void PrintProblem(std::string_view program, std::string_view message);
// That line, for a writer that must have it ready before it writes.
std::string ProblemLine(std::string_view program, std::string_view message);

// The bytes on stderr as they are, in one write where the system takes them so; dropped when
// stderr takes nothing.
void WriteToStderr(std::string_view bytes);
// The same, to any descriptor. It calls only what a signal handler may call, so that a forked
// child may use it too.
void WriteAll(int fd, std::string_view bytes);

// A problem of the game itself: "vennick: <message>".
inline void ReportProblem(std::string_view message) { PrintProblem("vennick", message); }

// Why a file that needs more memory than is left was not read or loaded.
inline constexpr std::string_view kNotEnoughMemory = "not enough memory";

// The system's words for an errno value ("No such file or directory").
std::string ErrorText(int error);

}  // namespace vennick
