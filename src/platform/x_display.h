#pragma once
#include <memory>

namespace vennick {

// Whether an X server on this machine takes connections for `display`, a name as DISPLAY gives
// it (":0", ":0.1", "unix:0"): its socket, in the abstract namespace or under /tmp/.X11-unix,
// takes a connection (or is too busy to take it at once). False for no name, a display on
// another host, and a socket nobody listens on. The probe writes nothing, so the server counts
// it as no client.
bool LocalXServerListening(const char* display);

// A connection to the X server of DISPLAY, asked for as the X11 video driver asks for its own
// (the same name, the same authorization), and how the server answered. Held while the object
// lives: a server resets itself when its last client leaves, dropping a client still
// connecting, and cannot while this one stays.
struct XServerAnswer {
  enum class Kind {
    kConnected,      // and it has the screen that DISPLAY names
    kNoAnswer,       // nothing within the bound: not a byte, or not even the connection
    kNotConnected,   // no server, a connection refused (the X library writes the server's
                     // words on stderr) or one let go unanswered
    kNoDisplayName,  // DISPLAY is not set, or names no display
    kNoScreen,       // the server has not the screen that DISPLAY names
    kNoMemory,
  };
  Kind kind = Kind::kNoAnswer;
  int screen = 0;   // the one DISPLAY names
  int screens = 0;  // the ones the server has, once connected

  // Waits at most `boundMs` for the server's answer. When none comes, the asking is left to
  // itself, still waiting: the caller is expected to give the display up.
  static XServerAnswer Ask(int boundMs);

 private:
  struct Asking;
  std::shared_ptr<Asking> asking_;
};

}  // namespace vennick
