#include "platform/input_stream.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace vennick {

#ifdef VENNICK_CHECKS
#define VENNICK_CHECK_INVARIANTS() CheckInvariants()
#else
#define VENNICK_CHECK_INVARIANTS() \
  do {                             \
  } while (false)
#endif

void InputStream::PushMotion(int x, int y) {
  if (!queue_.empty() && queue_.back().kind == Event::kMotion) {
    // Only the latest place between two other events matters.
    queue_.back().x = x;
    queue_.back().y = y;
  } else {
    Push(Event{Event::kMotion, 0, x, y, false});
  }
  VENNICK_CHECK_INVARIANTS();
}

void InputStream::PushPress(int button, int x, int y, bool byTouch) {
  // A press of a button already down cannot be; one beyond the bound is dropped, and its
  // release with it, since the button is then not down at the tail.
  if (!IsMouseButton(button) || HeldAtTail(button) || queuedPresses_ >= kMaxQueuedPresses) return;
  Push(Event{Event::kPress, button, x, y, byTouch});
  VENNICK_CHECK_INVARIANTS();
}

void InputStream::PushRelease(int button, int x, int y) {
  if (!IsMouseButton(button) || !HeldAtTail(button)) return;
  Push(Event{Event::kRelease, button, x, y, false});
  VENNICK_CHECK_INVARIANTS();
}

void InputStream::PushKey(int key) {
  if (key < 0 || key >= kKeyCodeCount || queuedKeys_ >= kMaxQueuedKeys) return;
  Push(Event{Event::kKey, key, 0, 0, false});
  VENNICK_CHECK_INVARIANTS();
}

void InputStream::Push(const Event& e) {
  // Made while the game shows frames without asking: the input is what it is now, as the game
  // would find it made slowly.
  if (unasked_) {
    Apply(e);
    return;
  }
  queue_.push_back(e);
  if (e.kind == Event::kPress) ++queuedPresses_;
  if (e.kind == Event::kKey) ++queuedKeys_;
}

void InputStream::NextLook() {
  awaiting_ = 0;
  lookOpen_ = true;
  unasked_ = false;
  VENNICK_CHECK_INVARIANTS();
}

void InputStream::AwaitRelease(int button) {
  lookOpen_ = false;
  unasked_ = false;
  awaiting_ = view_.Held(button) != 0 ? button : 0;
  VENNICK_CHECK_INVARIANTS();
}

void InputStream::UnaskedFrame() {
  // Whatever waits was made before these frames, however it was grouped: its time has come,
  // in its order. A motion in it is where the pointer went.
  lookOpen_ = false;
  awaiting_ = 0;
  unasked_ = true;
  for (const Event& e : queue_) Apply(e);
  queue_.clear();
  queuedPresses_ = 0;
  queuedKeys_ = 0;
  VENNICK_CHECK_INVARIANTS();
}

void InputStream::ResumeAsking() {
  // The frame's look has passed: nothing is taken before the next one. A tap made now waits
  // there, to be seen held, instead of being over before anything asks.
  lookOpen_ = false;
  awaiting_ = 0;
  unasked_ = false;
  VENNICK_CHECK_INVARIANTS();
}

InputStream::Position InputStream::NextInWait(uint64_t nowMs) const {
  const int b = awaiting_;
  bool heldBack = false;    // another button's press waits before this point
  bool keysMayPass = true;  // and that click was still held when the events after it came
  for (auto it = queue_.cbegin(); it != queue_.cend(); ++it) {
    if (it->kind == Event::kMotion) continue;  // taken with the event after it
    if (OfButton(*it, b)) {
      // The first queued event of the button waited for is its release.
      return nowMs >= firstAnsweredMs_[b] + kMinimumHoldMs ? it : queue_.cend();
    }
    if (!heldBack) {
      if (it->kind != Event::kPress) return it;
      heldBack = true;
    } else if (it->kind == Event::kKey && keysMayPass) {
      return it;
    } else if (it->kind == Event::kRelease) {
      keysMayPass = false;  // the held-back click is over: what follows came after it
    }
  }
  return queue_.cend();
}

bool InputStream::AtLook(int askedButton) const {
  return awaiting_ != 0 ? askedButton == awaiting_ : lookOpen_;
}

InputStream::Position InputStream::NextToTake(uint64_t nowMs) const {
  if (awaiting_ != 0) return NextInWait(nowMs);
  auto next = queue_.cbegin();
  while (next != queue_.cend() && next->kind == Event::kMotion) ++next;
  return next;
}

void InputStream::Advance(int askedButton, uint64_t nowMs) {
  // A wait for a release is a run of questions about that button alone.
  if (awaiting_ != 0 && askedButton != awaiting_) awaiting_ = 0;
  if (!AtLook(askedButton)) return;
  lookOpen_ = false;
  // At a look, the pointer reaches the place of motions that wait for no other event.
  if (queue_.size() == 1 && queue_.front().kind == Event::kMotion) {
    Apply(queue_.front());
    queue_.clear();
  }
  Position next = NextToTake(nowMs);
  if (next != queue_.cend()) Take(next);
}

bool InputStream::Starved(int askedButton, uint64_t nowMs) const {
  if (!AtLook(askedButton) || NextToTake(nowMs) != queue_.cend()) return false;
  // In a wait, a release of its button that waits its minimum time is on its way.
  for (const Event& e : queue_) {
    if (OfButton(e, awaiting_)) return false;
  }
  return true;
}

void InputStream::Take(Position at) {
  // Taken in its turn, the event brings the pointer through the motions before it; one taken
  // ahead of others leaves them to those.
  bool inTurn = true;
  for (auto it = queue_.cbegin(); it != at; ++it) inTurn = inTurn && it->kind == Event::kMotion;
  Event e = *at;
  if (inTurn) {
    while (queue_.cbegin() != at) {
      Apply(queue_.front());
      queue_.pop_front();
    }
  }
  Erase(at);  // (popping the front leaves the other positions valid)
  Apply(e);
}

void InputStream::Erase(Position at) {
  if (at->kind == Event::kPress) --queuedPresses_;
  if (at->kind == Event::kKey) --queuedKeys_;
  auto next = queue_.erase(at);
  // Motions that the event kept apart merge into the later one.
  if (next != queue_.begin() && next != queue_.end() && next->kind == Event::kMotion &&
      std::prev(next)->kind == Event::kMotion) {
    queue_.erase(std::prev(next));
  }
}

void InputStream::Apply(const Event& e) {
  switch (e.kind) {
    case Event::kMotion:
      break;
    case Event::kPress:
      view_.Press(e.code);
      touch_[e.code] = e.byTouch;
      answered_[e.code] = false;
      break;
    case Event::kRelease:
      view_.Release(e.code);
      touch_[e.code] = false;
      answered_[e.code] = false;
      break;
    case Event::kKey:
      view_.CountKeyPress(e.code);
      return;  // a key has no place
  }
  x_ = e.x;
  y_ = e.y;
}

int InputStream::Down(int button, uint64_t nowMs) {
  Advance(button, nowMs);
  int held = view_.Held(button);
  if (held == 0) {
    if (awaiting_ == button) awaiting_ = 0;  // the wait is over
  } else if (!answered_[button]) {
    answered_[button] = true;
    firstAnsweredMs_[button] = nowMs;
  }
  VENNICK_CHECK_INVARIANTS();
  return held;
}

int InputStream::X() {
  Advance(0, 0);
  VENNICK_CHECK_INVARIANTS();
  return x_;
}

int InputStream::Y() {
  Advance(0, 0);
  VENNICK_CHECK_INVARIANTS();
  return y_;
}

int InputStream::TakeKeyPresses(int key) {
  Advance(0, 0);
  VENNICK_CHECK_INVARIANTS();
  return view_.TakeKeyPresses(key);
}

void InputStream::ForgetButtons() {
  Advance(0, 0);
  for (int b : {MOUSE_LEFT, MOUSE_RIGHT}) {
    if (view_.Held(b) == 0) continue;
    view_.Release(b);
    touch_[b] = false;
    answered_[b] = false;
    // Its release, should it wait here already, goes too; one still to come finds the button
    // up at the tail and is dropped on arrival.
    for (auto it = queue_.cbegin(); it != queue_.cend(); ++it) {
      if (OfButton(*it, b)) {
        Erase(it);
        break;
      }
    }
  }
  VENNICK_CHECK_INVARIANTS();
}

void InputStream::ForgetKeys() {
  Advance(0, 0);
  view_.ForgetKeys();
  VENNICK_CHECK_INVARIANTS();
}

void InputStream::Forget() {
  for (const Event& e : queue_) {
    if (e.kind != Event::kKey) {
      x_ = e.x;
      y_ = e.y;
    }
  }
  queue_.clear();
  queuedPresses_ = 0;
  queuedKeys_ = 0;
  view_.ForgetButtons();
  view_.ForgetKeys();
  touch_.fill(false);
  answered_.fill(false);
  lookOpen_ = false;
  awaiting_ = 0;
  unasked_ = false;
  VENNICK_CHECK_INVARIANTS();
}

bool InputStream::HeldAtTail(int button) const {
  if (!IsMouseButton(button)) return false;
  for (auto it = queue_.crbegin(); it != queue_.crend(); ++it) {
    if (OfButton(*it, button)) return it->kind == Event::kPress;
  }
  return view_.Held(button) != 0;
}

bool InputStream::TouchAtTail(int button) const {
  if (!IsMouseButton(button)) return false;
  for (auto it = queue_.crbegin(); it != queue_.crend(); ++it) {
    if (OfButton(*it, button)) return it->kind == Event::kPress && it->byTouch;
  }
  return view_.Held(button) != 0 && touch_[button];
}

void InputStream::CheckInvariants() const {
  auto fail = [](const char* what) {
    std::fprintf(stderr, "vennick: input stream broken: %s\n", what);
    std::abort();
  };
  for (int b : {MOUSE_LEFT, MOUSE_RIGHT}) {
    // A button's queued events alternate, beginning with its release while the game sees it
    // held: a held button's first queued event is its release.
    bool down = view_.Held(b) != 0;
    for (const Event& e : queue_) {
      if (!OfButton(e, b)) continue;
      if ((e.kind == Event::kRelease) != down) fail("a button's events do not alternate");
      down = !down;
    }
    if (touch_[b] && view_.Held(b) == 0) fail("a touch is held by a button that is up");
  }
  size_t presses = 0;
  size_t keys = 0;
  for (size_t i = 0; i < queue_.size(); ++i) {
    presses += queue_[i].kind == Event::kPress ? 1 : 0;
    keys += queue_[i].kind == Event::kKey ? 1 : 0;
    if (i > 0 && queue_[i].kind == Event::kMotion && queue_[i - 1].kind == Event::kMotion) {
      fail("two motions wait side by side");
    }
  }
  if (presses != queuedPresses_ || keys != queuedKeys_) fail("the counts of waiting events are off");
  if (presses > kMaxQueuedPresses || keys > kMaxQueuedKeys) fail("more events wait than the bound");
  if (awaiting_ != 0 && (view_.Held(awaiting_) == 0 || lookOpen_)) {
    fail("a wait for a release of a button that is up, or within a look");
  }
  if (unasked_ && (!queue_.empty() || lookOpen_ || awaiting_ != 0)) {
    fail("input waits, or the game looks, while it shows frames without asking");
  }
}

}  // namespace vennick
