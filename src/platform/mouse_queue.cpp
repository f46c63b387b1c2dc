#include "platform/mouse_queue.h"

namespace vennick {

void MouseQueue::TakeMotion(int x, int y) {
  // Only the latest place between two button events matters.
  if (!queue_.empty() && queue_.back().kind == Event::kMotion) {
    queue_.back().x = x;
    queue_.back().y = y;
    return;
  }
  queue_.push_back(Event{Event::kMotion, 0, x, y, false, false});
}

void MouseQueue::TakePress(int button, int x, int y, bool byTouch) {
  if (!IsButton(button)) return;
  pressSwallowed_[button] = false;
  if (HeldAtTail(button) || queue_.size() >= kMaxQueued) return;
  queue_.push_back(Event{Event::kPress, button, x, y, byTouch, false});
}

void MouseQueue::TakeRelease(int button, int x, int y) {
  if (!IsButton(button)) return;
  if (!HeldAtTail(button)) {
    // The window system took the press of this click for a repeat of a press whose release it
    // never saw, and dropped it: the release stands for the whole click.
    if (!pressSwallowed_[button] || queue_.size() >= kMaxQueued) return;
    pressSwallowed_[button] = false;
    queue_.push_back(Event{Event::kPress, button, x, y, false, false});
  }
  queue_.push_back(Event{Event::kRelease, button, x, y, false, false});
}

void MouseQueue::WindowAway() {
  for (int b : {MOUSE_LEFT, MOUSE_RIGHT}) {
    if (!HeldAtTail(b)) continue;
    bool queued = false;
    for (auto it = queue_.rbegin(); it != queue_.rend() && !queued; ++it) {
      if (it->kind == Event::kPress && it->button == b) {
        it->away = true;
        queued = true;
      }
    }
    if (!queued) buttons_[b].away = true;
  }
}

bool MouseQueue::HeldAtTail(int button) const {
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
    if (it->kind != Event::kMotion && it->button == button) return it->kind == Event::kPress;
  }
  const ButtonState& s = buttons_[button];
  return s.held && !s.releasing;
}

bool MouseQueue::ClickUnderWay() const {
  for (const ButtonState& s : buttons_) {
    if (s.releasing || s.landed) return true;
  }
  return false;
}

bool MouseQueue::FirstQueuedOf(int button, std::deque<Event>::const_iterator at) const {
  for (auto it = queue_.cbegin(); it != at; ++it) {
    if (it->kind != Event::kMotion && it->button == button) return false;
  }
  return true;
}

void MouseQueue::Apply() {
  bool stopped = false;
  for (auto it = queue_.begin(); it != queue_.end();) {
    bool take;
    if (stopped) {
      // Behind an event that must wait, only the release of a button the game sees held goes.
      take = it->kind == Event::kRelease && FirstQueuedOf(it->button, it);
    } else if (it->kind == Event::kPress) {
      take = !askedThisFrame_ && !ClickUnderWay();
      stopped = !take;
    } else if (it->kind == Event::kMotion) {
      // While a click is under way the pointer stays where it landed.
      take = !ClickUnderWay();
      stopped = !take;
    } else {
      take = true;
    }
    if (!take) {
      ++it;
      continue;
    }
    Event e = *it;
    it = queue_.erase(it);
    Take(e, !stopped);
  }
}

void MouseQueue::Take(const Event& e, bool inOrder) {
  // A release taken ahead of older events leaves the pointer to them.
  if (inOrder) {
    x_ = e.x;
    y_ = e.y;
  }
  if (e.kind == Event::kMotion) return;
  ButtonState& s = buttons_[e.button];
  if (e.kind == Event::kPress) {
    s = ButtonState{.held = true, .byTouch = e.byTouch, .away = e.away};
    return;
  }
  if (!s.held) return;  // its press was let go already, as a release that went elsewhere
  s.releasing = true;
  s.landed = true;
  s.landX = e.x;
  s.landY = e.y;
}

void MouseQueue::LetGo(int button) {
  ButtonState& s = buttons_[button];
  s.held = false;
  s.answered = false;
  s.releasing = false;
  s.away = false;
}

void MouseQueue::EndFrame() {
  for (int b : {MOUSE_LEFT, MOUSE_RIGHT}) {
    ButtonState& s = buttons_[b];
    if (s.releasing) LetGo(b);
    s.landed = false;
    s.seenUp = false;
  }
  lastQuestion_ = 0;
  askedThisFrame_ = false;
}

void MouseQueue::Forget() {
  for (const Event& e : queue_) {
    x_ = e.x;
    y_ = e.y;
  }
  queue_.clear();
  for (ButtonState& s : buttons_) s = ButtonState{};
  lastAsked_ = 0;
  lastQuestion_ = 0;
  askedThisFrame_ = false;
}

void MouseQueue::ForgetSeenLandings() {
  for (ButtonState& s : buttons_) {
    if (s.seenUp) {
      s.landed = false;
      s.seenUp = false;
    }
  }
}

int MouseQueue::Down(int button, uint64_t nowMs) {
  // The game has moved on from a click it saw end: its landing point goes.
  ForgetSeenLandings();
  askedThisFrame_ = true;
  bool waiting = IsButton(button) && lastQuestion_ == button;
  lastQuestion_ = IsButton(button) ? button : 0;
  lastAsked_ = lastQuestion_;
  if (!Held(button)) {
    if (IsButton(button) && buttons_[button].landed) buttons_[button].seenUp = true;
    return 0;
  }
  ButtonState& s = buttons_[button];
  if (!s.answered) {
    s.answered = true;
    s.firstAnsweredMs = nowMs;
    return 1;
  }
  if (s.releasing && waiting && nowMs >= s.firstAnsweredMs + kMinimumHoldMs) {
    LetGo(button);
    s.seenUp = true;
    return 0;
  }
  return 1;
}

int MouseQueue::X() {
  lastQuestion_ = 0;
  const ButtonState& s = buttons_[lastAsked_];
  return s.landed ? s.landX : x_;
}

int MouseQueue::Y() {
  lastQuestion_ = 0;
  const ButtonState& s = buttons_[lastAsked_];
  return s.landed ? s.landY : y_;
}

bool MouseQueue::ReleaseMayBeLost(int button) const {
  if (!IsButton(button)) return false;
  const ButtonState& s = buttons_[button];
  return s.held && s.away && s.answered && !s.byTouch && !s.releasing;
}

void MouseQueue::LetGoLostRelease(int button, int x, int y, bool windowStillHolds) {
  if (!ReleaseMayBeLost(button)) return;
  LetGo(button);
  ButtonState& s = buttons_[button];
  s.landed = true;
  s.landX = x;
  s.landY = y;
  pressSwallowed_[button] = windowStillHolds;
}

}  // namespace vennick
