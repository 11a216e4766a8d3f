// Asks the window manager on the current DISPLAY to act on a window, as a pager or a taskbar
// menu does (EWMH client messages to the root window). Stateless; each call opens its own
// connection on the calling thread.
#pragma once

namespace testsupport {

class WindowManagerRequest {
 public:
  // _NET_CLOSE_WINDOW: the manager closes the window the way its own close button would.
  static bool Close(unsigned long window);
};

}  // namespace testsupport
