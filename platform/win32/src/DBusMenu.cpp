/*
 * Serves a flat, one-level menu over D-Bus. Calls come in through handleMessage, are queued to the
 * object's own event loop, and Dispatch picks the handler by interface and method name; the
 * handlers read items_ or pass a request on to the owner. In the other direction Publish replaces
 * items_, compares old with new, and signals either a new layout or just the changed properties. A
 * call asking to show the root is not answered by its handler: it waits in pendingShows_ until the
 * owner calls AnswerShow.
 */
#include "DBusMenu.h"

#include "Diagnostics.h"

#include <QMetaObject>

namespace win32 {

// Signals are sent from this path, so the object has to be registered on bus_ under the same one
// for a host to connect them with the menu.
const char* const DBusMenu::kPath = "/MenuBar";

namespace {

const QString kInterface = QStringLiteral("com.canonical.dbusmenu");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// A Win32 menu text marks its mnemonic with '&' ("&&" is a plain '&') and puts an accelerator's name
// after a tab; a dbusmenu label marks it with '_' and has no room for the accelerator.
QString LabelOf(const std::wstring& text) {
  const QString raw = QString::fromWCharArray(text.c_str()).section(QLatin1Char('\t'), 0, 0);
  QString label;
  // "&Save_as\tCtrl+S" has lost its tab part by now; the loop turns the remaining "&Save_as" into
  // "_Save__as".
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const QChar c = raw[i];
    // A literal underscore is doubled, or the host would take it for a mnemonic mark.
    if (c == QLatin1Char('_')) {
      label += QStringLiteral("__");
    } else if (c == QLatin1Char('&') && i + 1 < raw.size() && raw[i + 1] == QLatin1Char('&')) {
      label += QLatin1Char('&');
      // Steps over the second '&' of the pair, which would otherwise be read again as a mnemonic
      // mark.
      ++i;
    } else {
      label += c == QLatin1Char('&') ? QLatin1Char('_') : c;
    }
  }
  return label;
}

// Lists only what departs from the dbusmenu defaults: an enabled item has no "enabled" entry and
// an unchecked one no toggle entries. AnnounceProperties depends on this, as an item going back to
// a default then shows up as a lost key. A separator has its type and nothing else, whatever its
// text.
QVariantMap ItemProperties(const MenuItem& item) {
  if (item.IsSeparator()) return {{QStringLiteral("type"), QStringLiteral("separator")}};
  QVariantMap properties{{QStringLiteral("label"), LabelOf(item.text)}};
  if (!item.IsEnabled()) properties.insert(QStringLiteral("enabled"), false);
  if (item.IsChecked()) {
    properties.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
    properties.insert(QStringLiteral("toggle-state"), 1);
  }
  return properties;
}

// An empty name list asks for everything; names the item does not have are left out without an
// error.
QVariantMap Filtered(const QVariantMap& all, const QStringList& names) {
  if (names.isEmpty()) return all;
  QVariantMap kept;
  for (const QString& name : names) {
    if (all.contains(name)) kept.insert(name, all.value(name));
  }
  return kept;
}

// Layout here means the number of items and which of them are separators. Text, enabled state,
// check marks and command ids may differ, since ids on the bus are positions and stay valid across
// such changes.
bool SameLayout(const MenuItems& a, const MenuItems& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].IsSeparator() != b[i].IsSeparator()) return false;
  }
  return true;
}

QList<int> IntList(const QVariant& value) { return qdbus_cast<QList<int>>(value); }

}  // namespace

DBusMenu::DBusMenu(const QDBusConnection& bus, Requests requests) : bus_(bus), requests_(std::move(requests)) {
  RegisterDBusTypes();
}

// With three items, id 3 gives items_[2]; 0 and 4 give null. The pointer is good only until the
// next Publish replaces items_.
const MenuItem* DBusMenu::ItemOf(int id) const {
  return id >= 1 && id <= static_cast<int>(items_.size()) ? &items_[id - 1] : nullptr;
}

// Whatever ItemOf does not find is described as the root, so an id from the bus must also pass
// Exists before the result is used.
QVariantMap DBusMenu::PropertiesOf(int id, const QStringList& names) const {
  const MenuItem* item = ItemOf(id);
  const QVariantMap all =
      item ? ItemProperties(*item) : QVariantMap{{QStringLiteral("children-display"), QStringLiteral("submenu")}};
  return Filtered(all, names);
}

// Depth counts the levels below `id`: 0 gives the item alone, 1 the root with its items. A
// negative depth, dbusmenu's "no limit", never equals 0 on the way down, but the recursion still
// ends after one level because an item other than the root returns at once.
DBusMenuLayout DBusMenu::LayoutOf(int id, int depth, const QStringList& names) const {
  DBusMenuLayout layout{id, PropertiesOf(id, names), {}};
  if (id != 0 || depth == 0) return layout;
  for (int child = 1; child <= static_cast<int>(items_.size()); ++child) {
    layout.children.append(LayoutOf(child, depth - 1, names));
  }
  return layout;
}

bool DBusMenu::Publish(const MenuItems& items) {
  if (items == items_) return false;
  // The new items are in place before any signal leaves, so a host that reads the menu in response
  // gets the new state.
  const MenuItems before = std::exchange(items_, items);
  // A change of command ids alone also takes this branch: no signal goes out, as the host never
  // sees them, but later clicks report the new ones and the result is still true.
  if (SameLayout(before, items_)) {
    AnnounceProperties(before);
    return true;
  }
  // Raised before it is sent, so LayoutUpdated carries the same number that GetLayout returns with
  // the new layout. The first layout change announces 2; the 0 after it names the root as the
  // parent whose children changed.
  ++revision_;
  QDBusMessage signal =
      QDBusMessage::createSignal(QString::fromLatin1(kPath), kInterface, QStringLiteral("LayoutUpdated"));
  signal << revision_ << 0;
  Send(signal);
  return true;
}

// Only properties that changed travel, and those an item lost are named apart (a check mark taken
// off removes the toggle properties).
void DBusMenu::AnnounceProperties(const MenuItems& before) {
  DBusMenuPropertiesList updated;
  DBusMenuRemovedPropertiesList removed;
  // Indexing `before` with positions of items_ relies on SameLayout having found both lists
  // equally long.
  for (size_t i = 0; i < items_.size(); ++i) {
    const int id = static_cast<int>(i) + 1;
    const QVariantMap was = ItemProperties(before[i]);
    const QVariantMap now = ItemProperties(items_[i]);
    QVariantMap changed;
    for (auto it = now.begin(); it != now.end(); ++it) {
      // A key the item did not have gives an invalid QVariant here, which differs from the new
      // value. Checking an item thus sends "toggle-type" and "toggle-state" but not its unchanged
      // label.
      if (was.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
    }
    QStringList gone;
    for (auto it = was.begin(); it != was.end(); ++it) {
      if (!now.contains(it.key())) gone << it.key();
    }
    if (!changed.isEmpty()) updated.append({id, changed});
    if (!gone.isEmpty()) removed.append({id, gone});
  }
  if (updated.isEmpty() && removed.isEmpty()) return;
  QDBusMessage signal =
      QDBusMessage::createSignal(QString::fromLatin1(kPath), kInterface, QStringLiteral("ItemsPropertiesUpdated"));
  signal << QVariant::fromValue(updated) << QVariant::fromValue(removed);
  Send(signal);
}

// Replies to the calls held back by AboutToShow and AboutToShowGroup. With none waiting, as after
// a show request raised by an "opened" event, it does nothing.
void DBusMenu::AnswerShow(bool updated) {
  // The list is emptied first, so each held call is answered once.
  for (const PendingShow& pending : std::exchange(pendingShows_, {})) {
    QDBusMessage reply = pending.call.createReply();
    if (pending.group) {
      // The group form returns the ids to read again, here the root or none, followed by the list
      // of unknown ids; the single form returns one boolean.
      reply << QVariant::fromValue(updated ? QList<int>{0} : QList<int>{}) << QVariant::fromValue(QList<int>{});
    } else {
      reply << updated;
    }
    Send(reply);
  }
}

// Every call is answered from the object's own thread and outside the bus's delivery of it, so a
// request may run the owner's menu code, and its modal loop, in peace.
bool DBusMenu::handleMessage(const QDBusMessage& message, const QDBusConnection&) {
  // Returning false leaves the message unhandled; true takes over the duty to reply, which the
  // handlers then meet.
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  // With `this` as the context, Qt drops the queued call if the menu is destroyed before it runs.
  // The message is captured by value because the reference does not outlive this function.
  QMetaObject::invokeMethod(
      this, [this, message] { Dispatch(message); }, Qt::QueuedConnection);
  return true;
}

void DBusMenu::Dispatch(const QDBusMessage& message) {
  static const std::map<std::pair<QString, QString>, Handler> table = {
      {{kInterface, QStringLiteral("GetLayout")}, &DBusMenu::GetLayout},
      {{kInterface, QStringLiteral("GetGroupProperties")}, &DBusMenu::GetGroupProperties},
      {{kInterface, QStringLiteral("GetProperty")}, &DBusMenu::GetProperty},
      {{kInterface, QStringLiteral("Event")}, &DBusMenu::Event},
      {{kInterface, QStringLiteral("EventGroup")}, &DBusMenu::EventGroup},
      {{kInterface, QStringLiteral("AboutToShow")}, &DBusMenu::AboutToShow},
      {{kInterface, QStringLiteral("AboutToShowGroup")}, &DBusMenu::AboutToShowGroup},
      {{kProperties, QStringLiteral("Get")}, &DBusMenu::GetMenuProperty},
      {{kProperties, QStringLiteral("GetAll")}, &DBusMenu::GetAllMenuProperties},
  };
  // Both parts must match, so a method name sent under another interface ends in the error reply.
  const auto it = table.find({message.interface(), message.member()});
  if (it == table.end()) {
    ReplyError(message, QStringLiteral("no method %1.%2").arg(message.interface(), message.member()));
    return;
  }
  (this->*(it->second))(message);
}

// Arguments are the parent id, the depth and the property names wanted. The revision goes out
// ahead of the layout, so the host can tell which LayoutUpdated it has caught up with.
void DBusMenu::GetLayout(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  if (args.size() != 3 || !Exists(args[0].toInt())) return ReplyError(message, QStringLiteral("no such item"));
  QDBusMessage reply = message.createReply();
  reply << revision_ << QVariant::fromValue(LayoutOf(args[0].toInt(), args[1].toInt(), args[2].toStringList()));
  Send(reply);
}

void DBusMenu::GetGroupProperties(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  if (args.size() != 2) return ReplyError(message, QStringLiteral("expected ids and property names"));
  DBusMenuPropertiesList items;
  for (int id : IntList(args[0])) {
    // Ids outside the menu are skipped rather than failing the whole call; without the check they
    // would come back with the root's properties.
    if (Exists(id)) items.append({id, PropertiesOf(id, args[1].toStringList())});
  }
  QDBusMessage reply = message.createReply();
  reply << QVariant::fromValue(items);
  Send(reply);
}

void DBusMenu::GetProperty(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  const QVariantMap properties = args.size() == 2 ? PropertiesOf(args[0].toInt()) : QVariantMap();
  // An unknown id has already been given the root's properties above, so Exists is what rejects
  // it.
  if (args.size() != 2 || !Exists(args[0].toInt()) || !properties.contains(args[1].toString())) {
    return ReplyError(message, QStringLiteral("no such item or property"));
  }
  QDBusMessage reply = message.createReply();
  reply << QVariant::fromValue(QDBusVariant(properties.value(args[1].toString())));
  Send(reply);
}

void DBusMenu::Event(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  if (args.size() != 4 || !Exists(args[0].toInt())) return ReplyError(message, QStringLiteral("no such item"));
  // The reply goes out before the event is acted on: a click may run a modal loop in the owner,
  // and the host would wait for all of it.
  Send(message.createReply());
  OnEvent(args[0].toInt(), args[1].toString());
}

void DBusMenu::EventGroup(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  if (args.size() != 1) return ReplyError(message, QStringLiteral("expected a list of events"));
  const DBusMenuEvents events = qdbus_cast<DBusMenuEvents>(args[0]);
  // Unknown ids are collected and reported up front, while the events with known ids are still
  // carried out, in the order given.
  QList<int> unknown;
  for (const DBusMenuEvent& event : events) {
    if (!Exists(event.id)) unknown << event.id;
  }
  QDBusMessage reply = message.createReply();
  reply << QVariant::fromValue(unknown);
  Send(reply);
  for (const DBusMenuEvent& event : events) {
    if (Exists(event.id)) OnEvent(event.id, event.eventId);
  }
}

// There are no submenus: only the root is ever shown.
void DBusMenu::AboutToShow(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  if (args.size() != 1 || !Exists(args[0].toInt())) return ReplyError(message, QStringLiteral("no such item"));
  if (args[0].toInt() != 0) {
    QDBusMessage reply = message.createReply();
    reply << false;
    return Send(reply);
  }
  // Queued before the request, since the owner may publish and call AnswerShow from within it.
  pendingShows_.push_back({message, false});
  Request(requests_.show);
}

void DBusMenu::AboutToShowGroup(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  if (args.size() != 1) return ReplyError(message, QStringLiteral("expected a list of ids"));
  const QList<int> ids = IntList(args[0]);
  // Without the root in the list nothing can need an update, so the answer is immediate: no ids to
  // read again, plus the unknown ones.
  if (!ids.contains(0)) {
    QList<int> unknown;
    for (int id : ids) {
      if (!Exists(id)) unknown << id;
    }
    QDBusMessage reply = message.createReply();
    reply << QVariant::fromValue(QList<int>{}) << QVariant::fromValue(unknown);
    return Send(reply);
  }
  pendingShows_.push_back({message, true});
  Request(requests_.show);
}

void DBusMenu::OnEvent(int id, const QString& eventId) {
  if (eventId == QLatin1String("clicked")) {
    const MenuItem* item = ItemOf(id);
    // A click on the root, a separator or a disabled item is dropped here, whatever the host let
    // the user do.
    if (!item || item->IsSeparator() || !item->IsEnabled()) return;
    // The command is copied out now because `item` points into items_, which the owner may replace
    // while handling the click.
    const UINT_PTR command = item->id;
    return Request(std::function<void()>([click = requests_.click, command] { click(command); }));
  }
  if (id != 0) return;
  if (eventId == QLatin1String("opened")) Request(requests_.show);
  if (eventId == QLatin1String("closed")) Request(requests_.close);
}

// The owner may remove its icon, and with it this menu, while it handles the request: the request
// runs from a copy, and nothing of the menu is touched after it.
void DBusMenu::Request(std::function<void()> request) { request(); }

const QVariantMap& DBusMenu::MenuProperties() {
  // Version is unsigned to match the "u" declared in introspect; a plain 3 would travel as a
  // signed integer.
  static const QVariantMap properties = {
      {QStringLiteral("Version"), QVariant::fromValue(3u)},
      {QStringLiteral("TextDirection"), QStringLiteral("ltr")},
      {QStringLiteral("Status"), QStringLiteral("normal")},
      {QStringLiteral("IconThemePath"), QStringList()},
  };
  return properties;
}

void DBusMenu::GetMenuProperty(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  if (args.size() != 2 || !MenuProperties().contains(args[1].toString())) {
    return ReplyError(message, QStringLiteral("no such property"));
  }
  QDBusMessage reply = message.createReply();
  reply << QVariant::fromValue(QDBusVariant(MenuProperties().value(args[1].toString())));
  Send(reply);
}

void DBusMenu::GetAllMenuProperties(const QDBusMessage& message) {
  QDBusMessage reply = message.createReply();
  reply << MenuProperties();
  Send(reply);
}

// A failed send is only reported; callers carry on as if it had gone out.
void DBusMenu::Send(const QDBusMessage& message) {
  if (!bus_.send(message)) Diagnose("dbusmenu", "cannot send " + message.member().toStdString());
}

void DBusMenu::ReplyError(const QDBusMessage& call, const QString& what) {
  Send(call.createErrorReply(QDBusError::InvalidArgs, what));
}

// Written by hand, so a change to Dispatch's table, to MenuProperties or to a structure in
// DBusTypes has to be repeated here, signatures included.
QString DBusMenu::introspect(const QString&) const {
  return QStringLiteral(
      "<interface name=\"com.canonical.dbusmenu\">"
      "<property name=\"Version\" type=\"u\" access=\"read\"/>"
      "<property name=\"TextDirection\" type=\"s\" access=\"read\"/>"
      "<property name=\"Status\" type=\"s\" access=\"read\"/>"
      "<property name=\"IconThemePath\" type=\"as\" access=\"read\"/>"
      "<method name=\"GetLayout\"><arg type=\"i\" name=\"parentId\" direction=\"in\"/>"
      "<arg type=\"i\" name=\"recursionDepth\" direction=\"in\"/>"
      "<arg type=\"as\" name=\"propertyNames\" direction=\"in\"/>"
      "<arg type=\"u\" name=\"revision\" direction=\"out\"/>"
      "<arg type=\"(ia{sv}av)\" name=\"layout\" direction=\"out\"/></method>"
      "<method name=\"GetGroupProperties\"><arg type=\"ai\" name=\"ids\" direction=\"in\"/>"
      "<arg type=\"as\" name=\"propertyNames\" direction=\"in\"/>"
      "<arg type=\"a(ia{sv})\" name=\"properties\" direction=\"out\"/></method>"
      "<method name=\"GetProperty\"><arg type=\"i\" name=\"id\" direction=\"in\"/>"
      "<arg type=\"s\" name=\"name\" direction=\"in\"/><arg type=\"v\" name=\"value\" direction=\"out\"/></method>"
      "<method name=\"Event\"><arg type=\"i\" name=\"id\" direction=\"in\"/>"
      "<arg type=\"s\" name=\"eventId\" direction=\"in\"/><arg type=\"v\" name=\"data\" direction=\"in\"/>"
      "<arg type=\"u\" name=\"timestamp\" direction=\"in\"/></method>"
      "<method name=\"EventGroup\"><arg type=\"a(isvu)\" name=\"events\" direction=\"in\"/>"
      "<arg type=\"ai\" name=\"idErrors\" direction=\"out\"/></method>"
      "<method name=\"AboutToShow\"><arg type=\"i\" name=\"id\" direction=\"in\"/>"
      "<arg type=\"b\" name=\"needUpdate\" direction=\"out\"/></method>"
      "<method name=\"AboutToShowGroup\"><arg type=\"ai\" name=\"ids\" direction=\"in\"/>"
      "<arg type=\"ai\" name=\"updatesNeeded\" direction=\"out\"/>"
      "<arg type=\"ai\" name=\"idErrors\" direction=\"out\"/></method>"
      "<signal name=\"ItemsPropertiesUpdated\"><arg type=\"a(ia{sv})\" name=\"updatedProps\"/>"
      "<arg type=\"a(ias)\" name=\"removedProps\"/></signal>"
      "<signal name=\"LayoutUpdated\"><arg type=\"u\" name=\"revision\"/><arg type=\"i\" name=\"parent\"/></signal>"
      "<signal name=\"ItemActivationRequested\"><arg type=\"i\" name=\"id\"/><arg type=\"u\" name=\"timestamp\"/>"
      "</signal></interface>");
}

}  // namespace win32
