// Notification-area icons behind Shell_NotifyIconW; GUI thread only. An icon lives on the session's
// StatusNotifierItem host when there is one, else in the XEmbed tray; the registry owns the icons
// until NIM_DELETE or the window's destruction.
#pragma once

#include <shellapi.h>

#include <QRect>
#include <map>
#include <memory>
#include <utility>

class QSystemTrayIcon;

namespace win32 {

class StatusNotifierItem;

class TrayIcons {
 public:
  static TrayIcons& Instance();
  bool Add(const NOTIFYICONDATAW& data);
  bool Modify(const NOTIFYICONDATAW& data);
  bool Remove(const NOTIFYICONDATAW& data);
  void RemoveAll(HWND hwnd);
  // Where an XEmbed icon sits on screen (empty when not docked there); tests click it.
  QRect Geometry(HWND hwnd, UINT id) const;

 private:
  using Key = std::pair<HWND, UINT>;
  struct Entry {
    std::unique_ptr<QSystemTrayIcon> icon;
    std::unique_ptr<StatusNotifierItem> item;
    UINT callbackMessage = 0;
  };

  void Update(Entry& entry, const NOTIFYICONDATAW& data);
  void Connect(const Key& key, Entry& entry);
  std::unique_ptr<StatusNotifierItem> MakeItem(const Key& key);
  void Call(const Key& key, LPARAM mouse) const;
  void Erase(std::map<Key, Entry>::iterator it);

  std::map<Key, Entry> icons_;
};

}  // namespace win32
