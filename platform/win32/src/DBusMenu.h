// One notification-area icon's menu exported as com.canonical.dbusmenu, the menu interface
// StatusNotifierItem hosts read and show themselves. GUI thread: calls are answered on the thread the
// object lives on; the owning StatusNotifierItem owns it and the bus connection it is registered on.
//
// The menu holds the items the owner last showed (Publish) and tells the host what changed. What the
// host does with it comes back as requests: showing (AboutToShow or the "opened" event of the root),
// a click on an item, closing; the owner answers a show by publishing, then AnswerShow.
#pragma once

#include "DBusTypes.h"
#include "MenuRegistry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace win32 {

class DBusMenu : public QDBusVirtualObject {
 public:
  struct Requests {
    std::function<void()> show;
    std::function<void(UINT_PTR command)> click;
    std::function<void()> close;
  };

  static const char* const kPath;

  DBusMenu(const QDBusConnection& bus, Requests requests);

  // Makes `items` the menu; the host hears of a new layout or of the items' changed properties.
  // True when anything changed.
  bool Publish(const MenuItems& items);
  // Answers every AboutToShow the host is waiting on: whether it should read the menu again.
  void AnswerShow(bool updated);

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
  QString introspect(const QString& path) const override;

 private:
  using Handler = void (DBusMenu::*)(const QDBusMessage& message);
  struct PendingShow {
    QDBusMessage call;
    bool group;
  };

  void Dispatch(const QDBusMessage& message);
  void GetLayout(const QDBusMessage& message);
  void GetGroupProperties(const QDBusMessage& message);
  void GetProperty(const QDBusMessage& message);
  void Event(const QDBusMessage& message);
  void EventGroup(const QDBusMessage& message);
  void AboutToShow(const QDBusMessage& message);
  void AboutToShowGroup(const QDBusMessage& message);
  void GetMenuProperty(const QDBusMessage& message);
  void GetAllMenuProperties(const QDBusMessage& message);

  static const QVariantMap& MenuProperties();
  void OnEvent(int id, const QString& eventId);
  static void Request(std::function<void()> request);
  bool Exists(int id) const { return id >= 0 && id <= static_cast<int>(items_.size()); }
  // The item behind a dbusmenu id: ids are positions counted from 1, the root is 0.
  const MenuItem* ItemOf(int id) const;
  QVariantMap PropertiesOf(int id, const QStringList& names = {}) const;
  DBusMenuLayout LayoutOf(int id, int depth, const QStringList& names) const;
  void AnnounceProperties(const MenuItems& before);
  void Send(const QDBusMessage& message);
  void ReplyError(const QDBusMessage& call, const QString& what);

  QDBusConnection bus_;
  Requests requests_;
  MenuItems items_;
  uint revision_ = 1;
  std::vector<PendingShow> pendingShows_;
};

}  // namespace win32
