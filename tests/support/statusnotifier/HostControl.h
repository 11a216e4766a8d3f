// The test's handle on its StatusNotifierItem host: D-Bus methods on the host's own bus name, at
// /TestHost, that make the host act on an item's menu as a player's clicks on the host would. Each
// returns at once and the host reports what followed (see MenuReader.h). Lives on the thread of the
// QCoreApplication that runs it; the caller owns it and the reader it borrows.
#pragma once

#include <QObject>
#include <QString>

class MenuReader;

class HostControl : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.tessvane.TestHost")

 public:
  explicit HostControl(MenuReader& reader) : reader_(reader) {}

 public Q_SLOTS:
  void ShowMenu(const QString& service, const QString& itemPath);
  void ClickMenuItem(const QString& service, const QString& itemPath, const QString& label);
  void CloseMenu(const QString& service, const QString& itemPath);

 private:
  MenuReader& reader_;
};
