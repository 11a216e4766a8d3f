/*
 * Turns the tray icon and menu structures into D-Bus arguments and back. Each type has a pair of
 * stream operators that open a structure, pass the fields in wire order and close it; the two of a
 * pair must keep the same order, which is also the type's D-Bus signature. RegisterDBusTypes makes
 * the operators known to Qt, so that the types can travel inside a QVariant.
 */
#include "DBusTypes.h"

#include <QDBusMetaType>

namespace win32 {

// The work sits in the initializer of a function-local static, so it runs once however often this
// is called, and a concurrent caller waits for it to finish.
void RegisterDBusTypes() {
  static const bool registered = [] {
    qDBusRegisterMetaType<DBusImage>();
    qDBusRegisterMetaType<DBusImages>();
    qDBusRegisterMetaType<DBusToolTip>();
    qDBusRegisterMetaType<DBusMenuLayout>();
    qDBusRegisterMetaType<DBusMenuProperties>();
    qDBusRegisterMetaType<DBusMenuPropertiesList>();
    qDBusRegisterMetaType<DBusMenuRemovedProperties>();
    qDBusRegisterMetaType<DBusMenuRemovedPropertiesList>();
    qDBusRegisterMetaType<DBusMenuEvent>();
    qDBusRegisterMetaType<DBusMenuEvents>();
    return true;
  }();
  (void)registered;
}

QDBusArgument& operator<<(QDBusArgument& out, const DBusImage& image) {
  out.beginStructure();
  out << image.width << image.height << image.pixels;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, DBusImage& image) {
  in.beginStructure();
  in >> image.width >> image.height >> image.pixels;
  in.endStructure();
  return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const DBusToolTip& tip) {
  out.beginStructure();
  out << tip.iconName << tip.images << tip.title << tip.text;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, DBusToolTip& tip) {
  in.beginStructure();
  in >> tip.iconName >> tip.images >> tip.title >> tip.text;
  in.endStructure();
  return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const DBusMenuLayout& layout) {
  out.beginStructure();
  out << layout.id << layout.properties;
  // The element type is named outright, so an array without children still has the signature "av".
  // Wrapping each child in a variant is what allows nesting, as a D-Bus signature cannot contain
  // itself.
  out.beginArray(QMetaType::fromType<QDBusVariant>());
  for (const DBusMenuLayout& child : layout.children) out << QDBusVariant(QVariant::fromValue(child));
  out.endArray();
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, DBusMenuLayout& layout) {
  in.beginStructure();
  in >> layout.id >> layout.properties;
  // Children are appended below, so any already in `layout` must go first.
  layout.children.clear();
  in.beginArray();
  while (!in.atEnd()) {
    QDBusVariant child;
    in >> child;
    // The variant holds a still packed structure; the cast unpacks it through this same operator,
    // one level down for each call.
    layout.children.append(qdbus_cast<DBusMenuLayout>(child.variant()));
  }
  in.endArray();
  in.endStructure();
  return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const DBusMenuProperties& item) {
  out.beginStructure();
  out << item.id << item.properties;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, DBusMenuProperties& item) {
  in.beginStructure();
  in >> item.id >> item.properties;
  in.endStructure();
  return in;
}

// Only names are sent, as a removed property has no value left to carry.
QDBusArgument& operator<<(QDBusArgument& out, const DBusMenuRemovedProperties& item) {
  out.beginStructure();
  out << item.id << item.names;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, DBusMenuRemovedProperties& item) {
  in.beginStructure();
  in >> item.id >> item.names;
  in.endStructure();
  return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const DBusMenuEvent& event) {
  out.beginStructure();
  out << event.id << event.eventId << event.data << event.timestamp;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, DBusMenuEvent& event) {
  in.beginStructure();
  in >> event.id >> event.eventId >> event.data >> event.timestamp;
  in.endStructure();
  return in;
}

}  // namespace win32
