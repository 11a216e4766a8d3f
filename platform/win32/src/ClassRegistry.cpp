/*
 * Stores registered window classes by lower-cased name and looks them up by name or atom. Register
 * copies the caller's structure into a shared record; Find returns that record, so a holder can
 * keep using it after Unregister. Public operations lock mutex_, and the Locked helpers rely on
 * their caller already holding it, because the mutex is not recursive.
 */
#include "ClassRegistry.h"

#include "Diagnostics.h"
#include "Text.h"

#include <cwctype>
#include <utility>

namespace win32 {

ClassRegistry& ClassRegistry::Instance() {
  static ClassRegistry registry;
  return registry;
}

// Folding case makes "Button" and "BUTTON" the same class.
std::wstring ClassRegistry::Key(const std::wstring& name) {
  std::wstring key = name;
  for (wchar_t& c : key) c = static_cast<wchar_t>(std::towlower(c));
  return key;
}

ATOM ClassRegistry::Register(const WNDCLASSEXW& wc) {
  if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName || !wc.lpfnWndProc) {
    Fail("RegisterClassExW", ERROR_INVALID_PARAMETER, "class name and window procedure are required");
    return 0;
  }
  std::lock_guard lock(mutex_);
  const std::wstring key = Key(wc.lpszClassName);
  if (byName_.count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto cls = std::make_shared<WindowClass>();
  cls->name = wc.lpszClassName;
  cls->atom = nextAtom_++;
  cls->info = wc;
  if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName)) cls->menuName = wc.lpszMenuName;
  // The copied structure still points at the caller's strings, so it is redirected to the record's
  // own. Copying a record would leave these pointers aimed at the old one. A menu given as an
  // integer id is kept as it is.
  cls->info.lpszClassName = cls->name.c_str();
  cls->info.lpszMenuName = cls->menuName.empty() ? wc.lpszMenuName : cls->menuName.c_str();
  byName_[key] = cls;
  return cls->atom;
}

std::shared_ptr<const WindowClass> ClassRegistry::FindLocked(LPCWSTR name) const {
  if (!name) return nullptr;
  if (IS_INTRESOURCE(name)) {
    const ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    // The map is keyed by name, so an atom needs a scan.
    for (const auto& [key, cls] : byName_) {
      if (cls->atom == atom) return cls;
    }
    return nullptr;
  }
  const auto it = byName_.find(Key(name));
  return it == byName_.end() ? nullptr : it->second;
}

std::shared_ptr<const WindowClass> ClassRegistry::Find(LPCWSTR name) const {
  std::lock_guard lock(mutex_);
  return FindLocked(name);
}

bool ClassRegistry::Unregister(LPCWSTR name) {
  std::lock_guard lock(mutex_);
  auto cls = FindLocked(name);
  if (!cls) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return false;
  }
  // The key comes from the record because `name` may be an atom.
  byName_.erase(Key(cls->name));
  return true;
}

namespace {

// The record's field for a class icon index; GCLP_HICON unless GCLP_HICONSM.
HICON& IconField(WNDCLASSEXW& info, int index) { return index == GCLP_HICONSM ? info.hIconSm : info.hIcon; }

}  // namespace

// The records are handed out read-only; only the registry writes them, under its lock.
HICON* ClassRegistry::IconSlotLocked(const WindowClass& cls, int index) const {
  const auto it = byName_.find(Key(cls.name));
  // Comparing addresses rejects an old record whose name has since been registered again.
  if (it == byName_.end() || it->second.get() != &cls) return nullptr;
  return &IconField(it->second->info, index);
}

HICON ClassRegistry::IconOf(const WindowClass& cls, int index) const {
  std::lock_guard lock(mutex_);
  const HICON* slot = IconSlotLocked(cls, index);
  return slot ? *slot : nullptr;
}

HICON ClassRegistry::ReplaceIcon(const WindowClass& cls, int index, HICON icon) {
  std::lock_guard lock(mutex_);
  HICON* slot = IconSlotLocked(cls, index);
  // Null means either a stale class or no previous icon.
  return slot ? std::exchange(*slot, icon) : nullptr;
}

}  // namespace win32
