// The D-Bus structures of the StatusNotifierItem and com.canonical.dbusmenu interfaces, with their
// marshalling; plain values, usable on any thread once RegisterDBusTypes has run (GUI thread, before
// the first message that carries one).
#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace win32 {

// One image of an icon: (iiay), ARGB32 pixels in network byte order.
struct DBusImage {
  int width = 0;
  int height = 0;
  QByteArray pixels;
};
using DBusImages = QList<DBusImage>;

// (sa(iiay)ss): icon name, icon images, title, text.
struct DBusToolTip {
  QString iconName;
  DBusImages images;
  QString title;
  QString text;
};

// A menu item with the items below it: (ia{sv}av), the children each in a variant.
struct DBusMenuLayout {
  int id = 0;
  QVariantMap properties;
  QList<DBusMenuLayout> children;
};

// (ia{sv}): an item's properties.
struct DBusMenuProperties {
  int id = 0;
  QVariantMap properties;
};
using DBusMenuPropertiesList = QList<DBusMenuProperties>;

// (ias): the names of properties an item no longer has.
struct DBusMenuRemovedProperties {
  int id = 0;
  QStringList names;
};
using DBusMenuRemovedPropertiesList = QList<DBusMenuRemovedProperties>;

// (isvu): one event of EventGroup.
struct DBusMenuEvent {
  int id = 0;
  QString eventId;
  QDBusVariant data;
  uint timestamp = 0;
};
using DBusMenuEvents = QList<DBusMenuEvent>;

void RegisterDBusTypes();

QDBusArgument& operator<<(QDBusArgument& out, const DBusImage& image);
const QDBusArgument& operator>>(const QDBusArgument& in, DBusImage& image);
QDBusArgument& operator<<(QDBusArgument& out, const DBusToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& in, DBusToolTip& tip);
QDBusArgument& operator<<(QDBusArgument& out, const DBusMenuLayout& layout);
const QDBusArgument& operator>>(const QDBusArgument& in, DBusMenuLayout& layout);
QDBusArgument& operator<<(QDBusArgument& out, const DBusMenuProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& in, DBusMenuProperties& item);
QDBusArgument& operator<<(QDBusArgument& out, const DBusMenuRemovedProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& in, DBusMenuRemovedProperties& item);
QDBusArgument& operator<<(QDBusArgument& out, const DBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& in, DBusMenuEvent& event);

}  // namespace win32

Q_DECLARE_METATYPE(win32::DBusImage)
Q_DECLARE_METATYPE(win32::DBusToolTip)
Q_DECLARE_METATYPE(win32::DBusMenuLayout)
Q_DECLARE_METATYPE(win32::DBusMenuProperties)
Q_DECLARE_METATYPE(win32::DBusMenuRemovedProperties)
Q_DECLARE_METATYPE(win32::DBusMenuEvent)
