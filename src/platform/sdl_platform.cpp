#include "platform/sdl_platform.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
  // frame loop, the program could then only be killed. Set over the environment's word
  // (SDL_NO_SIGNAL_HANDLERS=0 would otherwise take it back).
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    GiveUp(std::string("cannot start the display: ") + SDL_GetError());
  }
  StartVideo();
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
  shown_.clear();
  shownVersion_.reset();
  mustShowAgain_ = false;
  mustUploadAgain_ = false;
  nextFrameMs_ = static_cast<double>(SDL_GetTicks64());
  mouse_.EndFrame();  // the first frame of the new mode may take a press
  PumpEvents();
}

void SdlPlatform::EndGraphicsMode() {
  CloseWindow();
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  mouse_.Forget();
  input_.ForgetKeys();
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
  mouse_.EndFrame();
  PumpEvents();
}

std::pair<int, int> SdlPlatform::CanvasPlace(int windowX, int windowY) {
  // With a logical size set, SDL hands us canvas coordinates; clamp what lies in the bars.
  int w = canvas().width();
  int h = canvas().height();
  return {windowX < 0 ? 0 : (windowX >= w ? w - 1 : windowX),
          windowY < 0 ? 0 : (windowY >= h ? h - 1 : windowY)};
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
  switch (windowEvent) {
    // A release may now go to someone else.
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_LEAVE:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      mouse_.WindowAway();
      break;
    // Back with the player: the pointer may have moved, and a release been made, meanwhile,
    // with no event of ours to tell. The pointer's place goes into the queue here, in the
    // event's turn: a motion the window system reports after this event (as it does when the
    // pointer crosses into the window) is newer, and the pointer's own answer may be stale.
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_ENTER:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (!pointerCheckDue_) {
        comeBackReading_ = ReadPointer();
        if (comeBackReading_ && comeBackReading_->place) {
          mouse_.TakeMotion(comeBackReading_->place->first, comeBackReading_->place->second);
        }
      }
      pointerCheckDue_ = true;
      break;
    default:
      break;
  }
}

void SdlPlatform::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    idleQueries_ = 0;
    switch (e.type) {
      case SDL_MOUSEMOTION: {
        auto [x, y] = CanvasPlace(e.motion.x, e.motion.y);
        mouse_.TakeMotion(x, y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        auto [x, y] = CanvasPlace(e.button.x, e.button.y);
        int b = ButtonOf(e.button.button);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          mouse_.TakePress(b, x, y, e.button.which == SDL_TOUCH_MOUSEID);
        } else {
          mouse_.TakeRelease(b, x, y);
        }
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.repeat == 0) input_.CountKeyPress(KeyCodeOf(e.key.keysym.sym));
        break;
      case SDL_WINDOWEVENT:
        TakeWindowEvent(e.window.event);
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The texture's contents may be gone: upload the frame again.
        mustUploadAgain_ = true;
        mustShowAgain_ = true;
        break;
      default:
        break;  // the close box does not end the game: Escape does
    }
  }
  mouse_.Apply();
  // (After the queue has taken every release it holds: only a release that never came is lost.)
  if (pointerCheckDue_) ReleaseButtonsThePointerLacks(comeBackReading_);
  pointerCheckDue_ = false;
  comeBackReading_.reset();
  if (mustShowAgain_) ShowAgain();
}

std::optional<SdlPlatform::PointerReading> SdlPlatform::ReadPointer() {
  // Only X11 answers from the server. Even there SDL refreshes its answer only on XInput2
  // events, so on a server without XInput2 the answer can be stale: the buttons are asked
  // only after the window was away from the player, never during an ordinary press or drag.
  // Wayland has no global pointer in SDL 2, and the other drivers know only the events we saw
  // ourselves.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || !SameName(driver, "x11") || window_ == nullptr || renderer_ == nullptr) {
    return std::nullopt;
  }
  PointerReading reading;
  int x = 0;
  int y = 0;
  reading.buttons = SDL_GetGlobalMouseState(&x, &y);
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  SDL_GetWindowPosition(window_, &left, &top);
  SDL_GetWindowSize(window_, &width, &height);
  x -= left;
  y -= top;
  if (x >= 0 && x < width && y >= 0 && y < height) {
    float canvasX = 0;
    float canvasY = 0;
    SDL_RenderWindowToLogical(renderer_, x, y, &canvasX, &canvasY);
    reading.place = CanvasPlace(static_cast<int>(canvasX), static_cast<int>(canvasY));
  }
  return reading;
}

void SdlPlatform::ReleaseButtonsThePointerLacks(const std::optional<PointerReading>& reading) {
  nextPointerCheckMs_ = SDL_GetTicks64() + kPointerCheckMs;
  if (!reading) return;
  for (int b : {MOUSE_LEFT, MOUSE_RIGHT}) {
    // A press the game has not yet seen stays, so that a quick tap still counts; a touch has
    // no pointer button to ask about.
    if (!mouse_.ReleaseMayBeLost(b) || (reading->buttons & PointerMaskOf(b)) != 0) continue;
    // SDL, which never saw the release either, would drop the next press as a repeat.
    bool sdlStillHolds = (SDL_GetMouseState(nullptr, nullptr) & PointerMaskOf(b)) != 0;
    auto [x, y] = reading->place.value_or(mouse_.Place());
    mouse_.LetGoLostRelease(b, x, y, sdlStillHolds);
  }
}

int SdlPlatform::MouseX() {
  PumpEvents();
  return mouse_.X();
}

int SdlPlatform::MouseY() {
  PumpEvents();
  return mouse_.Y();
}

int SdlPlatform::MouseDown(int button) {
  PumpEvents();
  // The game waits for a release by asking again and again; after a while of asking with
  // nothing new, give the processor back between questions.
  if (++idleQueries_ > 1000) SDL_Delay(1);
  uint64_t now = SDL_GetTicks64();
  if (mouse_.ReleaseMayBeLost(button) && now >= nextPointerCheckMs_) {
    ReleaseButtonsThePointerLacks(ReadPointer());
  }
  return mouse_.Down(button, now);
}

int SdlPlatform::KeyPressCount(int key) {
  PumpEvents();
  mouse_.NoteOtherQuestion();
  return input_.TakeKeyPresses(key);
}

void SdlPlatform::ClearMouseState() {
  PumpEvents();
  mouse_.Forget();
}

void SdlPlatform::ClearKeyState() {
  PumpEvents();
  mouse_.NoteOtherQuestion();
  input_.ForgetKeys();
}

}  // namespace vennick
