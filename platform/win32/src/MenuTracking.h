// What TrackPopupMenuEx does around showing a menu: the owner's menu-loop notifications, the choice
// of where the menu is shown (a pop-up window, or the notification-area host that asked the owner
// for it) and how the choice reaches the owner. GUI thread only. Stateless.
#pragma once

#include <windows.h>

namespace win32 {

class MenuTracking {
 public:
  // `menu` and `owner` are valid handles of this thread.
  static BOOL Track(HMENU menu, UINT flags, int x, int y, HWND owner);

 private:
  static UINT_PTR Choose(HMENU menu, UINT flags, int x, int y, HWND owner);
};

}  // namespace win32
