// One notification-area icon as a StatusNotifierItem, the D-Bus notification area of KDE and of
// GNOME's AppIndicator extension, with its menu (DBusMenu) exported beside it. GUI thread: calls are
// answered on the thread the object lives on. The object owns its own bus connection, and with it
// its bus name, and its menu; the notification-area code that made it owns the object.
#pragma once

#include "DBusMenu.h"
#include "DBusTypes.h"

#include <windows.h>

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QIcon>
#include <functional>
#include <memory>

class QDBusServiceWatcher;

namespace win32 {

class StatusNotifierItem : public QDBusVirtualObject {
 public:
  struct Handlers {
    // The mouse message Windows would send for what the host asked (Activate: WM_LBUTTONUP,
    // SecondaryActivate: WM_MBUTTONUP, ContextMenu: WM_RBUTTONUP).
    std::function<void(LPARAM mouse)> click;
    DBusMenu::Requests menu;
  };

  // An item registered with the host of the session bus that DBUS_SESSION_BUS_ADDRESS names; null
  // when there is no such bus or no host on it.
  static std::unique_ptr<StatusNotifierItem> Create(Handlers handlers);
  ~StatusNotifierItem() override;
  StatusNotifierItem(const StatusNotifierItem&) = delete;
  StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

  void SetIcon(const QIcon& icon);
  void SetToolTip(const QString& tip);
  DBusMenu& Menu() { return *menu_; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
  QString introspect(const QString& path) const override;

 private:
  StatusNotifierItem(const QDBusConnection& bus, const QString& service, Handlers handlers);
  static bool HostRegistered(QDBusConnection& bus);
  void Register();
  void Dispatch(const QDBusMessage& message);
  QVariantMap Properties() const;
  void Announce(const char* signal);

  QDBusConnection bus_;
  QString service_;
  Handlers handlers_;
  std::unique_ptr<DBusMenu> menu_;
  std::unique_ptr<QDBusServiceWatcher> watcher_;
  DBusImages images_;
  QString tip_;
};

}  // namespace win32
