#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/input_stream.h"
#include "platform/platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_SysWMmsg;

namespace vennick {

// The back-end for play: a normal window for the title, a desktop full-screen window for the
// game view with the canvas scaled to fit (aspect kept), input from the window's events and
// pacing to 60 Hz (vsync where available, a timer otherwise).
//
// What a real desk asks of it that no script does:
// - The window's input is one ordered stream, handed to the game one event at a time, each
//   once the game has had its look at the one before (see InputStream): a burst of clicks or
//   a stall of a loaded machine plays as the same input made slowly.
// - A release that went to another program while the window was away is noticed at the next
//   pointer event the X server sends (which says which buttons are down), and the click that
//   follows counts, however soon it comes.
// - The window shows the last frame whenever it is exposed, whatever the game is waiting for:
//   the event pump shows it again.
// - An unchanged frame costs neither an upload nor a present, so that an idle game rests the
//   processor; the frame is still paced to 60 Hz by the clock.
class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;

  void SetGraphicsMode(int width, int height, int depth, int hertz, int flags) override;
  void EndGraphicsMode() override;
  void FlipBuffers(int pacing) override;
  // Shows the canvas, without pacing, when it differs from the frame last shown; true when it
  // did.
  bool Present();
  // Presents so far, uploads of the canvas so far, and textures made for it.
  long long presents() const { return presents_; }
  long long uploads() const { return uploads_; }
  long long textures() const { return textures_; }
  const InputStream& input() const { return input_; }
  int MouseX() override;
  int MouseY() override;
  int MouseDown(int button) override;
  int KeyPressCount(int key) override;
  void ClearMouseState() override;
  void ClearKeyState() override;
  void NextLook() override;
  void AwaitRelease(int button) override;
  void UnaskedFrame() override;
  void ResumeAsking() override;

 protected:
  // The wall clock, in milliseconds.
  virtual uint64_t NowMs();
  // Waits until the next frame is due.
  virtual void WaitForNextFrame();
  // The game is at a look and may take another event, but none waits that it may take now.
  virtual void InputWanted() {}
  // Gives the processor back for a millisecond, in a long wait for a release.
  virtual void Rest();

 private:
  void CloseWindow();
  // A texture for the canvas; false, told on stderr, when the renderer cannot make one.
  bool MakeTexture();
  // Takes in the window's pending events, and, when the game has had its look at all of them,
  // whatever comes in answer. The question's button and the clock matter only to a wait for a
  // release, which asks about its button alone.
  void TakeInInput(int askedButton = 0, uint64_t nowMs = 0);
  // The number of events taken.
  int PumpEvents();
  void TakeWindowEvent(uint8_t windowEvent);
  void TakeSystemEvent(const SDL_SysWMmsg& message);
  // A place in the window's pixels or (SDL's events) in canvas pixels, in canvas pixels clamped
  // to the canvas.
  std::pair<int, int> WindowPlace(int windowX, int windowY);
  std::pair<int, int> CanvasPlace(int canvasX, int canvasY);
  // Shows the frame last presented again, without drawing anything.
  void ShowAgain();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool vsync_ = false;
  double nextFrameMs_ = 0;
  int idleQueries_ = 0;
  InputStream input_;
  // The mouse buttons that SDL believes down, after the events taken so far. SDL drops a
  // press of a button it believes down.
  std::array<bool, kMouseButtonCount> sdlHolds_{};
  // The frame on screen.
  std::vector<uint32_t> shown_;
  std::optional<uint64_t> shownVersion_;  // the canvas's version when shown_ was taken
  bool mustShowAgain_ = false;
  bool mustUploadAgain_ = false;
  long long presents_ = 0;
  long long uploads_ = 0;
  long long textures_ = 0;
};

}  // namespace vennick
