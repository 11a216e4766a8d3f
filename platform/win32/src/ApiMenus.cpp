// Pop-up menus: CreatePopupMenu, AppendMenuW, CheckMenuItem, EnableMenuItem, TrackPopupMenu(Ex).
#include "Application.h"
#include "Diagnostics.h"
#include "MenuRegistry.h"
#include "MenuTracking.h"
#include "WindowRegistry.h"

using namespace win32;

namespace {

// What an item may be here: text, check mark, greyed or disabled, or a separator.
constexpr UINT kKnownItemFlags = MF_SEPARATOR | MF_CHECKED | MF_GRAYED | MF_DISABLED;

// Asks whether the registry knows the handle, not whether the menu has items. The name in call
// makes the report point at the function the program used.
bool KnownMenu(HMENU menu, const char* call) {
  if (MenuRegistry::Instance().Items(menu)) return true;
  Fail(call, ERROR_INVALID_MENU_HANDLE, "unknown menu handle");
  return false;
}

// The item's state before the change, or -1 (with the reason reported) when there is none.
DWORD ChangeItem(HMENU menu, UINT item, UINT how, UINT mask, const char* call) {
  if (!KnownMenu(menu, call)) return static_cast<DWORD>(-1);
  // how does two jobs: its MF_BYPOSITION bit says whether item is an index or a command id, and
  // its other bits are the new state, of which only those in mask are to change. CheckMenuItem can
  // thus not grey an item, nor EnableMenuItem tick one.
  const auto before = MenuRegistry::Instance().ChangeFlags(menu, item, how & MF_BYPOSITION, mask, how);
  if (!before) {
    Fail(call, ERROR_MENU_ITEM_NOT_FOUND, "no item " + std::to_string(item));
    return static_cast<DWORD>(-1);
  }
  // For an item that was ticked but enabled, EnableMenuItem's mask hides the tick and the result
  // is 0.
  return *before & mask;
}

}  // namespace

HMENU WINAPI CreatePopupMenu() { return MenuRegistry::Instance().Create(); }

BOOL WINAPI DestroyMenu(HMENU menu) {
  if (MenuRegistry::Instance().Destroy(menu)) return TRUE;
  Fail("DestroyMenu", ERROR_INVALID_MENU_HANDLE, "unknown menu handle");
  return FALSE;
}

BOOL WINAPI IsMenu(HMENU menu) { return MenuRegistry::Instance().Items(menu) ? TRUE : FALSE; }

BOOL WINAPI AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
  if (!KnownMenu(menu, "AppendMenuW")) return FALSE;
  // MF_STRING, MF_ENABLED and MF_UNCHECKED are all 0, so a plain text item passes without being
  // listed among the known flags.
  if (flags & ~kKnownItemFlags) {
    Fail("AppendMenuW", ERROR_INVALID_PARAMETER, "submenus, bitmaps, owner-drawn items and breaks are not available");
    return FALSE;
  }
  const bool separator = flags & MF_SEPARATOR;
  // This has to come before the item is built, since making a std::wstring from a null pointer is
  // undefined.
  if (!separator && !newItem) {
    Fail("AppendMenuW", ERROR_INVALID_PARAMETER, "a text item needs its text");
    return FALSE;
  }
  // A separator can be neither chosen nor read, so an id or text given with it is dropped.
  MenuItem item{flags, separator ? 0 : idNewItem, separator ? std::wstring() : std::wstring(newItem)};
  return MenuRegistry::Instance().Append(menu, item) ? TRUE : FALSE;
}

int WINAPI GetMenuItemCount(HMENU menu) {
  const auto items = MenuRegistry::Instance().Items(menu);
  if (items) return static_cast<int>(items->size());
  Fail("GetMenuItemCount", ERROR_INVALID_MENU_HANDLE, "unknown menu handle");
  // An empty menu has a count of 0, so failure needs a different value.
  return -1;
}

DWORD WINAPI CheckMenuItem(HMENU menu, UINT idCheckItem, UINT check) {
  return ChangeItem(menu, idCheckItem, check, MF_CHECKED, "CheckMenuItem");
}

BOOL WINAPI EnableMenuItem(HMENU menu, UINT idEnableItem, UINT enable) {
  // The result is the earlier state, not success: 0 means the item was enabled, and -1 means there
  // was no such menu or item.
  return static_cast<BOOL>(ChangeItem(menu, idEnableItem, enable, MF_GRAYED | MF_DISABLED, "EnableMenuItem"));
}

BOOL WINAPI TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
  // Both handles are checked before the application is started, so a wrong call has no such side
  // effect.
  if (!KnownMenu(menu, "TrackPopupMenuEx") || !FindOwnedOrFail(owner, "TrackPopupMenuEx")) return FALSE;
  if (!Application::Ensure()) return FALSE;
  return MenuTracking::Track(menu, flags, x, y, owner);
}

BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  // The reserved number and the rectangle are not passed on, and failures are reported under the
  // name TrackPopupMenuEx.
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}
