// The notification area of a desktop that speaks StatusNotifierItem over D-Bus (KDE, GNOME's
// AppIndicator extension), reduced to what a test needs: it answers as org.kde.StatusNotifierWatcher
// with a host registered, and writes one report line per event to a file, an item's properties
// read afresh at its registration and whenever it announces a change. Lives on the thread of the
// QCoreApplication that runs it; the caller owns it.
//
// Report lines (tab-separated), beside those of the item's menu (MenuReader.h):
//   ready
//   registered <service> <path>
//   item <service> <path> title=<Title> tooltip=<ToolTip title> icon=<program|other:WxH,...|none> menu=<Menu>
//   unregistered <service> <path>
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QStringList>

class MenuReader;
class QDBusServiceWatcher;

class StatusNotifierWatcher : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
  Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)

 public:
  // `programIcon` is the image an item's icon is compared with; `reportPath` receives the report.
  StatusNotifierWatcher(const QDBusConnection& bus, const QImage& programIcon, const QString& reportPath);

  // Reads the menus of the items from now on; the watcher borrows the reader.
  void ReadMenusWith(MenuReader* reader) { menus_ = reader; }
  void Report(const QStringList& fields);

  // Registers the watcher's object and name on the bus; false (and a report line) when it cannot.
  bool Start();

  QStringList RegisteredStatusNotifierItems() const { return items_; }
  bool IsStatusNotifierHostRegistered() const { return true; }
  int ProtocolVersion() const { return 0; }

 public Q_SLOTS:
  // An item names its bus name, or (as some toolkits do) only its object path on the caller's name.
  void RegisterStatusNotifierItem(const QString& serviceOrPath);
  void RegisterStatusNotifierHost(const QString& service);

 Q_SIGNALS:
  void StatusNotifierItemRegistered(const QString& item);
  void StatusNotifierItemUnregistered(const QString& item);
  void StatusNotifierHostRegistered();

 private Q_SLOTS:
  void ItemChanged();

 private:
  void Describe(const QString& service, const QString& path);
  void Described(const QString& service, const QString& path, const QDBusMessage& reply);
  void Forget(const QString& service);
  QString IconVerdict(const QVariant& pixmaps) const;

  QDBusConnection bus_;
  QImage programIcon_;
  QFile report_;
  QStringList items_;  // "service/path", as hosts list them
  QDBusServiceWatcher* owners_;
  MenuReader* menus_ = nullptr;
  QStringList followed_;  // items whose menu the reader follows
};
