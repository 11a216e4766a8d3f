// The pop-up window TrackPopupMenu shows: a QMenu made from a menu's items, placed at a point as the
// TPM_ flags align it, chosen from by mouse or keyboard, closed by Escape, a click elsewhere or a
// choice. GUI thread only; the object owns its QMenu.
#pragma once

#include "MenuRegistry.h"

#include <memory>

class QAction;
class QMenu;
class QPoint;
class QSize;

namespace win32 {

class PopupMenu {
 public:
  PopupMenu(const MenuItems& items, UINT flags);
  ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  // Shows the menu at (x, y) and serves the thread's messages until it closes, WM_QUIT arrives or
  // `owner` is destroyed; the chosen item's id, 0 for none.
  UINT_PTR Run(int x, int y, HWND owner);

 private:
  void Add(const MenuItem& item);
  QPoint Placed(int x, int y, const QSize& size) const;

  std::unique_ptr<QMenu> menu_;
  const UINT flags_;
  UINT_PTR chosen_ = 0;
  bool closed_ = false;
};

}  // namespace win32
