#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <utility>

#include "platform/platform.h"

namespace vennick {

// The mouse as the game sees it through a real window, built from the window's events.
//
// The game polls. A click handler asks whether its button is held and, when the pointer lies
// in its area, asks again and again until the button is up, then acts, often at the pointer's
// place. A person clicks faster than that, and a busy machine hands the events over in bursts.
// So the events pass through here, and:
// - They are taken one at a time, in the order they came. A press is taken only before the
//   game has asked about a button in the frame, so that every handler of that frame sees it,
//   and only while no other click is under way: clicks act one after the other. While a click
//   is under way, from its release until the game has moved on from it, the events behind it
//   wait.
// - Every release is held back until the game has waited it out (asked about that button
//   twice running, with the button shown held for at least kMinimumHoldMs), or until the
//   frame ends: a tap counts however short, and a press that no handler wanted ends with its
//   frame.
// - A click keeps its landing point, the place of its release. The game sees the pointer there
//   (while it asks about that button, when two clicks overlap) until it has moved on from that
//   click; then the pointer follows the mouse again.
// - A release of a button the game sees held is taken at once, ahead of the clicks queued
//   behind it, so that a wait for it never waits on them.
// Keys do not pass through here: they are never held back.
class MouseQueue {
 public:
  // However short the press, the game sees the button held this long (wall time).
  static constexpr uint64_t kMinimumHoldMs = 20;
  // Presses queued beyond this many events are dropped: clicks are taken about one a frame,
  // and an auto-clicker must not make the queue grow without end.
  static constexpr size_t kMaxQueued = 64;

  // The window's events, in the order it reports them, in canvas pixels.
  void TakeMotion(int x, int y);
  void TakePress(int button, int x, int y, bool byTouch);
  void TakeRelease(int button, int x, int y);
  // The window lost the focus, the pointer or its view: a release of a button held now may go
  // to another program.
  void WindowAway();

  // Takes in the events that may be taken now (see above).
  void Apply();
  // The frame has been shown: a release still held back is let go, landing points are
  // forgotten, and the next frame may take a press.
  void EndFrame();
  // Forgets every held button and queued event; the pointer stays where the events left it.
  void Forget();

  // The game's questions. `nowMs` is the wall clock.
  int Down(int button, uint64_t nowMs);
  int X();
  int Y();
  // Any other question of the game (a key): a wait for a button is a run of questions about
  // that button alone.
  void NoteOtherQuestion() { lastQuestion_ = 0; }

  // A held button whose release may have gone to another program: the game has seen it held,
  // the window was away since the press, and it is not a touch.
  bool ReleaseMayBeLost(int button) const;
  // Lets go of such a button, the pointer being at (x, y) now. `windowStillHolds`: the window
  // system itself never saw the release either, and will drop the next press of the button as
  // a repeat, so that button's next lone release stands for a whole click.
  void LetGoLostRelease(int button, int x, int y, bool windowStillHolds);
  // Where the taken events left the pointer, whatever the game sees.
  std::pair<int, int> Place() const { return {x_, y_}; }
  size_t queued() const { return queue_.size(); }

 private:
  struct Event {
    enum Kind { kMotion, kPress, kRelease } kind;
    int button;
    int x;
    int y;
    bool byTouch;
    bool away;
  };
  struct ButtonState {
    bool held = false;             // as the game sees it
    bool answered = false;         // Down has answered 1 for this press
    uint64_t firstAnsweredMs = 0;  // when it did so first
    bool byTouch = false;          // a touch standing in for the mouse: no pointer to ask
    bool away = false;             // the window was away from the player since the press
    bool releasing = false;        // its release is in, held back
    bool landed = false;           // the click has a landing point, at (landX, landY)
    int landX = 0;
    int landY = 0;
    bool seenUp = false;           // Down answered 0 since the release
  };

  static bool IsButton(int button) { return button == MOUSE_LEFT || button == MOUSE_RIGHT; }
  // The button is held as the game sees it.
  bool Held(int button) const { return IsButton(button) && buttons_[button].held; }
  // Whether the button is down once every queued event has been taken.
  bool HeldAtTail(int button) const;
  bool ClickUnderWay() const;
  bool FirstQueuedOf(int button, std::deque<Event>::const_iterator at) const;
  void Take(const Event& e, bool inOrder);
  void LetGo(int button);
  void ForgetSeenLandings();

  std::deque<Event> queue_;
  std::array<ButtonState, kMouseButtonCount> buttons_{};
  std::array<bool, kMouseButtonCount> pressSwallowed_{};
  int x_ = 0;
  int y_ = 0;
  int lastAsked_ = 0;      // the button of the latest Down
  int lastQuestion_ = 0;   // that button while Down was the latest question of all, else 0
  bool askedThisFrame_ = false;
};

}  // namespace vennick
