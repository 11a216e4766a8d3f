// Top-level windows of other programs on the display, as FindWindowW, ShowWindow and
// SetForegroundWindow see them. GUI thread; keeps its own X connection for the process's life.
// Also publishes our own windows' class, which is how another copy of the program finds them.
#pragma once

#include <windows.h>

#include <string>

namespace win32 {

class Window;

class ForeignWindows {
 public:
  // Writes the window's class name on its native window; call whenever Qt gives it a new one.
  static void PublishClass(const Window& window);
  // A shown or minimised window of another client with this class and (when given) title.
  static HWND Find(LPCWSTR className, LPCWSTR title);
  static bool IsForeign(HWND hwnd);
  // SW_RESTORE and the SW_SHOW commands bring a minimised window back; the rest are not ours to give.
  static BOOL Show(HWND hwnd, int cmd);
  // Asks the window manager to activate the window, as a taskbar click does.
  static BOOL Activate(HWND hwnd);
};

}  // namespace win32
