// A StatusNotifierItem host for tests, on the session bus that DBUS_SESSION_BUS_ADDRESS names:
//
//   status_notifier_host <program icon PNG> <report file>
//
// See StatusNotifierWatcher.h and MenuReader.h for the report, HostControl.h for what a test may ask
// of it. Runs until terminated.
#include <QCoreApplication>
#include <QImage>

#include <cstdio>

#include "HostControl.h"
#include "MenuReader.h"
#include "StatusNotifierWatcher.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: status_notifier_host <program icon PNG> <report file>\n");
    return 2;
  }
  const QImage icon(QString::fromLocal8Bit(argv[1]));
  if (icon.isNull()) {
    std::fprintf(stderr, "status_notifier_host: cannot read the icon %s\n", argv[1]);
    return 2;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  StatusNotifierWatcher watcher(bus, icon, QString::fromLocal8Bit(argv[2]));
  MenuReader menus(bus, [&watcher](const QStringList& fields) { watcher.Report(fields); });
  watcher.ReadMenusWith(&menus);
  HostControl control(menus);
  if (!bus.registerObject(QStringLiteral("/TestHost"), &control, QDBusConnection::ExportAllSlots)) {
    std::fprintf(stderr, "status_notifier_host: cannot export /TestHost\n");
    return 1;
  }
  if (!watcher.Start()) return 1;
  return application.exec();
}
