// Questions to the X server and requests to its window manager that Qt does not cover; GUI thread,
// uses Qt's own X connection.
#pragma once

namespace win32 {

class X11Probe {
 public:
  // True when a window manager announces itself on the root window (_NET_SUPPORTING_WM_CHECK).
  static bool WindowManagerRunning();
  // Asks the window manager to add or remove one _NET_WM_STATE atom of a mapped top-level window.
  static void RequestNetWmState(unsigned long window, const char* state, bool on);
  // Takes the icon (_NET_WM_ICON) off a top-level window, so the window manager shows its own.
  static void RemoveIcon(unsigned long window);
};

}  // namespace win32
