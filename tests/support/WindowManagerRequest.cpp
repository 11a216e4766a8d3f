/*
 * Sends an EWMH close request to the root window over a short-lived X connection.
 */
#include "support/WindowManagerRequest.h"

#include <X11/Xlib.h>

namespace testsupport {

bool WindowManagerRequest::Close(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = 2;  // source: a pager, which the manager always obeys
  const Status sent =
      XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  // Closing also flushes the queued event, so no separate flush is needed; the result tells of
  // sending, not of the window closing.
  XCloseDisplay(display);
  return sent != 0;
}

}  // namespace testsupport
