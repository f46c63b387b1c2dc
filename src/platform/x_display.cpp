#include "platform/x_display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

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

// Shared by the caller and the thread that connects, which may outlive the caller's wait.
struct XServerAnswer::Asking {
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  bool named = false;
  int screen = 0;
  xcb_connection_t* connection = nullptr;

  ~Asking() {
    if (connection != nullptr) xcb_disconnect(connection);
  }
};

XServerAnswer XServerAnswer::Ask(int boundMs) {
  auto asking = std::make_shared<Asking>();
  // The X library waits for the server as long as it takes; the thread does the waiting, so
  // that the wait here has its bound.
  std::thread([asking] {
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    // (nullptr: DISPLAY, as the driver reads it.)
    bool named = xcb_parse_display(nullptr, &host, &display, &screen) != 0;
    std::free(host);
    xcb_connection_t* connection = named ? xcb_connect(nullptr, nullptr) : nullptr;
    std::lock_guard<std::mutex> lock(asking->mutex);
    asking->named = named;
    asking->screen = screen;
    asking->connection = connection;
    asking->done = true;
    asking->answered.notify_all();
  }).detach();

  XServerAnswer answer;
  std::unique_lock<std::mutex> lock(asking->mutex);
  if (!asking->answered.wait_for(lock, std::chrono::milliseconds(boundMs), [&] { return asking->done; })) {
    return answer;  // kNoAnswer
  }
  answer.asking_ = asking;
  answer.screen = asking->screen;
  if (!asking->named) {
    answer.kind = Kind::kNoDisplayName;
    return answer;
  }
  switch (xcb_connection_has_error(asking->connection)) {
    case 0:
      answer.screens = xcb_get_setup(asking->connection)->roots_len;
      answer.kind = answer.screen < answer.screens ? Kind::kConnected : Kind::kNoScreen;
      break;
    case XCB_CONN_CLOSED_PARSE_ERR:
      answer.kind = Kind::kNoDisplayName;
      break;
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
      answer.kind = Kind::kNoMemory;
      break;
    default:
      answer.kind = Kind::kNotConnected;
      break;
  }
  return answer;
}

}  // namespace vennick
