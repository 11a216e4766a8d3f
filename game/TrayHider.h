// Hides the game window behind an icon of the notification area and opens that icon's menu.
// Functions of the main thread; the window owns the icon's data and hands it to each call.
#pragma once

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

class TrayHider {
 public:
  // Adds the program's icon for `hWnd`, which then hears of its clicks as WM_TRAY_NOTIFY; false
  // where no notification area takes it, and the caller hides the window some other way.
  static bool AddIcon(HWND hWnd, NOTIFYICONDATAW& nid);
  static void RemoveIcon(NOTIFYICONDATAW& nid);
  // The icon's menu at the pointer; the command chosen (IDM_TRAY_*, IDM_GAME_MUTE), 0 for none.
  static UINT OpenMenu(HWND hWnd, bool bMuted);
};
