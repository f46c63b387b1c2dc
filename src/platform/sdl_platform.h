#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/input_state.h"
#include "platform/platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace vennick {

// The back-end for play: a normal window for the title, a desktop full-screen window for the
// game view with the canvas scaled to fit (aspect kept), input from the window's events and
// pacing to 60 Hz (vsync where available, a timer otherwise).
//
// Two things a real desk asks of it that no script does:
// - A click counts however short it was. A press the game has not yet seen keeps the button
//   held until a MouseDown query of that button has answered 1, and from then on for at least
//   kMinimumHoldMs, so that every click handler of that frame sees it and the one under the
//   pointer waits for the release. Until a held-back release is let go, the pointer stays
//   where the release left it: the click counts where it landed.
// - An unchanged frame costs neither an upload nor a present, so that an idle game rests the
//   processor; the frame is still paced to 60 Hz by the clock.
class SdlPlatform : public Platform {
 public:
  // However short the press, the game sees the button held this long (wall time).
  static constexpr uint64_t kMinimumHoldMs = 20;
  // While a press may have been released out of our sight, how often the pointer is asked.
  static constexpr uint64_t kPointerCheckMs = 50;

  SdlPlatform();
  ~SdlPlatform() override;

  void SetGraphicsMode(int width, int height, int depth, int hertz, int flags) override;
  void EndGraphicsMode() override;
  void FlipBuffers(int pacing) override;
  // Shows the canvas, without pacing, when it differs from the frame last shown or the window
  // needs drawing again (exposed, resized, restored); true when it did.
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
  // The buttons the pointer itself holds now (an SDL button mask), or nothing where the video
  // driver cannot tell reliably.
  virtual std::optional<uint32_t> PointerButtons();

 private:
  // What the back-end knows of one mouse button beyond whether the game sees it held.
  struct ButtonState {
    bool unreported = false;        // pressed, and no MouseDown has answered 1 since
    bool releaseWaiting = false;    // let go, but held back until the game has seen the press
    uint64_t firstAnsweredMs = 0;   // when MouseDown first answered 1 for this press
    bool byTouch = false;           // a touch standing in for the mouse: no pointer to ask
    bool away = false;              // the window lost focus, the pointer or its view since the press
    bool pressSwallowed = false;    // SDL still thinks the button down after we let it go
  };

  void CloseWindow();
  void PumpEvents();
  void TakeButtonEvent(int button, bool down, bool byTouch, uint64_t now);
  void TakeWindowEvent(uint8_t windowEvent);
  void MoveMouse(int windowX, int windowY);
  void LetGo(int button);
  void HoldBackRelease(int button);
  bool AnyReleaseWaiting() const;
  // Lets go of every held button, seen by the game, that the pointer no longer holds; only
  // after the window was away from the player since the press.
  void ReleaseButtonsThePointerLacks();
  void ForgetButtons();
  void WaitForNextFrame();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool vsync_ = false;
  double nextFrameMs_ = 0;
  int idleQueries_ = 0;
  // Where the pointer is, and where a quick click's release left it: the game sees the latter
  // while a release is held back.
  int pointerX_ = 0;
  int pointerY_ = 0;
  int landedX_ = 0;
  int landedY_ = 0;
  InputState input_;
  std::array<ButtonState, kMouseButtonCount> buttons_{};
  bool pointerCheckDue_ = false;
  uint64_t nextPointerCheckMs_ = 0;
  // The frame on screen, and whether the window must be drawn again whatever the canvas holds.
  std::vector<uint32_t> shown_;
  std::optional<uint64_t> shownVersion_;  // the canvas's version when shown_ was taken
  bool mustPresent_ = true;
  long long presents_ = 0;
  long long uploads_ = 0;
};

}  // namespace vennick
