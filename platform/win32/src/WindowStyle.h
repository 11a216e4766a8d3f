// Turns Win32 styles into Qt window flags and keeps a window's widget in line with them;
// GUI thread only, operates on records owned by the WindowRegistry.
#pragma once

#include "Window.h"

#include <Qt>

namespace win32 {

class WindowStyle {
 public:
  static Qt::WindowFlags FlagsFor(const Window& window);
  // Re-applies flags (frame, stacking, taskbar) after a style change, keeping geometry,
  // visibility and the owner relation.
  static void Apply(Window& window);
  // Makes the owner's window the transient parent so the window manager keeps it above.
  static void AttachToOwner(Window& window);
  // Renews the transient links of the window and of the windows it owns once its native
  // window has been made anew.
  static void RelinkNativeWindow(Window& window);
  // Asks the window procedure with WM_NCCALCSIZE how much of `proposed` (WINDOWPOS coordinates)
  // is client area, as a window is created (`moving` null) or placed anew (the WINDOWPOS being
  // applied), and gives the window a frame or none by the answer.
  static void AskClientArea(Window& window, const RECT& proposed, WINDOWPOS* moving);
  // Shows the widget for a WS_VISIBLE bit set directly, without messages.
  static void SyncVisibility(Window& window);
};

}  // namespace win32
