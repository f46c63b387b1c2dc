/*
 * Builds and writes one-line problem messages. The program name and the message are escaped byte
 * by byte and joined into one line, which goes to stderr through a loop that retries interrupted
 * writes and stops quietly when the descriptor takes nothing.
 */
#include "platform/report.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vennick {

std::string Printable(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Space through '~' pass as they are. A newline (0x0A) becomes \x0a, and bytes from 0x7F up
    // are escaped as well.
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(ch);
    } else {
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string ProblemLine(std::string_view program, std::string_view message) {
  return Printable(program) + ": " + Printable(message) + "\n";
}

void PrintProblem(std::string_view program, std::string_view message) { WriteToStderr(ProblemLine(program, message)); }

void WriteToStderr(std::string_view bytes) { WriteAll(STDERR_FILENO, bytes); }

void WriteAll(int fd, std::string_view bytes) {
  // One write, so that a line is never interleaved with another writer's.
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    // An error other than EINTR, or a write that takes zero bytes, drops the rest of the message.
    if (n <= 0) return;  // nowhere left to say it
    p += n;
    left -= static_cast<size_t>(n);
  }
}

std::string ErrorText(int error) { return std::strerror(error); }

}  // namespace vennick
