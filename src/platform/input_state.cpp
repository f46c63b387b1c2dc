/*
 * Records which mouse buttons are held and counts presses per key, ignoring codes that fail the
 * range checks; TakeKeyPresses hands each key's count out once.
 */
#include "platform/input_state.h"

namespace vennick {

void InputState::Press(int button) {
  if (IsMouseButton(button)) held_[button] = true;
}

void InputState::Release(int button) {
  if (IsMouseButton(button)) held_[button] = false;
}

int InputState::Held(int button) const { return IsMouseButton(button) && held_[button] ? 1 : 0; }

void InputState::CountKeyPress(int key) {
  if (IsKey(key)) ++keyPresses_[key];
}

int InputState::TakeKeyPresses(int key) {
  if (!IsKey(key)) return 0;
  int count = keyPresses_[key];
  // Zeroed after reading, so a second call with no new press in between returns 0.
  keyPresses_[key] = 0;
  return count;
}

void InputState::ForgetButtons() { held_.fill(false); }

void InputState::ForgetKeys() { keyPresses_.fill(0); }

}  // namespace vennick
