/*
 * Maps menu handles to item lists and tells a watcher when a list changes. Items hands out a copy,
 * while Append and ChangeFlags alter the stored list and then report through Changed.
 */
#include "MenuRegistry.h"

namespace win32 {

MenuRegistry& MenuRegistry::Instance() {
  static MenuRegistry registry;
  return registry;
}

HMENU MenuRegistry::Create() {
  // Handles are counter values, not addresses, and a destroyed one is not given out again. The
  // first is 0x50004.
  next_ += 4;
  const HMENU menu = reinterpret_cast<HMENU>(next_);
  // Stores an empty list, so that a new menu differs from an unknown handle.
  menus_[menu];
  return menu;
}

bool MenuRegistry::Destroy(HMENU menu) { return menus_.erase(menu) != 0; }

std::optional<MenuItems> MenuRegistry::Items(HMENU menu) const {
  const auto it = menus_.find(menu);
  if (it == menus_.end()) return std::nullopt;
  return it->second;
}

bool MenuRegistry::Append(HMENU menu, const MenuItem& item) {
  const auto it = menus_.find(menu);
  if (it == menus_.end()) return false;
  it->second.push_back(item);
  Changed(menu);
  return true;
}

// The pointer goes into the stored vector and lasts only until an Append or Destroy. Positions
// count separators; a search by id skips them.
MenuItem* MenuRegistry::Find(HMENU menu, UINT item, UINT how) {
  const auto it = menus_.find(menu);
  if (it == menus_.end()) return nullptr;
  MenuItems& items = it->second;
  if (how & MF_BYPOSITION) return item < items.size() ? &items[item] : nullptr;
  for (MenuItem& candidate : items) {
    if (!candidate.IsSeparator() && candidate.id == item) return &candidate;
  }
  return nullptr;
}

std::optional<UINT> MenuRegistry::ChangeFlags(HMENU menu, UINT item, UINT how, UINT mask, UINT bits) {
  MenuItem* found = Find(menu, item, how);
  if (!found) return std::nullopt;
  const UINT before = found->flags;
  // With checked and grayed set, a mask of MF_CHECKED and bits of 0 leave only grayed.
  found->flags = (before & ~mask) | (bits & mask);
  if (found->flags != before) Changed(menu);
  return before;
}

void MenuRegistry::Changed(HMENU menu) {
  if (watcher_) watcher_(menu);
}

}  // namespace win32
