#pragma once

namespace vennick {

// Whether an X server on this machine takes connections for `display`, a name as DISPLAY gives
// it (":0", ":0.1", "unix:0"): its socket, in the abstract namespace or under /tmp/.X11-unix,
// takes a connection (or is too busy to take it at once). False for no name, a display on
// another host, and a socket nobody listens on. The probe writes nothing, so the server counts
// it as no client.
bool LocalXServerListening(const char* display);

}  // namespace vennick
