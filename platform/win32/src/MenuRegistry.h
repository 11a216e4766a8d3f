// Menu handles and the items behind them; GUI thread only. The registry owns every menu until
// DestroyMenu; anyone may watch item changes of a menu it shows.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace win32 {

struct MenuItem {
  UINT flags = 0;  // MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MF_DISABLED
  UINT_PTR id = 0;
  std::wstring text;

  bool IsSeparator() const { return flags & MF_SEPARATOR; }
  bool IsChecked() const { return flags & MF_CHECKED; }
  bool IsEnabled() const { return !(flags & (MF_GRAYED | MF_DISABLED)); }
  bool operator==(const MenuItem&) const = default;
};

using MenuItems = std::vector<MenuItem>;

class MenuRegistry {
 public:
  using Watcher = std::function<void(HMENU)>;

  static MenuRegistry& Instance();
  HMENU Create();
  bool Destroy(HMENU menu);
  // The menu's items, or nothing for an unknown handle.
  std::optional<MenuItems> Items(HMENU menu) const;
  bool Append(HMENU menu, const MenuItem& item);
  // Replaces the `mask` bits of the item named as MF_BYCOMMAND or MF_BYPOSITION in `how`; the
  // item's flags before the change, or nothing when there is no such item.
  std::optional<UINT> ChangeFlags(HMENU menu, UINT item, UINT how, UINT mask, UINT bits);
  // Called after every change of a menu's items; one watcher at a time, null to stop.
  void Watch(Watcher watcher) { watcher_ = std::move(watcher); }

 private:
  MenuItem* Find(HMENU menu, UINT item, UINT how);
  void Changed(HMENU menu);

  std::map<HMENU, MenuItems> menus_;
  uintptr_t next_ = 0x50000;
  Watcher watcher_;
};

}  // namespace win32
