#pragma once
// Events of the X server, pushed onto SDL's queue as SDL hands them over to a program that
// asks for the system's own events: the SDL back-end reads from them which buttons the server
// holds down. Kept apart from the tests, whose names the X headers' macros would clash with.
namespace vennick::test {

enum class XPointerEvent { kButtonPress, kButtonRelease, kMotion, kEnter, kLeave };

// A pointer event at the window's pixel (x, y), with the buttons that were down just before
// it; `button` (1 left, 3 right) for a press or a release.
void PushXEvent(XPointerEvent kind, int x, int y, bool leftDown, bool rightDown, int button = 0);

}  // namespace vennick::test
