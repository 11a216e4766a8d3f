// Questions to the X server and requests to its window manager that Qt does not cover; GUI thread,
// uses Qt's own X connection.
#pragma once

// Xlib's Display, declared here so that Xlib's macros stay out of the files that include this one.
struct _XDisplay;

namespace win32 {

class X11Probe {
 public:
  // Qt's own Xlib connection; null before the QApplication exists or off X11.
  static _XDisplay* QtDisplay();
  // True when a window manager announces itself on the root window (_NET_SUPPORTING_WM_CHECK).
  static bool WindowManagerRunning();
  // Asks the window manager to add or remove one _NET_WM_STATE atom of a mapped top-level window.
  static void RequestNetWmState(unsigned long window, const char* state, bool on);
  // Adds or removes one atom of the _NET_WM_STATE property itself, as a client does while its window
  // is unmapped: the window manager reads the property when the window is mapped.
  static void WriteNetWmState(unsigned long window, const char* state, bool on);
  // Whether the window's _NET_WM_STATE holds `state` now.
  static bool HasNetWmState(unsigned long window, const char* state);
  // Whether the window is mapped now (false for a window that does not exist).
  static bool IsMapped(unsigned long window);
  // Takes the icon (_NET_WM_ICON) off a top-level window, so the window manager shows its own.
  static void RemoveIcon(unsigned long window);
};

}  // namespace win32
