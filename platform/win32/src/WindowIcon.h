// The icon a window shows the window manager: its own (WM_SETICON) before its class's; GUI thread
// only, on registry-owned records; the icon registry keeps the images.
#pragma once

#include "Window.h"

namespace win32 {

class WindowIcon {
 public:
  // The window's big icon, else its small one, else its class's big, else its class's small one;
  // null when none is set.
  static HICON Shown(const Window& window);
  // Hands Shown(window) to the window's widget, which puts it on the native window
  // (_NET_WM_ICON); an empty image when there is none, so the window manager shows its own mark.
  static void Apply(Window& window);
};

}  // namespace win32
