/*
 * Follows dbusmenu menus and turns what they answer into report lines. Requests go through Call(),
 * which returns at once and runs its continuation from the event loop when a good reply arrives.
 * The shared state is menus_: Follow() adds an entry, Read() refreshes its labels and Forget()
 * drops it. Click() depends on the labels of the last finished Read(), so a menu must have been
 * reported before its items can be clicked.
 */
#include "MenuReader.h"

#include <QDBusArgument>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace {

const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");

// One entry of the layout, read as generic D-Bus values: (ia{sv}av).
struct Entry {
  int id = 0;
  QVariantMap properties;
};

QList<Entry> ReadChildren(const QDBusArgument& layout, int& rootId) {
  QList<Entry> entries;
  layout.beginStructure();
  QVariantMap rootProperties;
  layout >> rootId >> rootProperties;
  layout.beginArray();
  while (!layout.atEnd()) {
    QDBusVariant child;
    layout >> child;
    // Each child is a variant wrapping a structure of its own. Only its id and properties are
    // taken, so entries of submenus do not appear in the list.
    const QDBusArgument item = child.variant().value<QDBusArgument>();
    Entry entry;
    item.beginStructure();
    item >> entry.id >> entry.properties;
    item.endStructure();
    entries.append(entry);
  }
  layout.endArray();
  layout.endStructure();
  return entries;
}

QString Flags(const QVariantMap& properties) {
  QString flags;
  if (properties.value(QStringLiteral("type")).toString() == QLatin1String("separator")) flags += 's';
  if (properties.value(QStringLiteral("toggle-state")).toInt() == 1) flags += 'c';
  // An absent "enabled" counts as enabled; only an explicit false greys the item. The letters keep
  // a fixed order, so a checked and greyed item gives "cg".
  if (properties.contains(QStringLiteral("enabled")) && !properties.value(QStringLiteral("enabled")).toBool()) {
    flags += 'g';
  }
  return flags;
}

}  // namespace

MenuReader::MenuReader(const QDBusConnection& bus, Reporter report) : bus_(bus), report_(std::move(report)) {}

void MenuReader::Follow(const QString& service, const QString& itemPath, const QString& menuPath) {
  const QString key = service + itemPath;
  // Following the same item again replaces its entry, and its labels stay empty until the read
  // below is answered.
  menus_.insert(key, Menu{service, itemPath, menuPath, {}});
  for (const char* signal : {"LayoutUpdated", "ItemsPropertiesUpdated"}) {
    bus_.connect(service, menuPath, kMenuInterface, QString::fromLatin1(signal), this, SLOT(MenuChanged()));
  }
  Read(key);
}

void MenuReader::Forget(const QString& service) {
  for (auto it = menus_.begin(); it != menus_.end();) {
    it = it->service == service ? menus_.erase(it) : std::next(it);
  }
}

// A test follows one or two items: every menu is read again, whichever announced the change.
void MenuReader::MenuChanged() {
  // Replies are handled later from the event loop, so menus_ does not change under this iteration.
  for (auto it = menus_.begin(); it != menus_.end(); ++it) Read(it.key());
}

MenuReader::Menu* MenuReader::Find(const QString& service, const QString& itemPath) {
  const auto it = menus_.find(service + itemPath);
  if (it != menus_.end()) return &it.value();
  report_({QStringLiteral("error"), service, itemPath, QStringLiteral("no menu known for the item")});
  return nullptr;
}

void MenuReader::Call(const QDBusMessage& call, const QString& key, std::function<void(const QDBusMessage&)> done) {
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key, done](QDBusPendingCallWatcher* finished) {
    finished->deleteLater();
    const QDBusMessage reply = finished->reply();
    // The entry is looked up again because Forget() may have removed it while the call was
    // pending. Such a reply is dropped, which also lets continuations use menus_[key] without
    // creating an empty entry.
    const auto it = menus_.find(key);
    if (it == menus_.end()) return;
    if (reply.type() != QDBusMessage::ReplyMessage) {
      report_({QStringLiteral("error"), it->service, it->itemPath,
               reply.member() + QLatin1Char(' ') + reply.errorMessage()});
      return;
    }
    done(reply);
  });
}

void MenuReader::Read(const QString& key) {
  const Menu& menu = menus_[key];
  QDBusMessage call = QDBusMessage::createMethodCall(menu.service, menu.menuPath, kMenuInterface, "GetLayout");
  // Asks from the root (0), to any depth (-1), with an empty name list standing for all
  // properties.
  call << 0 << -1 << QStringList();
  Call(call, key, [this, key](const QDBusMessage& reply) {
    Menu& menu = menus_[key];
    if (reply.arguments().size() != 2) {
      report_({QStringLiteral("error"), menu.service, menu.itemPath, QStringLiteral("GetLayout: bad reply")});
      return;
    }
    int rootId = -1;
    const QList<Entry> entries = ReadChildren(reply.arguments()[1].value<QDBusArgument>(), rootId);
    QStringList line{QStringLiteral("menu"), menu.service, menu.itemPath,
                     QStringLiteral("revision=%1").arg(reply.arguments()[0].toUInt())};
    menu.idsByLabel.clear();
    for (const Entry& entry : entries) {
      const QString label = entry.properties.value(QStringLiteral("label")).toString();
      // When two entries share a label the later one wins, so a click by that label reaches the
      // last of them.
      menu.idsByLabel.insert(label, entry.id);
      // Label and flags go in with one arg() call, so a label that itself contains "%3" is not
      // expanded. Id 7, label "Open", checked, gives "7|Open|c".
      line << QStringLiteral("%1|%2|%3").arg(entry.id).arg(label, Flags(entry.properties));
    }
    if (rootId != 0) line << QStringLiteral("root=%1").arg(rootId);
    report_(line);
  });
}

void MenuReader::SendEvent(Menu& menu, int id, const QString& eventId, std::function<void()> done) {
  QDBusMessage call = QDBusMessage::createMethodCall(menu.service, menu.menuPath, kMenuInterface, "Event");
  call << id << eventId << QVariant::fromValue(QDBusVariant(0)) << 0u;
  // `done` runs only after a good reply; on an error Call() reports it and the sequence stops
  // there.
  Call(call, menu.service + menu.itemPath, [done](const QDBusMessage&) { done(); });
}

void MenuReader::Show(const QString& service, const QString& itemPath) {
  Menu* menu = Find(service, itemPath);
  if (!menu) return;
  const QString key = service + itemPath;
  QDBusMessage call = QDBusMessage::createMethodCall(service, menu->menuPath, kMenuInterface, "AboutToShow");
  call << 0;
  Call(call, key, [this, key](const QDBusMessage& reply) {
    Menu& shown = menus_[key];
    const bool needUpdate = !reply.arguments().isEmpty() && reply.arguments()[0].toBool();
    report_({QStringLiteral("shown"), shown.service, shown.itemPath,
             QStringLiteral("needUpdate=%1").arg(needUpdate ? "true" : "false")});
    // The read waits for the reply to "opened", so it sees what the program filled in on opening,
    // and it happens whatever needUpdate said.
    SendEvent(shown, 0, QStringLiteral("opened"), [this, key] { Read(key); });
  });
}

void MenuReader::Click(const QString& service, const QString& itemPath, const QString& label) {
  Menu* menu = Find(service, itemPath);
  if (!menu) return;
  if (!menu->idsByLabel.contains(label)) {
    report_({QStringLiteral("error"), service, itemPath, QStringLiteral("no item labelled ") + label});
    return;
  }
  SendEvent(*menu, menu->idsByLabel.value(label), QStringLiteral("clicked"), [this, service, itemPath, label] {
    report_({QStringLiteral("clicked"), service, itemPath, label});
  });
}

void MenuReader::Close(const QString& service, const QString& itemPath) {
  // Success leaves no report line; an unknown menu or a failed call still gives an error line.
  if (Menu* menu = Find(service, itemPath)) SendEvent(*menu, 0, QStringLiteral("closed"), [] {});
}
