#include "HostMenuBridge.h"

#include "DBusMenu.h"
#include "MenuRegistry.h"
#include "ModalLoop.h"

#include <algorithm>

namespace win32 {

HostMenuBridge& HostMenuBridge::Instance() {
  static HostMenuBridge bridge;
  return bridge;
}

// A host that asks again while its menu is up (or while the owner is still being asked) sees the
// menu it has: the owner is not asked twice for one menu.
void HostMenuBridge::Show(const Icon& icon) {
  if (Waiting(icon.menu) || request_) {
    icon.menu->AnswerShow(false);
    return;
  }
  if (AskOwner(Request{icon, std::nullopt})) icon.menu->AnswerShow(false);
}

// A click right behind the host's "closed" (KDE's order) may still find the wait ending: the choice
// then replaces the "none" the close gave.
void HostMenuBridge::Click(const Icon& icon, UINT_PTR command) {
  if (Waiting(icon.menu)) return Finish(command);
  if (!request_) AskOwner(Request{icon, command});
}

void HostMenuBridge::Close(const Icon& icon) {
  if (Waiting(icon.menu)) Finish(0);
}

void HostMenuBridge::Forget(const DBusMenu* menu) {
  if (request_ && request_->icon.menu == menu) request_->icon.menu = nullptr;
  if (!Waiting(menu)) return;
  wait_->menu = nullptr;
  Finish(0);
}

// The owner's right click, as Windows sends it for the icon; the owner's TrackPopupMenu runs inside.
// False when the icon went away meanwhile.
bool HostMenuBridge::AskOwner(Request request) {
  const Icon icon = request.icon;
  request_ = std::move(request);
  if (icon.callbackMessage) SendMessageW(icon.owner, icon.callbackMessage, icon.id, WM_RBUTTONUP);
  const bool alive = request_->icon.menu != nullptr;
  request_.reset();
  return alive;
}

std::optional<UINT_PTR> HostMenuBridge::Track(HMENU hmenu, HWND owner) {
  if (!request_ || request_->answered || request_->icon.owner != owner || !request_->icon.menu) return std::nullopt;
  request_->answered = true;
  DBusMenu* menu = request_->icon.menu;
  const MenuItems items = MenuRegistry::Instance().Items(hmenu).value_or(MenuItems());
  const bool changed = menu->Publish(items);
  if (const std::optional<UINT_PTR> click = request_->click) {
    const bool offered = std::any_of(items.begin(), items.end(), [&](const MenuItem& item) {
      return !item.IsSeparator() && item.IsEnabled() && item.id == *click;
    });
    return offered ? *click : 0;
  }
  menu->AnswerShow(changed);
  return WaitForHost(hmenu, owner, menu);
}

// Check marks the owner changes while the host shows the menu reach the host at once.
UINT_PTR HostMenuBridge::WaitForHost(HMENU hmenu, HWND owner, DBusMenu* menu) {
  wait_ = Wait{menu, hmenu};
  MenuRegistry::Instance().Watch([this](HMENU changed) { Republish(changed); });
  ModalLoop::Run([&] { return wait_->done || !IsWindow(owner); });
  MenuRegistry::Instance().Watch(nullptr);
  const UINT_PTR chosen = wait_->done ? wait_->chosen : 0;
  wait_.reset();
  return chosen;
}

void HostMenuBridge::Republish(HMENU hmenu) {
  if (!wait_ || wait_->hmenu != hmenu || !wait_->menu) return;
  wait_->menu->Publish(MenuRegistry::Instance().Items(hmenu).value_or(MenuItems()));
}

void HostMenuBridge::Finish(UINT_PTR chosen) {
  wait_->done = true;
  wait_->chosen = chosen;
  ModalLoop::Wake();
}

}  // namespace win32
