#pragma once
#include <array>
#include <cstdint>

#include "platform/input_state.h"
#include "platform/platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace vennick {

// The back-end for play: a normal window for the title, a desktop full-screen window for the
// game view with the canvas scaled to fit (aspect kept), input from the window's events and
// pacing to 60 Hz (vsync where available, a timer otherwise).
class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;

  void SetGraphicsMode(int width, int height, int depth, int hertz, int flags) override;
  void EndGraphicsMode() override;
  void FlipBuffers(int pacing) override;
  // Uploads the canvas and presents it, without pacing.
  void Present();
  int MouseX() override;
  int MouseY() override;
  int MouseDown(int button) override;
  int KeyPressCount(int key) override;
  void ClearMouseState() override;
  void ClearKeyState() override;

 private:
  void CloseWindow();
  void PumpEvents();
  void MoveMouse(int windowX, int windowY);
  // Lets go of every held button, seen by the game already, that the pointer no longer holds.
  void ReleaseButtonsThePointerLacks();
  void ForgetButtons();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool vsync_ = false;
  double nextFrameMs_ = 0;
  int idleQueries_ = 0;
  int mouseX_ = 0;
  int mouseY_ = 0;
  InputState input_;
  // Per button: pressed but not yet answered held to the game; pressed by a touch.
  std::array<bool, kMouseButtonCount> unreported_{};
  std::array<bool, kMouseButtonCount> byTouch_{};
  bool pointerCheckDue_ = false;
  uint64_t nextPointerCheckMs_ = 0;
};

}  // namespace vennick
