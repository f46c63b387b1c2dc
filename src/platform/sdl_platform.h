#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/input_state.h"
#include "platform/mouse_queue.h"
#include "platform/platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace vennick {

// The back-end for play: a normal window for the title, a desktop full-screen window for the
// game view with the canvas scaled to fit (aspect kept), input from the window's events and
// pacing to 60 Hz (vsync where available, a timer otherwise).
//
// What a real desk asks of it that no script does:
// - Every click counts, however short, in the order it was made and where it landed: the mouse
//   events pass through a MouseQueue (see there).
// - The window shows the last frame whenever it is exposed, whatever the game is waiting for:
//   the event pump shows it again.
// - An unchanged frame costs neither an upload nor a present, so that an idle game rests the
//   processor; the frame is still paced to 60 Hz by the clock.
class SdlPlatform : public Platform {
 public:
  // However short the press, the game sees the button held this long (wall time).
  static constexpr uint64_t kMinimumHoldMs = MouseQueue::kMinimumHoldMs;
  // While a press may have been released out of our sight, how often the pointer is asked.
  static constexpr uint64_t kPointerCheckMs = 50;

  SdlPlatform();
  ~SdlPlatform() override;

  void SetGraphicsMode(int width, int height, int depth, int hertz, int flags) override;
  void EndGraphicsMode() override;
  void FlipBuffers(int pacing) override;
  // Shows the canvas, without pacing, when it differs from the frame last shown; true when it
  // did.
  bool Present();
  // Presents so far, and uploads of the canvas so far.
  long long presents() const { return presents_; }
  long long uploads() const { return uploads_; }
  int MouseX() override;
  int MouseY() override;
  int MouseDown(int button) override;
  int KeyPressCount(int key) override;
  void ClearMouseState() override;
  void ClearKeyState() override;

 protected:
  // What the pointer itself says now: the buttons it holds (an SDL button mask) and, when it is
  // over the window, its place in canvas pixels.
  struct PointerReading {
    uint32_t buttons = 0;
    std::optional<std::pair<int, int>> place;
  };
  // Nothing where the video driver cannot tell reliably.
  virtual std::optional<PointerReading> ReadPointer();

 private:
  void CloseWindow();
  // Takes in the window's pending events.
  void PumpEvents();
  void TakeWindowEvent(uint8_t windowEvent);
  // A window position in canvas pixels, clamped to the canvas.
  std::pair<int, int> CanvasPlace(int windowX, int windowY);
  // Lets go of every held button, seen by the game, that the pointer no longer holds; only
  // after the window was away from the player since the press.
  void ReleaseButtonsThePointerLacks(const std::optional<PointerReading>& reading);
  // Shows the frame last presented again, without drawing anything.
  void ShowAgain();
  void WaitForNextFrame();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool vsync_ = false;
  double nextFrameMs_ = 0;
  int idleQueries_ = 0;
  InputState input_;  // the keys
  MouseQueue mouse_;
  // The window came back in this pump, and what the pointer said then.
  bool pointerCheckDue_ = false;
  std::optional<PointerReading> comeBackReading_;
  uint64_t nextPointerCheckMs_ = 0;
  // The frame on screen.
  std::vector<uint32_t> shown_;
  std::optional<uint64_t> shownVersion_;  // the canvas's version when shown_ was taken
  bool mustShowAgain_ = false;
  bool mustUploadAgain_ = false;
  long long presents_ = 0;
  long long uploads_ = 0;
};

}  // namespace vennick
