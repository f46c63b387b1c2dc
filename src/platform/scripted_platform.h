#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_state.h"
#include "platform/platform.h"

namespace vennick {

// A whole number written in decimal digits only (a minus sign allowed), within lo..hi.
bool ParseNumber(std::string_view word, long long lo, long long hi, long long& out);

// An input script for the headless back-end. One line each (blank lines and # comments are
// ignored): "move X Y", "down left|right", "up left|right", "key enter|escape|space|s|CODE",
// "frames N", "ms N".
struct InputScript {
  // The longest time a script may span, in frames (over six months at 60 frames a second):
  // far beyond any real script, and small enough that virtual time never overflows.
  static constexpr long long kMaxFrames = 1000000000LL;

  enum class Kind { Move, Down, Up, Key };
  struct Event {
    int64_t stamp;  // virtual time in 1/60000 s
    Kind kind;
    int a;  // Move: x; Down/Up: button; Key: code
    int b;  // Move: y
  };
  std::vector<Event> events;
  int64_t lastTime = 0;  // script time after the last line

  // Parses a script; false with a message naming the line when it is malformed. A script the
  // memory cannot hold throws std::bad_alloc.
  static bool Parse(const std::string& text, InputScript& out, std::string& error);
};

// The headless back-end: the same canvas with no window, input played from a script against a
// virtual clock, and no pacing. Every input query first applies the events whose stamp is not
// later than the clock and then advances the clock by one unit; FlipBuffers moves the clock to
// the next multiple of 1000 (one frame). The run ends at the first FlipBuffers after the
// script is played out, or once maxFrames frames have gone by on the clock (exit code 3):
// shown, or spent in a wait that shows none, such as a button held down.
class ScriptedPlatform : public Platform {
 public:
  static constexpr int64_t kUnitsPerFrame = 1000;
  static constexpr int64_t kUnitsPerMs = 60;

  explicit ScriptedPlatform(InputScript script = {}, long long maxFrames = 2000000);

  void FlipBuffers(int pacing) override;
  int MouseX() override;
  int MouseY() override;
  int MouseDown(int button) override;
  int KeyPressCount(int key) override;
  void ClearMouseState() override;
  void ClearKeyState() override;

  // Called at every FlipBuffers with the frame's number (from 1) before the frame is marked
  // shown, so the canvas and its draw log still hold that frame.
  std::function<void(long long frame, Canvas& canvas)> onFrame;

  int64_t clock() const { return clock_; }
  // Why the run ended with exit code 3 (the frame limit, or the input the game still waited
  // for when the script had none left); empty otherwise.
  const std::string& stopReason() const { return stopReason_; }
  // The run ended with exit code 3 because maxFrames frames had gone by.
  bool LimitReached() const { return limitReached_; }
  bool PlayedOut() const { return next_ >= script_.events.size() && clock_ > script_.lastTime; }

 private:
  void Pump();
  [[noreturn]] void Stop(std::string reason);
  [[noreturn]] void StopAtTheLimit();

  InputScript script_;
  long long maxFrames_;
  size_t next_ = 0;
  int64_t clock_ = 0;
  int mouseX_ = 0;
  int mouseY_ = 0;
  InputState input_;
  std::string stopReason_;
  bool limitReached_ = false;
};

}  // namespace vennick
