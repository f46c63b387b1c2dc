#include "platform/sdl_platform.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/report.h"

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

uint32_t PointerMaskOf(int button) {
  return button == MOUSE_LEFT ? SDL_BUTTON_LMASK : SDL_BUTTON_RMASK;
}

// Window events after which a release may have gone to someone else: the window was hidden,
// lost the pointer or the focus, and now has them back.
bool PointerMayHaveChanged(uint8_t windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_ENTER:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return true;
    default:
      return false;
  }
}

// While a button is held, how often the pointer's real buttons are looked at.
constexpr uint64_t kPointerCheckMs = 50;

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

// Starts SDL's video on a driver that shows a window to someone. Left to itself SDL falls back
// to its offscreen driver when there is no display, and the game would run unseen, forever;
// so unless SDL_VIDEODRIVER names drivers, the ones that draw nowhere are left out.
void StartVideo() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked != nullptr && asked[0] != 0) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      GiveUp(std::string("cannot start the display (SDL_VIDEODRIVER=") + asked + "): " +
             SDL_GetError());
    }
    return;
  }
  std::string tried;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (DrawsNowhere(driver)) continue;
    tried += (tried.empty() ? "" : ", ") + std::string(driver);
    if (SameName(driver, "wayland") && !WaylandReachable()) continue;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started == 0) return;
  }
  GiveUp("no display to show the game on: tried " + (tried.empty() ? "no video driver" : tried) +
         " (" + EnvironmentValue("DISPLAY") + "; " + EnvironmentValue("WAYLAND_DISPLAY") + "; " +
         EnvironmentValue("XDG_RUNTIME_DIR") + ")");
}

}  // namespace

SdlPlatform::SdlPlatform() {
  // SIGINT and SIGTERM keep their usual meaning, ending the process at once with that
  // signal's status. SDL would turn them into a quit event, and since only Escape leaves the
  // frame loop, the program could then only be killed.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    GiveUp(std::string("cannot start the display: ") + SDL_GetError());
  }
  StartVideo();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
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
  uint32_t windowFlags = depth == 0 ? 0u : static_cast<uint32_t>(SDL_WINDOW_FULLSCREEN_DESKTOP);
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
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               width, height);
  nextFrameMs_ = static_cast<double>(SDL_GetTicks64());
  PumpEvents();
}

void SdlPlatform::EndGraphicsMode() {
  CloseWindow();
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  ForgetButtons();
  input_.ForgetKeys();
}

void SdlPlatform::Present() {
  Canvas& c = canvas();
  if (renderer_ == nullptr || texture_ == nullptr) return;
  SDL_UpdateTexture(texture_, nullptr, c.Pixels(), c.width() * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlPlatform::FlipBuffers(int /*pacing*/) {
  CountFrame();
  Canvas& c = canvas();
  Present();
  c.MarkShown();
  if (!vsync_) {
    nextFrameMs_ += 1000.0 / 60.0;
    double now = static_cast<double>(SDL_GetTicks64());
    if (nextFrameMs_ > now) {
      SDL_Delay(static_cast<uint32_t>(nextFrameMs_ - now));
    } else if (now - nextFrameMs_ > 100.0) {
      nextFrameMs_ = now;  // far behind: start counting again rather than rush
    }
  }
  idleQueries_ = 0;
  PumpEvents();
}

void SdlPlatform::MoveMouse(int windowX, int windowY) {
  // With a logical size set, SDL hands us canvas coordinates; clamp what lies in the bars.
  int w = canvas().width();
  int h = canvas().height();
  mouseX_ = windowX < 0 ? 0 : (windowX >= w ? w - 1 : windowX);
  mouseY_ = windowY < 0 ? 0 : (windowY >= h ? h - 1 : windowY);
}

void SdlPlatform::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    idleQueries_ = 0;
    switch (e.type) {
      case SDL_MOUSEMOTION:
        MoveMouse(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        MoveMouse(e.button.x, e.button.y);
        int b = ButtonOf(e.button.button);
        if (b == 0) break;
        if (e.type == SDL_MOUSEBUTTONUP) {
          input_.Release(b);
          break;
        }
        input_.Press(b);
        unreported_[b] = true;
        byTouch_[b] = e.button.which == SDL_TOUCH_MOUSEID;
        // A quick tap queues the press and the release together: leave the release for the
        // next question, so that the game sees the button held at least once.
        return;
      }
      case SDL_KEYDOWN:
        if (e.key.repeat == 0) input_.CountKeyPress(KeyCodeOf(e.key.keysym.sym));
        break;
      case SDL_WINDOWEVENT:
        if (PointerMayHaveChanged(e.window.event)) pointerCheckDue_ = true;
        break;
      default:
        break;  // the close box does not end the game: Escape does
    }
  }
  if (pointerCheckDue_) ReleaseButtonsThePointerLacks();
}

void SdlPlatform::ReleaseButtonsThePointerLacks() {
  pointerCheckDue_ = false;
  nextPointerCheckMs_ = SDL_GetTicks64() + kPointerCheckMs;
  uint32_t real = 0;
  bool asked = false;
  for (int b : {MOUSE_LEFT, MOUSE_RIGHT}) {
    // A press the game has not yet seen stays, so that a quick tap still counts; a touch has
    // no pointer button to ask about.
    if (input_.Held(b) == 0 || unreported_[b] || byTouch_[b]) continue;
    if (!asked) real = SDL_GetGlobalMouseState(nullptr, nullptr);
    asked = true;
    if ((real & PointerMaskOf(b)) == 0) input_.Release(b);
  }
}

void SdlPlatform::ForgetButtons() {
  input_.ForgetButtons();
  unreported_.fill(false);
  byTouch_.fill(false);
}

int SdlPlatform::MouseX() {
  PumpEvents();
  return mouseX_;
}

int SdlPlatform::MouseY() {
  PumpEvents();
  return mouseY_;
}

int SdlPlatform::MouseDown(int button) {
  PumpEvents();
  // The game waits for a release by asking again and again; after a while of asking with
  // nothing new, give the processor back between questions.
  if (++idleQueries_ > 1000) SDL_Delay(1);
  // The release can go to another window (ours hidden, or the pointer taken by another
  // program) and never reach us: while the button is held, ask the pointer itself now and then.
  if (input_.Held(button) != 0 && SDL_GetTicks64() >= nextPointerCheckMs_) {
    ReleaseButtonsThePointerLacks();
  }
  int held = input_.Held(button);
  if (held != 0 && unreported_[button]) {
    unreported_[button] = false;
    nextPointerCheckMs_ = SDL_GetTicks64() + kPointerCheckMs;
  }
  return held;
}

int SdlPlatform::KeyPressCount(int key) {
  PumpEvents();
  return input_.TakeKeyPresses(key);
}

void SdlPlatform::ClearMouseState() {
  PumpEvents();
  ForgetButtons();
}

void SdlPlatform::ClearKeyState() {
  PumpEvents();
  input_.ForgetKeys();
}

}  // namespace vennick
