// Carries a StatusNotifierItem host's menu requests to the icon owner's Windows menu code; GUI thread
// only; borrows the DBusMenu of each request, which the notification-area code owns and reports gone
// through Forget.
//
// Windows has no menu attached to a notification-area icon: the owner hears of a right click on the
// icon through its callback message, builds a menu and runs TrackPopupMenu on it. A host that speaks
// dbusmenu instead shows the menu itself and only tells us when it is about to, and what was clicked.
// The bridge sends the owner its right click (WM_RBUTTONUP) at such a request; the TrackPopupMenu the
// owner calls while handling it shows nothing here but publishes the menu to the host, answers the
// host's AboutToShow, and waits, serving the thread's messages, for the host's click (the chosen
// item's id is TrackPopupMenu's answer) or its "closed" (no choice). A click the host reports with no
// menu waiting (a host that closes its menu before it reports the click, or shows the menu it read
// last time without asking) asks the owner again, and that TrackPopupMenu answers the click at once.
#pragma once

#include <windows.h>

#include <optional>

namespace win32 {

class DBusMenu;

class HostMenuBridge {
 public:
  // The icon a request came for: whom to call back, and the menu the host reads.
  struct Icon {
    HWND owner = nullptr;
    UINT id = 0;
    UINT callbackMessage = 0;
    DBusMenu* menu = nullptr;
  };

  static HostMenuBridge& Instance();

  void Show(const Icon& icon);
  void Click(const Icon& icon, UINT_PTR command);
  void Close(const Icon& icon);
  // The icon's menu is going away: a wait on it ends with no choice.
  void Forget(const DBusMenu* menu);

  // TrackPopupMenu's question: while a host's request for `owner` is being handled, the chosen
  // command (0 for none) once the host has answered; nothing otherwise, and the menu is a pop-up.
  std::optional<UINT_PTR> Track(HMENU menu, HWND owner);

 private:
  struct Request {
    Icon icon;
    std::optional<UINT_PTR> click;  // the host already said what was chosen
    bool answered = false;
  };
  struct Wait {
    DBusMenu* menu;
    HMENU hmenu;
    bool done = false;
    UINT_PTR chosen = 0;
  };

  bool AskOwner(Request request);
  void Republish(HMENU hmenu);
  UINT_PTR WaitForHost(HMENU hmenu, HWND owner, DBusMenu* menu);
  bool Waiting(const DBusMenu* menu) const { return wait_ && wait_->menu == menu; }
  void Finish(UINT_PTR chosen);

  std::optional<Request> request_;
  std::optional<Wait> wait_;
};

}  // namespace win32
