#include "platform/x_display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace vennick {
namespace {

// The number of a display on this machine ("[unix/][unix]:N[.S]"), or -1 for any other name.
int LocalDisplayNumber(std::string_view name) {
  if (name.starts_with("unix/")) name.remove_prefix(5);
  size_t colon = name.find(':');
  if (colon == std::string_view::npos) return -1;
  std::string_view host = name.substr(0, colon);
  if (!host.empty() && host != "unix") return -1;
  std::string_view number = name.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  int value = -1;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size() || number.empty() || value < 0) return -1;
  return value;
}

bool TakesConnections(const sockaddr_un& address, socklen_t size) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  // A server whose queue of connections is full is there all the same.
  bool taken = connect(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0 || errno == EAGAIN;
  close(fd);
  return taken;
}

}  // namespace

bool LocalXServerListening(const char* display) {
  if (display == nullptr) return false;
  int number = LocalDisplayNumber(display);
  if (number < 0) return false;
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The X libraries look for the abstract name first (a 0 byte, then the path), then the file.
  std::memcpy(address.sun_path + 1, path.data(), path.size());
  if (TakesConnections(address, static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size()))) {
    return true;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return TakesConnections(address, static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1));
}

}  // namespace vennick
