#pragma once
#include <array>

#include "platform/platform.h"

namespace vennick {

// What the input queries answer from between two looks at the machine: the mouse buttons
// held and the key presses not yet counted. The scripted back-end feeds it from its script, the
// SDL back-end's InputStream from the window's events as it hands them over, so that play and
// replay count alike.
class InputState {
 public:
  // Codes other than MOUSE_LEFT and MOUSE_RIGHT are ignored.
  void Press(int button);
  void Release(int button);
  // 1 while the button is held, else 0 (also for unknown buttons).
  int Held(int button) const;
  // Codes outside 0..kKeyCodeCount-1 are ignored.
  void CountKeyPress(int key);
  // Presses of the key since the last call for it; the call resets the count.
  int TakeKeyPresses(int key);
  void ForgetButtons();
  void ForgetKeys();

 private:
  static bool IsKey(int key) { return key >= 0 && key < kKeyCodeCount; }

  std::array<bool, kMouseButtonCount> held_{};
  std::array<int, kKeyCodeCount> keyPresses_{};
};

}  // namespace vennick
