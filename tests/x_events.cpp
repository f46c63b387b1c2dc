#include "x_events.h"

#include <SDL.h>
#include <gtest/gtest.h>
// Last: the X headers define macros (None, Bool, Status...) that other headers use as names.
#include <SDL_syswm.h>

namespace vennick::test {

void PushXEvent(XPointerEvent kind, int x, int y, bool leftDown, bool rightDown, int button) {
  SDL_SysWMmsg message{};
  SDL_VERSION(&message.version);
  message.subsystem = SDL_SYSWM_X11;
  XEvent& e = message.msg.x11.event;
  unsigned int state = (leftDown ? Button1Mask : 0) | (rightDown ? Button3Mask : 0);
  // The kinds share the fields the back-end reads, each in a member of its own.
  auto place = [&](auto& member) {
    member.x = x;
    member.y = y;
    member.state = state;
  };
  switch (kind) {
    case XPointerEvent::kButtonPress:
    case XPointerEvent::kButtonRelease:
      e.type = kind == XPointerEvent::kButtonPress ? ButtonPress : ButtonRelease;
      place(e.xbutton);
      e.xbutton.button = static_cast<unsigned int>(button);
      break;
    case XPointerEvent::kMotion:
      e.type = MotionNotify;
      place(e.xmotion);
      break;
    case XPointerEvent::kEnter:
    case XPointerEvent::kLeave:
      e.type = kind == XPointerEvent::kEnter ? EnterNotify : LeaveNotify;
      place(e.xcrossing);
      break;
  }
  SDL_Event event{};
  event.type = SDL_SYSWMEVENT;
  event.syswm.msg = &message;  // SDL keeps a copy of the message with the event
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

}  // namespace vennick::test
