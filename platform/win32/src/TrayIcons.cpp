/*
 * Keeps notification-area icons in a map keyed by window and id, each shown either through a
 * StatusNotifierItem or through a QSystemTrayIcon. Adding tries the first and falls back to the
 * second; later changes go to whichever the entry holds. Clicks from both are looked up by key
 * when they arrive and posted to the owner's window as its callback message.
 */
#include "TrayIcons.h"

#include "Diagnostics.h"
#include "HostMenuBridge.h"
#include "IconRegistry.h"
#include "StatusNotifierItem.h"

#include <QPixmap>
#include <QSystemTrayIcon>
#include <optional>

namespace win32 {
namespace {

// Windows sends the mouse message of the click; Qt tells only what kind of activation it was.
LPARAM MouseMessageFor(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger: return WM_LBUTTONUP;
    case QSystemTrayIcon::DoubleClick: return WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::Context: return WM_RBUTTONUP;
    case QSystemTrayIcon::MiddleClick: return WM_MBUTTONUP;
    case QSystemTrayIcon::Unknown: break;
  }
  // Zero stands for no message: Call drops it instead of posting.
  return 0;
}

// Used until NIF_ICON brings an image, and for an hIcon the registry has no picture for.
QIcon PlaceholderIcon() {
  QPixmap pixmap(22, 22);
  pixmap.fill(Qt::darkCyan);
  return QIcon(pixmap);
}

}  // namespace

TrayIcons& TrayIcons::Instance() {
  static TrayIcons icons;
  return icons;
}

// Touches only what uFlags marks as valid; the other settings keep their earlier values.
void TrayIcons::Update(Entry& entry, const NOTIFYICONDATAW& data) {
  if (data.uFlags & NIF_MESSAGE) entry.callbackMessage = data.uCallbackMessage;
  if (data.uFlags & NIF_ICON) {
    const QIcon found = IconRegistry::Instance().Icon(data.hIcon);
    const QIcon icon = found.isNull() ? PlaceholderIcon() : found;
    if (entry.icon) entry.icon->setIcon(icon);
    if (entry.item) entry.item->SetIcon(icon);
  }
  if (data.uFlags & NIF_TIP) {
    const QString tip = QString::fromWCharArray(data.szTip);
    if (entry.icon) entry.icon->setToolTip(tip);
    if (entry.item) entry.item->SetToolTip(tip);
  }
}

// The id travels as wParam and the mouse message as lParam: a left click on icon 5 arrives as 5
// and WM_LBUTTONUP. An icon that is gone, or has no callback message, gets nothing.
void TrayIcons::Call(const Key& key, LPARAM mouse) const {
  const auto it = icons_.find(key);
  if (it == icons_.end() || !it->second.callbackMessage || !mouse) return;
  PostMessageW(key.first, it->second.callbackMessage, key.second, mouse);
}

void TrayIcons::Connect(const Key& key, Entry& entry) {
  QObject::connect(entry.icon.get(), &QSystemTrayIcon::activated,
                   [this, key](QSystemTrayIcon::ActivationReason why) { Call(key, MouseMessageFor(why)); });
}

// The host's requests name the icon by its key: what they reach is looked up when they arrive, since
// the owner may change the callback message meanwhile, or remove the icon.
std::unique_ptr<StatusNotifierItem> TrayIcons::MakeItem(const Key& key) {
  // Answers with nothing while Create is still running too, since Add makes the entry only
  // afterwards.
  auto icon = [this, key]() -> std::optional<HostMenuBridge::Icon> {
    const auto it = icons_.find(key);
    if (it == icons_.end() || !it->second.item) return std::nullopt;
    return HostMenuBridge::Icon{key.first, key.second, it->second.callbackMessage, &it->second.item->Menu()};
  };
  StatusNotifierItem::Handlers handlers;
  handlers.click = [this, key](LPARAM mouse) { Call(key, mouse); };
  handlers.menu.show = [icon] {
    if (const auto found = icon()) HostMenuBridge::Instance().Show(*found);
  };
  handlers.menu.click = [icon](UINT_PTR command) {
    if (const auto found = icon()) HostMenuBridge::Instance().Click(*found, command);
  };
  handlers.menu.close = [icon] {
    if (const auto found = icon()) HostMenuBridge::Instance().Close(*found);
  };
  return StatusNotifierItem::Create(std::move(handlers));
}

bool TrayIcons::Add(const NOTIFYICONDATAW& data) {
  const Key key{data.hWnd, data.uID};
  // Checked before MakeItem, so a duplicate does not register a second item with the host.
  if (icons_.count(key)) {
    Diagnose("Shell_NotifyIconW(NIM_ADD)", "icon already added for this window and id");
    return false;
  }
  // A null item is no failure yet: the XEmbed tray is tried next.
  if (auto item = MakeItem(key)) {
    Entry& entry = icons_[key];
    entry.item = std::move(item);
    entry.item->SetIcon(PlaceholderIcon());
    Update(entry, data);
    return true;
  }
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    Diagnose("Shell_NotifyIconW(NIM_ADD)", "no notification area is running");
    return false;
  }
  Entry& entry = icons_[key];
  entry.icon = std::make_unique<QSystemTrayIcon>();
  entry.icon->setIcon(PlaceholderIcon());
  Update(entry, data);
  Connect(key, entry);
  // Shown last, so the icon appears with its own image and tip, and its first click has a
  // receiver.
  entry.icon->show();
  return true;
}

bool TrayIcons::Modify(const NOTIFYICONDATAW& data) {
  const auto it = icons_.find(Key{data.hWnd, data.uID});
  if (it == icons_.end()) {
    Diagnose("Shell_NotifyIconW(NIM_MODIFY)", "no such icon");
    return false;
  }
  Update(it->second, data);
  return true;
}

// A menu the host shows for the icon closes with it.
void TrayIcons::Erase(std::map<Key, Entry>::iterator it) {
  // Must precede the erase, which destroys the item and with it the menu whose address the bridge
  // was given.
  if (it->second.item) HostMenuBridge::Instance().Forget(&it->second.item->Menu());
  icons_.erase(it);
}

bool TrayIcons::Remove(const NOTIFYICONDATAW& data) {
  const auto it = icons_.find(Key{data.hWnd, data.uID});
  if (it == icons_.end()) {
    Diagnose("Shell_NotifyIconW(NIM_DELETE)", "no such icon");
    return false;
  }
  Erase(it);
  return true;
}

void TrayIcons::RemoveAll(HWND hwnd) {
  for (auto it = icons_.begin(); it != icons_.end();) {
    // Taken before Erase, which invalidates `it` but leaves the map's other iterators valid.
    const auto next = std::next(it);
    if (it->first.first == hwnd) Erase(it);
    it = next;
  }
}

// An icon on a StatusNotifierItem host has no `icon` member set, so it gives the same empty
// rectangle as an unknown key.
QRect TrayIcons::Geometry(HWND hwnd, UINT id) const {
  const auto it = icons_.find(Key{hwnd, id});
  return it == icons_.end() || !it->second.icon ? QRect() : it->second.icon->geometry();
}

}  // namespace win32
