// The SDL back-end: its input bookkeeping fed with window events on SDL's dummy driver, where
// the pointer never has a button down; and the programs' refusal to run without a display.
#include <SDL.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl_platform.h"
#include "test_support.h"

extern char** environ;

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
  static void PushWindowEvent(uint8_t event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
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
  // Lets the back-end take in what was pushed. SDL hands out events in cycles, and a look that
  // stops at a press leaves the rest of its cycle for the next look.
  void TakeIn() {
    p().MouseX();
    p().MouseX();
  }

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

// The release went to no window of ours (hidden, or the pointer taken by another program):
// the window's return must end the wait, since the pointer holds no button.
TEST_F(SdlInput, ReleaseMissedWhileAwayIsNoticedWhenTheWindowComesBack) {
  const uint8_t comebacks[] = {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_SHOWN,
                               SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_ENTER};
  for (uint8_t event : comebacks) {
    for (const Button& b : kButtons) {
      PushButton(SDL_MOUSEBUTTONDOWN, b.sdl);
      ASSERT_EQ(p().MouseDown(b.code), 1);
      PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
      PushWindowEvent(event);
      TakeIn();
      EXPECT_EQ(p().MouseDown(b.code), 0) << "window event " << int(event) << ", button " << b.code;
    }
  }
}

// No event at all tells of the release: the wait itself must find the button up.
TEST_F(SdlInput, ReleaseMissedIsNoticedByTheWaitItself) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  ASSERT_EQ(p().MouseDown(MOUSE_LEFT), 1);
  int queries = 0;
  while (p().MouseDown(MOUSE_LEFT) == 1 && queries < 5000) ++queries;
  EXPECT_LT(queries, 5000) << "the wait for the release never ended";
}

// Looking at the pointer must not take away a press the game has not asked about yet: a quick
// tap is over on the pointer before the game sees it.
TEST_F(SdlInput, PressNotYetAskedAboutOutlivesTheWindowComingBack) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  TakeIn();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  TakeIn();
  EXPECT_EQ(p().MouseDown(MOUSE_LEFT), 1);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  TakeIn();
  EXPECT_EQ(p().MouseDown(MOUSE_LEFT), 0);
}

// A touch standing in for the mouse holds no pointer button: only its release ends it.
TEST_F(SdlInput, TouchPressLastsUntilItsRelease) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  ASSERT_EQ(p().MouseDown(MOUSE_LEFT), 1);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  TakeIn();
  for (int i = 0; i < 1100; ++i) ASSERT_EQ(p().MouseDown(MOUSE_LEFT), 1) << "query " << i;
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  EXPECT_EQ(p().MouseDown(MOUSE_LEFT), 0);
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

// One of the build's games run with the given environment changes (within the test runner's
// bound); its exit code and what it wrote on stderr. Its runtime folder is an empty one of its
// own: on a Wayland desktop the inherited one holds wayland-0, and the game would open there.
test::ProgramResult RunGame(const std::string& program, const std::vector<std::string>& unset,
                            const std::vector<std::string>& set) {
  test::WorkFolder folder;
  std::string runtime = folder.Path("runtime");
  std::error_code error;
  if (!std::filesystem::create_directory(runtime, error)) ADD_FAILURE() << "cannot make " << runtime;
  std::vector<std::string> env;
  for (const std::string& entry : test::CurrentEnvironment()) {
    std::string name = entry.substr(0, entry.find('='));
    bool drop = name == "ASAN_OPTIONS" || name == "XDG_RUNTIME_DIR";
    for (const std::string& u : unset) drop = drop || name == u;
    if (!drop) env.push_back(entry);
  }
  // The sanitizer build's leak check would only report the display libraries' own allocations.
  env.push_back("ASAN_OPTIONS=detect_leaks=0");
  env.push_back("XDG_RUNTIME_DIR=" + runtime);
  for (const std::string& s : set) env.push_back(s);
  return test::RunProgram({test::BinDir() + "/" + program}, env, std::chrono::seconds(20));
}

// A TCP port on the loopback, bound but not listening, held for the object's lifetime: an X
// display there has no server, and no other program can start one on it meanwhile.
class DeadDisplay {
 public:
  DeadDisplay() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "cannot bind a loopback port";
      return;
    }
    number_ = ntohs(address.sin_port) - 6000;  // X display N listens on TCP port 6000 + N
    if (number_ <= 0) ADD_FAILURE() << "port " << ntohs(address.sin_port) << " is below any display's";
  }
  ~DeadDisplay() {
    if (fd_ >= 0) close(fd_);
  }
  DeadDisplay(const DeadDisplay&) = delete;
  DeadDisplay& operator=(const DeadDisplay&) = delete;
  std::string Name() const { return "127.0.0.1:" + std::to_string(number_); }

 private:
  int fd_ = -1;
  int number_ = 0;
};

TEST(NoDisplay, EitherProgramEndsAtOnceWithStatusOneAndOneLineSayingWhy) {
  DeadDisplay dead;
  struct Case {
    const char* what;
    std::vector<std::string> set;
    std::string named;  // what the line must name
  };
  const Case cases[] = {
      {"no DISPLAY", {}, "DISPLAY is not set"},
      {"a DISPLAY without a server", {"DISPLAY=" + dead.Name()}, "DISPLAY=" + dead.Name()},
  };
  for (const char* program : {"vennick-hotseat", "vennick-solo"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(program) + " with " + c.what);
      test::ProgramResult out =
          RunGame(program, {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "SDL_VIDEODRIVER"}, c.set);
      EXPECT_EQ(out.exitCode, 1);
      ASSERT_FALSE(out.err.empty());
      EXPECT_EQ(out.err.find('\n'), out.err.size() - 1) << out.err;
      EXPECT_EQ(out.err.rfind("vennick: no display", 0), 0u) << out.err;
      EXPECT_NE(out.err.find(c.named), std::string::npos) << out.err;
      EXPECT_NE(out.err.find("x11"), std::string::npos) << out.err;
    }
  }
}

}  // namespace
}  // namespace vennick
