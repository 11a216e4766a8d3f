/*
 * Maps a bare window over its own X connection and counts the client messages that reach it,
 * without ever running an event loop.
 */
#include "support/OtherProgramWindow.h"

#include <X11/Xlib.h>

namespace testsupport {

OtherProgramWindow::OtherProgramWindow() : display_(XOpenDisplay(nullptr)) {
  if (!display_) return;
  window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 100, 100, 400, 300, 0, 0, 0xd0d0d0);
  XStoreName(display_, window_, "Another program");
  XMapWindow(display_, window_);
  XSync(display_, False);
}

OtherProgramWindow::~OtherProgramWindow() {
  if (!display_) return;
  XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

int OtherProgramWindow::ClientMessagesSeen() {
  if (!display_) return 0;
  // The round trip brings in messages the server has already handled, so the loop below counts
  // them too.
  XSync(display_, False);
  int seen = 0;
  XEvent event;
  while (XCheckTypedWindowEvent(display_, window_, ClientMessage, &event)) ++seen;
  return seen;
}

}  // namespace testsupport
