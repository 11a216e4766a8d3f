// Tells the window manager when a window covers its whole screen; GUI thread only, operates on
// records owned by the WindowRegistry.
//
// A captionless window sized to the whole monitor covers the taskbar on Windows, because the shell
// moves the taskbar out of its way. An X window manager keeps its panels above such a window unless
// it is asked for the full-screen state, and it ignores the program's own geometry while that state
// holds, so the state follows the rectangles the program asks for.
#pragma once

#include "Window.h"

#include <QRect>

namespace win32 {

class FullScreenHint {
 public:
  // Called before `outer` (the window's new outer rectangle) is applied.
  static void Follow(Window& window, const QRect& outer);
  // The window leaves the normal state (maximised, minimised): the manager places it from now on.
  static void Drop(Window& window);

 private:
  static bool Covers(const Window& window, const QRect& outer);
  static void Request(Window& window, bool on);
};

}  // namespace win32
