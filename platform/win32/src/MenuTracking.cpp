/*
 * Runs one menu from opening to choice: Track tells the owner, lets Choose show the menu, then
 * returns the chosen id or posts it as WM_COMMAND.
 */
#include "MenuTracking.h"

#include "HostMenuBridge.h"
#include "MenuRegistry.h"
#include "PopupMenu.h"

namespace win32 {

UINT_PTR MenuTracking::Choose(HMENU menu, UINT flags, int x, int y, HWND owner) {
  // Any answer from the bridge is final, even zero; the pop-up opens only without one.
  if (const auto answer = HostMenuBridge::Instance().Track(menu, owner)) return *answer;
  PopupMenu popup(MenuRegistry::Instance().Items(menu).value_or(MenuItems()), flags);
  return popup.Run(x, y, owner);
}

// The owner may still set check marks in WM_INITMENUPOPUP: the items are read after it.
BOOL MenuTracking::Track(HMENU menu, UINT flags, int x, int y, HWND owner) {
  const bool notify = !(flags & TPM_NONOTIFY);
  if (notify) {
    SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
    SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
  }
  const UINT_PTR chosen = Choose(menu, flags, x, y, owner);
  // The owner may have been destroyed while the menu was open.
  if (notify && IsWindow(owner)) SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen && notify && IsWindow(owner)) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return TRUE;
}

}  // namespace win32
