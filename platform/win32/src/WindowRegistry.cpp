/*
 * Keeps the map from handles to window records and answers lookups on it. One mutex guards the map
 * and the handle counter and is held only inside a method, so callers can work on the records and
 * call back in without deadlock. Results are shared pointers, so a record that a caller holds
 * outlives its removal.
 */
#include "WindowRegistry.h"

#include "Diagnostics.h"
#include "ThreadIdentity.h"

#include <QWidget>

namespace win32 {

WindowRegistry& WindowRegistry::Instance() {
  static WindowRegistry registry;
  return registry;
}

HWND WindowRegistry::Add(const std::shared_ptr<Window>& window) {
  std::lock_guard lock(mutex_);
  next_ += 4;
  // Handles grow by 4 from 0x10000: 0x10004, 0x10008, 0x1000C, and then the fourth window gets
  // 0x10014, because 0x10010 is the desktop's.
  if (reinterpret_cast<HWND>(next_) == kDesktopWindow) next_ += 4;
  window->hwnd = reinterpret_cast<HWND>(next_);
  windows_[window->hwnd] = window;
  return window->hwnd;
}

std::shared_ptr<Window> WindowRegistry::Find(HWND hwnd) const {
  std::lock_guard lock(mutex_);
  const auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : it->second;
}

std::shared_ptr<Window> WindowRegistry::FindByWidget(const QWidget* widget) const {
  std::lock_guard lock(mutex_);
  // Each ancestor in turn is tried against the whole map, so the nearest match wins; a null widget
  // skips the loop and gives null.
  for (; widget; widget = widget->parentWidget()) {
    for (const auto& [hwnd, window] : windows_) {
      if (window->widget == widget) return window;
    }
  }
  return nullptr;
}

void WindowRegistry::Remove(HWND hwnd) {
  std::lock_guard lock(mutex_);
  windows_.erase(hwnd);
}

std::vector<std::shared_ptr<Window>> WindowRegistry::Children(HWND parent) const {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<Window>> result;
  // The map sorts by handle and handles only grow, which makes this creation order.
  for (const auto& [hwnd, window] : windows_) {
    if (window->parent == parent && window->IsChild()) result.push_back(window);
  }
  return result;
}

std::vector<std::shared_ptr<Window>> WindowRegistry::Owned(HWND owner) const {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<Window>> result;
  for (const auto& [hwnd, window] : windows_) {
    if (window->owner == owner && !window->IsChild()) result.push_back(window);
  }
  return result;
}

std::vector<std::shared_ptr<Window>> WindowRegistry::All() const {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<Window>> result;
  for (const auto& [hwnd, window] : windows_) result.push_back(window);
  return result;
}

std::shared_ptr<Window> FindOrFail(HWND hwnd, const char* call) {
  auto window = WindowRegistry::Instance().Find(hwnd);
  if (!window) FailInvalidHandle(call, hwnd);
  return window;
}

std::shared_ptr<Window> FindOwnedOrFail(HWND hwnd, const char* call) {
  auto window = FindOrFail(hwnd, call);
  // A null was already reported by FindOrFail, so it passes through without a second report.
  if (!window || window->threadId == ThreadIdentity::Real()) return window;
  Fail(call, ERROR_WINDOW_OF_OTHER_THREAD, "the window belongs to another thread");
  return nullptr;
}

}  // namespace win32
