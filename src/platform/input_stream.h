#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/input_state.h"
#include "platform/platform.h"

namespace vennick {

// The window's input as the game sees it: one ordered stream of presses, releases, motions
// and keys, handed to the game one event at a time.
//
// The game polls. It asks whether a button is held, where the pointer is, and how often a key
// was pressed since it last asked; a click handler that finds its button held over its area
// asks again and again until the button is up, and then acts. A person clicks faster than
// that, and a loaded machine hands its events over in bursts. Either way the game must do
// exactly what it does with the same input made slowly: how the events are grouped into
// pumps never changes what it does. So the events wait here, in the order they were made, and
// each is handed over once the game has had its look at the one before.
//
// The game has its look at a frame of its own loop (the first question after NextLook) and in
// a click handler's wait for its button's release (each question of the wait, after
// AwaitRelease). A frame shown inside an order (a fight's first frame) is no look: it neither
// takes nor drops what waits here.
//
// The rules (CheckInvariants asserts what they keep true):
// - At a look of the loop, the next press, release or key is taken, whatever it is.
// - In the wait for button b, the next one is taken when it is a key or a release (b's
//   release only once the game has seen b held for kMinimumHoldMs: a tap counts however
//   short). Another button's press waits: that click acts after this one. b's release
//   overtakes it, and so does a key typed while every click held back that way was still
//   held; nothing else does.
// - A motion takes no look of its own: the pointer reaches its place with the event after it,
//   or at the next look when nothing follows it. A press is thus seen where it was pressed,
//   a release where it was released, wherever the pointer went in between.
// - While the game shows frames without asking (the computer's moves, from UnaskedFrame until
//   it asks again: its next look, or ResumeAsking), nothing waits: what waited when it began,
//   and all that comes later, acts at once, in its order, as the mouse and keys are then. A
//   click made then is over before the game asks, and a key is counted, until the game next
//   asks or forgets, as it would be made slowly, however the events were grouped.
// - When such frames end inside a frame of the loop whose look has passed (the computer's turn
//   returns to the rest of END's frame), ResumeAsking ends them: nothing is taken before the
//   next look, so a click made from then on waits for it, and is seen held however short.
// - At most kMaxQueuedPresses presses and kMaxQueuedKeys keys wait; beyond that they are
//   dropped, with the release of a dropped press. Releases of presses that wait are never
//   dropped, and motions between two other events merge into the last.
class InputStream {
 public:
  // However short the press, the game sees the button held this long (wall time).
  static constexpr uint64_t kMinimumHoldMs = 20;
  // Clicks are taken about one a frame; an auto-clicker against a stalled game must not make
  // the queue grow without end.
  static constexpr size_t kMaxQueuedPresses = 64;
  static constexpr size_t kMaxQueuedKeys = 64;

  // The window's events, in the order it reports them, in canvas pixels.
  void PushMotion(int x, int y);
  void PushPress(int button, int x, int y, bool byTouch);
  void PushRelease(int button, int x, int y);
  void PushKey(int key);

  // Where the game stands: it begins a frame of its own loop, or a pass of a loop that waits
  // for input (the title, a pause); a click handler waits for `button`'s release; it shows a
  // frame without asking for input; it asks again, after such frames, within a frame whose
  // look has passed.
  void NextLook();
  void AwaitRelease(int button);
  void UnaskedFrame();
  void ResumeAsking();

  // The game's questions; each first takes in what the game's look allows. `nowMs` is the
  // wall clock.
  int Down(int button, uint64_t nowMs);
  int X();
  int Y();
  int TakeKeyPresses(int key);
  // The pause's clearing: held buttons and counted keys are forgotten. What still waits is
  // input made after it, and stays, but for the releases of the buttons forgotten.
  void ForgetButtons();
  void ForgetKeys();
  // Everything goes, what waits too (the window it was made in is gone); the pointer stays
  // where the events left it.
  void Forget();

  // Whether the button is down once every waiting event has been taken, and by a touch.
  bool HeldAtTail(int button) const;
  bool TouchAtTail(int button) const;
  // The game is at a look and nothing waiting may be taken now: the next event made would be.
  bool Starved(int askedButton, uint64_t nowMs) const;
  // A click handler waits for its button's release.
  bool InWait() const { return awaiting_ != 0; }
  size_t waiting() const { return queue_.size(); }

 private:
  struct Event {
    enum Kind { kMotion, kPress, kRelease, kKey } kind;
    int code;  // the button, or the key
    int x;
    int y;
    bool byTouch;
  };
  using Position = std::deque<Event>::const_iterator;

  static bool OfButton(const Event& e, int button) {
    return (e.kind == Event::kPress || e.kind == Event::kRelease) && e.code == button;
  }
  // The question is the game's look: the first after NextLook, or one of a wait.
  bool AtLook(int askedButton) const;
  // At a look, the event that may be taken now, or end().
  Position NextToTake(uint64_t nowMs) const;
  // The question ends or continues a wait; takes in what it may.
  void Advance(int askedButton, uint64_t nowMs);
  // The event that the wait may take now, or end().
  Position NextInWait(uint64_t nowMs) const;
  void Push(const Event& e);
  void Take(Position at);
  // Removes a waiting event.
  void Erase(Position at);
  void Apply(const Event& e);
  void CheckInvariants() const;

  std::deque<Event> queue_;
  size_t queuedPresses_ = 0;
  size_t queuedKeys_ = 0;
  InputState view_;  // the buttons and keys as the game sees them
  int x_ = 0;
  int y_ = 0;
  std::array<bool, kMouseButtonCount> touch_{};  // the held button is a touch
  std::array<bool, kMouseButtonCount> answered_{};  // Down has answered 1 for this press
  std::array<uint64_t, kMouseButtonCount> firstAnsweredMs_{};
  bool lookOpen_ = false;  // the next question is the look of a frame of the loop
  int awaiting_ = 0;       // the button whose release a click handler waits for
  bool unasked_ = false;   // the game shows frames without asking, since UnaskedFrame
};

}  // namespace vennick
