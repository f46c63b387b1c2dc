#include "platform/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/report.h"
#include "platform/stderr_catch.h"
#include "platform/x_display.h"
// Last: the X headers define macros (None, Bool, Status...) that other headers use as names.
#include <SDL_syswm.h>

namespace vennick {
namespace {

// The key code the game asks about for an SDL key, or -1 for keys it never asks about.
int KeyCodeOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KEY_ENTER;
    case SDLK_ESCAPE:
      return KEY_ESCAPE;
    case SDLK_SPACE:
      return KEY_SPACE;
    case SDLK_s:
      return KEY_S;
    default:
      return -1;
  }
}

int ButtonOf(uint8_t sdlButton) {
  if (sdlButton == SDL_BUTTON_LEFT) return MOUSE_LEFT;
  if (sdlButton == SDL_BUTTON_RIGHT) return MOUSE_RIGHT;
  return 0;
}


bool SameName(const char* a, const char* b) { return SDL_strcasecmp(a, b) == 0; }

// Drivers that draw into memory: a window there is seen by nobody.
bool DrawsNowhere(const char* driver) {
  return SameName(driver, "offscreen") || SameName(driver, "dummy") || SameName(driver, "evdev");
}

std::string EnvironmentValue(const char* name) {
  const char* value = SDL_getenv(name);
  return value != nullptr && value[0] != 0 ? std::string(name) + "=" + value
                                           : std::string(name) + " is not set";
}

// Wayland's client library finds a relative WAYLAND_DISPLAY (or its default) only through
// XDG_RUNTIME_DIR, and without it prints a complaint of its own: try it only where it can work.
bool WaylandReachable() {
  const char* socket = SDL_getenv("WAYLAND_SOCKET");
  const char* display = SDL_getenv("WAYLAND_DISPLAY");
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  return (socket != nullptr && socket[0] != 0) || (display != nullptr && display[0] == '/') ||
         (runtime != nullptr && runtime[0] != 0);
}

// The display cannot be had: one line saying why, and the program ends with status 1.
[[noreturn]] void GiveUp(const std::string& message) {
  ReportProblem(message);
  SDL_Quit();
  std::exit(1);
}

// The variables that say where the display is, for a line about it.
std::string DisplayEnvironment() {
  std::string values = "(";
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) {
    values += (values.size() > 1 ? "; " : "") + EnvironmentValue(name);
  }
  return values + ")";
}

struct DriverStart {
  bool started = false;
  // The X11 driver: its server took the connection and let it go unanswered.
  bool dropped = false;
  std::string reason;   // SDL's own, or ours, when it did not start
  std::string written;  // by its libraries on stderr meanwhile

  // Why it did not start, in words for one line: the reason, then the libraries' words.
  std::string Why() const;
};

std::string DriverStart::Why() const {
  std::string why = reason.empty() ? "no reason given" : reason;
  // Words written for lines of their own, as part of one.
  std::string words = written;
  for (char& c : words) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  size_t first = words.find_first_not_of(' ');
  if (first != std::string::npos) why += ": " + words.substr(first, words.find_last_not_of(' ') - first + 1);
  return why;
}

// An X server answers a client's first request at once, across a network too; one that has
// said nothing after this long (stopped, or a socket that takes connections and no more) is
// not going to.
constexpr int kXAnswerBoundMs = 10000;

// What the X server's answer to the game's own first connection says of the X11 driver's
// start, with the words the X library wrote meanwhile (a server's refusal).
DriverStart WhatTheXServerSaid(const XServerAnswer& answer, std::string written) {
  using Kind = XServerAnswer::Kind;
  DriverStart start;
  start.written = std::move(written);
  switch (answer.kind) {
    case Kind::kConnected:
      break;
    case Kind::kNoAnswer:
      start.reason = "the X server of " + EnvironmentValue("DISPLAY") + " did not answer in " +
                     std::to_string(kXAnswerBoundMs / 1000) + " s";
      break;
    case Kind::kNotConnected:
      if (!start.written.empty()) {
        start.reason = "its X server refused the connection";
      } else if (LocalXServerListening(SDL_getenv("DISPLAY"))) {
        // Asked again while the server is there (see StartX11).
        start.reason = "its X server let every connection go unanswered";
        start.dropped = true;
      } else {
        start.reason = "cannot connect to its X server";
      }
      break;
    case Kind::kNoDisplayName:
      start.reason = "DISPLAY names no X display";
      break;
    case Kind::kNoScreen:
      start.reason = "its X server has no screen " + std::to_string(answer.screen) +
                     (answer.screens == 1 ? ", only screen 0" : ", only screens 0 to " + std::to_string(answer.screens - 1));
      break;
    case Kind::kNoMemory:
      start.reason = std::string(kNotEnoughMemory);
      break;
  }
  return start;
}

// Starts `driver`, the X11 driver only once its server has answered the game. What the
// driver's libraries write on stderr meanwhile is caught: libxcb writes there, with no line
// end, the words an X server refuses a connection with ("Authorization required, ..."), and
// they belong in the driver's reason; a line of the game's own must not follow them on the
// same line. Should a library end the program meanwhile (Xlib does on a connection that
// breaks), its words are told all the same, with a line saying so.
DriverStart StartDriver(const char* driver, bool askXFirst) {
  StderrCatch caught("cannot start the display: the program ended while the video driver " + std::string(driver) +
                     " started " + DisplayEnvironment());
  // The X server is asked first, within a bounded time: the driver would wait for it as long
  // as it takes. Its connection is held while the driver connects.
  std::optional<XServerAnswer> answer;
  if (askXFirst) {
    answer = XServerAnswer::Ask(kXAnswerBoundMs);
    if (answer->kind != XServerAnswer::Kind::kConnected) {
      DriverStart start = WhatTheXServerSaid(*answer, caught.Take());
      // A server that says nothing is no display to wait for.
      if (answer->kind == XServerAnswer::Kind::kNoAnswer) GiveUp("no display to show the game on: " + start.Why());
      return start;
    }
  }
  DriverStart start;
  SDL_ClearError();
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
  start.started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  start.reason = SDL_GetError();
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  start.written = caught.Take();
  // A driver that started keeps its libraries' words where they were going.
  if (start.started) WriteToStderr(start.written);
  return start;
}

// An X server with no client left resets itself, and drops without a word every connection
// still being set up then. Xvfb does so whenever its last client goes (xdotool, say), and on a
// loaded machine a start now and then falls in that moment, while the server is up and takes
// the next connection. So a connection let go unanswered is asked for again for a while, as
// long as the display's server takes connections: a display with no server is told at once,
// and so is every answer of a server (a refusal, a screen it lacks).
constexpr uint64_t kX11RetryMs = 2000;
constexpr uint32_t kX11RetryPauseMs = 50;

DriverStart StartX11(const char* driver) {
  const uint64_t until = SDL_GetTicks64() + kX11RetryMs;
  for (;;) {
    DriverStart start = StartDriver(driver, true);
    if (!start.dropped) return start;
    if (SDL_GetTicks64() >= until) {
      start.reason += " for " + std::to_string(kX11RetryMs / 1000) + " s";
      return start;
    }
    SDL_Delay(kX11RetryPauseMs);
  }
}

// Starts `driver`, the X11 driver as StartX11 says.
DriverStart StartNamed(const char* driver) {
  return SameName(driver, "x11") ? StartX11(driver) : StartDriver(driver, false);
}

// Starts SDL's video on a driver that shows a window to someone. Left to itself SDL falls back
// to its offscreen driver when there is no display, and the game would run unseen, forever;
// so unless SDL_VIDEODRIVER names drivers, the ones that draw nowhere are left out. Each
// driver tried is named with its own reason, so that the line tells a missing server from one
// that refused.
void StartVideo() {
  // (A copy: starting a driver sets the hint, which frees SDL's string.)
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const std::string asked = hint != nullptr ? hint : "";
  const bool named = !asked.empty();
  std::vector<std::string> drivers;
  if (named) {
    // A list of names, tried in its order as SDL would.
    for (size_t from = 0; from < asked.size();) {
      const size_t comma = std::min(asked.find(',', from), asked.size());
      if (comma > from) drivers.push_back(asked.substr(from, comma - from));
      from = comma + 1;
    }
  } else {
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
      if (!DrawsNowhere(SDL_GetVideoDriver(i))) drivers.emplace_back(SDL_GetVideoDriver(i));
    }
  }
  std::string tried;
  for (const std::string& driver : drivers) {
    std::string why;
    if (!named && SameName(driver.c_str(), "wayland") && !WaylandReachable()) {
      why = "not tried without XDG_RUNTIME_DIR";
    } else {
      DriverStart start = StartNamed(driver.c_str());
      if (start.started) return;
      why = start.Why();
    }
    tried += (tried.empty() ? "" : ", ") + driver + " (" + why + ")";
  }
  if (tried.empty()) tried = "no video driver";
  GiveUp(named ? "cannot start the display (SDL_VIDEODRIVER=" + asked + "): tried " + tried
               : "no display to show the game on: tried " + tried + " " + DisplayEnvironment());
}

}  // namespace

SdlPlatform::SdlPlatform() {
  // SIGINT and SIGTERM keep their usual meaning, ending the process at once with that
  // signal's status. SDL would turn them into a quit event, and since only Escape leaves the
  // frame loop, the program could then only be killed. Set over the environment's word
  // (SDL_NO_SIGNAL_HANDLERS=0 would otherwise take it back).
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    GiveUp(std::string("cannot start the display: ") + SDL_GetError());
  }
  StartVideo();
  // The X server's own events say which buttons are down at each of them (see TakeSystemEvent).
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Calls are queued and turned into pixels at the show, so that a frame that repeats the one
  // on screen costs no drawing of pixels.
  canvas().SetLazy(true);
}

SdlPlatform::~SdlPlatform() {
  CloseWindow();
  SDL_Quit();
}

void SdlPlatform::CloseWindow() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

void SdlPlatform::SetGraphicsMode(int width, int height, int depth, int hertz, int flags) {
  Platform::SetGraphicsMode(width, height, depth, hertz, flags);
  CloseWindow();
  // The window stays hidden until its renderer is made: an OpenGL renderer makes SDL replace
  // the window it was given with one of its own, and a window shown before that would flash
  // up and go, taking with it anything a window tool had found of it.
  uint32_t windowFlags = SDL_WINDOW_HIDDEN;
  if (depth != 0) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Vennick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, windowFlags);
  if (window_ == nullptr) {
    GiveUp(std::string("cannot open a window: ") + SDL_GetError());
  }
  const char* vsyncHint = SDL_GetHint(SDL_HINT_RENDER_VSYNC);
  bool wantVsync = vsyncHint == nullptr || vsyncHint[0] != '0';
  renderer_ = SDL_CreateRenderer(window_, -1,
                                 wantVsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    GiveUp(std::string("cannot draw to the window: ") + SDL_GetError());
  }
  SDL_RendererInfo info;
  vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_RenderSetLogicalSize(renderer_, width, height);
  if (!MakeTexture()) GiveUp(std::string("cannot draw to the window: ") + SDL_GetError());
  SDL_ShowWindow(window_);
  shown_.clear();
  shownVersion_.reset();
  mustShowAgain_ = false;
  mustUploadAgain_ = false;
  nextFrameMs_ = static_cast<double>(SDL_GetTicks64());
  PumpEvents();
}

bool SdlPlatform::MakeTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               canvas().width(), canvas().height());
  if (texture_ == nullptr) return false;
  ++textures_;
  return true;
}

void SdlPlatform::EndGraphicsMode() {
  CloseWindow();
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // What was made in the window that is gone goes with it.
  input_.Forget();
  uint32_t sdlButtons = SDL_GetMouseState(nullptr, nullptr);
  sdlHolds_[MOUSE_LEFT] = (sdlButtons & SDL_BUTTON_LMASK) != 0;
  sdlHolds_[MOUSE_RIGHT] = (sdlButtons & SDL_BUTTON_RMASK) != 0;
}

bool SdlPlatform::Present() {
  if (renderer_ == nullptr || texture_ == nullptr) return false;
  Canvas& c = canvas();
  // A frame drawn with the same calls as the one before is not even turned into pixels, and
  // keeps the canvas's version; a frame drawn otherwise is compared pixel for pixel.
  const uint32_t* pixels = c.Pixels();
  if (c.version() == shownVersion_) return false;
  shownVersion_ = c.version();
  size_t count = static_cast<size_t>(c.width()) * static_cast<size_t>(c.height());
  if (shown_.size() == count && std::memcmp(shown_.data(), pixels, count * sizeof(uint32_t)) == 0) {
    return false;
  }
  shown_.assign(pixels, pixels + count);
  mustUploadAgain_ = true;
  ShowAgain();
  return true;
}

void SdlPlatform::ShowAgain() {
  mustShowAgain_ = false;
  if (renderer_ == nullptr || texture_ == nullptr || shown_.empty()) return;
  if (mustUploadAgain_) {
    SDL_UpdateTexture(texture_, nullptr, shown_.data(), canvas().width() * 4);
    ++uploads_;
    mustUploadAgain_ = false;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  ++presents_;
}

uint64_t SdlPlatform::NowMs() { return SDL_GetTicks64(); }

void SdlPlatform::WaitForNextFrame() {
  nextFrameMs_ += 1000.0 / 60.0;
  double now = static_cast<double>(SDL_GetTicks64());
  if (nextFrameMs_ > now) {
    SDL_Delay(static_cast<uint32_t>(nextFrameMs_ - now));
  } else if (now - nextFrameMs_ > 100.0) {
    nextFrameMs_ = now;  // far behind: start counting again rather than rush
  }
}

void SdlPlatform::FlipBuffers(int /*pacing*/) {
  CountFrame();
  bool presented = Present();
  canvas().MarkShown();
  if (vsync_ && presented) {
    // The present waited for the display; a frame left unshown waits by the clock from here.
    nextFrameMs_ = static_cast<double>(SDL_GetTicks64());
  } else {
    WaitForNextFrame();
  }
  idleQueries_ = 0;
  PumpEvents();
}

std::pair<int, int> SdlPlatform::CanvasPlace(int canvasX, int canvasY) {
  // With a logical size set, SDL hands us canvas coordinates; clamp what lies in the bars.
  int w = canvas().width();
  int h = canvas().height();
  return {canvasX < 0 ? 0 : (canvasX >= w ? w - 1 : canvasX),
          canvasY < 0 ? 0 : (canvasY >= h ? h - 1 : canvasY)};
}

std::pair<int, int> SdlPlatform::WindowPlace(int windowX, int windowY) {
  float x = static_cast<float>(windowX);
  float y = static_cast<float>(windowY);
  if (renderer_ != nullptr) SDL_RenderWindowToLogical(renderer_, windowX, windowY, &x, &y);
  return CanvasPlace(static_cast<int>(x), static_cast<int>(y));
}

void SdlPlatform::TakeWindowEvent(uint8_t windowEvent) {
  switch (windowEvent) {
    // What was on the screen may be gone: the frame is shown again at once, wherever the game
    // is waiting, from the texture that holds it.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      mustShowAgain_ = true;
      break;
    default:
      break;
  }
}

void SdlPlatform::TakeSystemEvent(const SDL_SysWMmsg& message) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = message.msg.x11.event;
  // Every pointer event of the X server says which buttons were down just before it.
  unsigned int state = 0;
  int windowX = 0;
  int windowY = 0;
  auto read = [&](const auto& member) {
    state = member.state;
    windowX = member.x;
    windowY = member.y;
  };
  int pressed = 0;
  switch (x.type) {
    case ButtonPress:
    case ButtonRelease:
      read(x.xbutton);
      // (The server numbers the left and right buttons as SDL does.)
      if (x.type == ButtonPress) pressed = ButtonOf(static_cast<uint8_t>(x.xbutton.button));
      break;
    case MotionNotify:
      read(x.xmotion);
      break;
    case EnterNotify:
    case LeaveNotify:
      read(x.xcrossing);
      break;
    default:
      return;
  }
  auto [canvasX, canvasY] = WindowPlace(windowX, windowY);
  // A button the game will see down that the server says is up was released where no event
  // of ours could tell: to another program, while the window was hidden or had lost the
  // pointer. It is let go here, in its turn. A touch holds no pointer button.
  const unsigned int masks[kMouseButtonCount] = {0, Button1Mask, Button3Mask};
  for (int b : {MOUSE_LEFT, MOUSE_RIGHT}) {
    if (input_.HeldAtTail(b) && !input_.TouchAtTail(b) && (state & masks[b]) == 0) {
      input_.PushRelease(b, canvasX, canvasY);
    }
  }
  // SDL drops the press of a button it still believes down, having never seen its release:
  // the press is taken from the server's event instead, and SDL's release then ends it.
  if (pressed != 0 && sdlHolds_[pressed]) input_.PushPress(pressed, canvasX, canvasY, false);
#else
  (void)message;
#endif
}

int SdlPlatform::PumpEvents() {
  int taken = 0;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    ++taken;
    idleQueries_ = 0;
    switch (e.type) {
      case SDL_MOUSEMOTION: {
        auto [x, y] = CanvasPlace(e.motion.x, e.motion.y);
        input_.PushMotion(x, y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        auto [x, y] = CanvasPlace(e.button.x, e.button.y);
        int b = ButtonOf(e.button.button);
        bool byTouch = e.button.which == SDL_TOUCH_MOUSEID;
        if (b != 0 && !byTouch) sdlHolds_[b] = e.type == SDL_MOUSEBUTTONDOWN;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          input_.PushPress(b, x, y, byTouch);
        } else {
          input_.PushRelease(b, x, y);
        }
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.repeat == 0) input_.PushKey(KeyCodeOf(e.key.keysym.sym));
        break;
      case SDL_WINDOWEVENT:
        TakeWindowEvent(e.window.event);
        break;
      case SDL_SYSWMEVENT:
        if (e.syswm.msg != nullptr) TakeSystemEvent(*e.syswm.msg);
        break;
      case SDL_RENDER_DEVICE_RESET:
        // Every texture is gone with the device: the canvas gets a new one.
        if (renderer_ != nullptr && !MakeTexture()) {
          ReportProblem(std::string("cannot draw to the window after its device was reset: ") +
                        SDL_GetError());
        }
        mustUploadAgain_ = true;
        mustShowAgain_ = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
        // The texture's contents may be gone: upload the frame again.
        mustUploadAgain_ = true;
        mustShowAgain_ = true;
        break;
      default:
        break;  // the close box does not end the game: Escape does
    }
  }
  if (mustShowAgain_) ShowAgain();
  return taken;
}

void SdlPlatform::TakeInInput(int askedButton, uint64_t nowMs) {
  PumpEvents();
  while (input_.Starved(askedButton, nowMs)) {
    InputWanted();
    if (PumpEvents() == 0) break;
  }
}

void SdlPlatform::NextLook() { input_.NextLook(); }

void SdlPlatform::AwaitRelease(int button) { input_.AwaitRelease(button); }

void SdlPlatform::UnaskedFrame() { input_.UnaskedFrame(); }

void SdlPlatform::ResumeAsking() { input_.ResumeAsking(); }

int SdlPlatform::MouseX() {
  TakeInInput();
  return input_.X();
}

int SdlPlatform::MouseY() {
  TakeInInput();
  return input_.Y();
}

int SdlPlatform::MouseDown(int button) {
  uint64_t now = NowMs();
  TakeInInput(button, now);
  int held = input_.Down(button, now);
  // A click handler waits for its button's release by asking again and again; after a while of
  // asking with nothing new, give the processor back between its questions. The questions
  // that follow the wait (the frame's other handlers) are not held up: a click made during a
  // stall would otherwise cost its frame a millisecond a question.
  if (!input_.InWait()) {
    idleQueries_ = 0;
  } else if (++idleQueries_ > 1000) {
    Rest();
  }
  return held;
}

void SdlPlatform::Rest() { SDL_Delay(1); }

int SdlPlatform::KeyPressCount(int key) {
  TakeInInput();
  return input_.TakeKeyPresses(key);
}

void SdlPlatform::ClearMouseState() {
  TakeInInput();
  input_.ForgetButtons();
}

void SdlPlatform::ClearKeyState() {
  TakeInInput();
  input_.ForgetKeys();
}

}  // namespace vennick
