// What a StatusNotifierItem host does with an item's com.canonical.dbusmenu menu, reduced to what a
// test needs: it reads the menu whenever the item announces a change, and, when told (HostControl),
// shows it the way hosts do (AboutToShow, then the "opened" event, then a fresh read), clicks an item
// by its label or closes the menu. Every step is asynchronous, so the item's process is never waited
// on. Lives on the thread of the QCoreApplication that runs it; the caller owns it.
//
// Report lines (tab-separated):
//   menu <service> <path> revision=<n> <id>|<label>|<flags> ...   flags: s separator, c checked, g greyed
//   shown <service> <path> needUpdate=<true|false>
//   clicked <service> <path> <label>
//   error <service> <path> <what>
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class MenuReader : public QObject {
  Q_OBJECT

 public:
  using Reporter = std::function<void(const QStringList& fields)>;

  MenuReader(const QDBusConnection& bus, Reporter report);

  // Starts following the menu at `menuPath` of the item `service` + `itemPath`.
  void Follow(const QString& service, const QString& itemPath, const QString& menuPath);
  void Forget(const QString& service);

  void Show(const QString& service, const QString& itemPath);
  void Click(const QString& service, const QString& itemPath, const QString& label);
  void Close(const QString& service, const QString& itemPath);

 private Q_SLOTS:
  void MenuChanged();

 private:
  struct Menu {
    QString service, itemPath, menuPath;
    QMap<QString, int> idsByLabel;
  };

  Menu* Find(const QString& service, const QString& itemPath);
  void Read(const QString& key);
  void SendEvent(Menu& menu, int id, const QString& eventId, std::function<void()> done);
  void Call(const QDBusMessage& call, const QString& key, std::function<void(const QDBusMessage&)> done);

  QDBusConnection bus_;
  Reporter report_;
  QMap<QString, Menu> menus_;  // by service + item path
};
