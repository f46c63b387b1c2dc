// The SDL back-end: its input bookkeeping fed with window events on SDL's dummy driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl_platform.h"

namespace vennick {
namespace {

// SDL's dummy driver, asked for by this test alone; the variable is put back afterwards.
class SdlInput : public ::testing::Test {
 protected:
  SdlInput() {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    if (old != nullptr) previousDriver_ = old;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform_.emplace();
    platform_->SetGraphicsMode(800, 600, 0, 60, 0);
  }
  ~SdlInput() override {
    platform_.reset();
    if (previousDriver_) {
      setenv("SDL_VIDEODRIVER", previousDriver_->c_str(), 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
  }

  static void PushButton(uint32_t type, uint8_t button, uint32_t which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.which = which;
    e.button.x = 100;
    e.button.y = 200;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  static void PushKey(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  SdlPlatform& p() { return *platform_; }

 private:
  std::optional<std::string> previousDriver_;
  std::optional<SdlPlatform> platform_;
};

struct Button {
  int code;
  uint8_t sdl;
};
const Button kButtons[] = {{MOUSE_LEFT, SDL_BUTTON_LEFT}, {MOUSE_RIGHT, SDL_BUTTON_RIGHT}};

TEST_F(SdlInput, QuickTapIsSeenHeldOnceThenUp) {
  for (const Button& b : kButtons) {
    PushButton(SDL_MOUSEBUTTONDOWN, b.sdl);
    PushButton(SDL_MOUSEBUTTONUP, b.sdl);
    EXPECT_EQ(p().MouseDown(b.code), 1) << "button " << b.code;
    EXPECT_EQ(p().MouseDown(b.code), 0) << "button " << b.code;
    EXPECT_EQ(p().MouseX(), 100);
    EXPECT_EQ(p().MouseY(), 200);
  }
}

TEST_F(SdlInput, KeysCountPressesNotRepeatsUnderTheirGameCodes) {
  struct Case {
    SDL_Keycode key;
    int code;
  };
  const Case cases[] = {{SDLK_RETURN, KEY_ENTER}, {SDLK_KP_ENTER, KEY_ENTER}, {SDLK_ESCAPE, KEY_ESCAPE},
                        {SDLK_SPACE, KEY_SPACE},  {SDLK_s, KEY_S}};
  for (const Case& c : cases) {
    PushKey(c.key);
    PushKey(c.key, true);
    PushKey(c.key);
    EXPECT_EQ(p().KeyPressCount(c.code), 2) << "key " << c.key;
    EXPECT_EQ(p().KeyPressCount(c.code), 0) << "key " << c.key;
  }
}

TEST_F(SdlInput, ClearingForgetsHeldButtonsAndCountedKeys) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  PushKey(SDLK_SPACE);
  ASSERT_EQ(p().MouseDown(MOUSE_RIGHT), 1);
  p().ClearMouseState();
  p().ClearKeyState();
  EXPECT_EQ(p().MouseDown(MOUSE_RIGHT), 0);
  EXPECT_EQ(p().KeyPressCount(KEY_SPACE), 0);
}

}  // namespace
}  // namespace vennick
