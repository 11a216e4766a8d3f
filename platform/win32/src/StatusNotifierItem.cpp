/*
 * Puts a notification icon on the session bus and turns a host's clicks into mouse messages for
 * the icon's owner. Create opens a connection for the item, asks whether a host is there, exports
 * the item and its menu, and only then registers with the watcher. A host's calls enter through
 * handleMessage and are answered later by Dispatch, from the images and tip last stored by the
 * setters. The menu and the service watcher share the item's connection, so the destructor lets go
 * of them before closing it.
 */
#include "StatusNotifierItem.h"

#include "Diagnostics.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QImage>
#include <QMetaObject>
#include <QPixmap>
#include <QtEndian>
#include <cstdlib>
#include <map>
#include <unistd.h>

namespace win32 {
namespace {

const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// A host that does not answer at once is as good as none: the icon then goes to the XEmbed tray.
constexpr int kHostQuestionMs = 2000;

// An icon that lists no sizes of its own is drawn at four common ones. Sizes that give no picture
// are skipped, so a null icon yields an empty list.
DBusImages ImagesOf(const QIcon& icon) {
  QList<QSize> sizes = icon.availableSizes();
  if (sizes.isEmpty()) sizes = {QSize(16, 16), QSize(22, 22), QSize(32, 32), QSize(48, 48)};
  DBusImages images;
  for (const QSize& size : sizes) {
    const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) continue;
    DBusImage out{image.width(), image.height(), QByteArray()};
    out.pixels.resize(static_cast<qsizetype>(image.width()) * image.height() * 4);
    auto* pixel = reinterpret_cast<quint32*>(out.pixels.data());
    for (int y = 0; y < image.height(); ++y) {
      const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
      // The bus format wants the bytes in the order A, R, G, B whatever the machine's own order:
      // 0xFF102030 is stored as FF 10 20 30.
      for (int x = 0; x < image.width(); ++x) *pixel++ = qToBigEndian<quint32>(line[x]);
    }
    images.append(out);
  }
  return images;
}

// The count only rises, so each item gets a connection of its own and closing one leaves the
// others alone. Create reads the number back from behind the last dash, so it must stay at the
// end.
QString NextConnectionName() {
  static int count = 0;
  return QStringLiteral("tessvane-status-notifier-%1").arg(++count);
}

}  // namespace

// Null when there is no session bus, no host, or the export fails. The host question blocks the
// caller for up to kHostQuestionMs.
std::unique_ptr<StatusNotifierItem> StatusNotifierItem::Create(Handlers handlers) {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) return nullptr;
  const QString name = NextConnectionName();
  // A connection per item, not Qt's shared session bus: the object paths are fixed, and one
  // connection can hold only one object at a path.
  QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLocal8Bit(address), name);
  if (!bus.isConnected() || !HostRegistered(bus)) {
    // No item exists yet whose destructor would close the connection.
    QDBusConnection::disconnectFromBus(name);
    return nullptr;
  }
  // Process 4242 with the connection numbered 3 gives org.kde.StatusNotifierItem-4242-3, unique
  // among processes and among this one's items.
  const QString service = QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(getpid()).arg(name.section('-', -1));
  std::unique_ptr<StatusNotifierItem> item(new StatusNotifierItem(bus, service, std::move(handlers)));
  // The objects go up before the service name, so whoever sees the name can already call them. On
  // failure the item's destructor takes back what was registered.
  if (!bus.registerVirtualObject(kItemPath, item.get()) ||
      !bus.registerVirtualObject(QString::fromLatin1(DBusMenu::kPath), item->menu_.get()) ||
      !bus.registerService(service)) {
    Diagnose("Shell_NotifyIconW(NIM_ADD)",
             "cannot export the icon on the session bus: " + bus.lastError().message().toStdString());
    return nullptr;
  }
  item->Register();
  return item;
}

// `handlers_.menu` is the member, since the parameter has been moved from by then; handlers_ must
// therefore stay declared before menu_ in the class.
StatusNotifierItem::StatusNotifierItem(const QDBusConnection& bus, const QString& service, Handlers handlers)
    : bus_(bus),
      service_(service),
      handlers_(std::move(handlers)),
      menu_(std::make_unique<DBusMenu>(bus, handlers_.menu)),
      watcher_(std::make_unique<QDBusServiceWatcher>(kWatcherService, bus, QDBusServiceWatcher::WatchForRegistration)) {
  RegisterDBusTypes();
  // A host that starts again (the desktop's panel restarted) learns of the icon anew.
  QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceRegistered, this, [this] { Register(); });
}

// A connection closes only when its last reference goes. The members holding copies are reset
// first, bus_ is swapped for an unconnected one, and the name, saved at the start, is then given
// up.
StatusNotifierItem::~StatusNotifierItem() {
  const QString name = bus_.name();
  bus_.unregisterObject(kItemPath);
  bus_.unregisterObject(QString::fromLatin1(DBusMenu::kPath));
  bus_.unregisterService(service_);
  watcher_.reset();
  menu_.reset();
  bus_ = QDBusConnection(QString());
  QDBusConnection::disconnectFromBus(name);
}

// The watcher can run with no host to draw icons, so its presence alone is not enough. An error, a
// timeout or an empty answer counts as no host.
bool StatusNotifierItem::HostRegistered(QDBusConnection& bus) {
  QDBusMessage question = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath, kProperties, "Get");
  question << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
  const QDBusMessage answer = bus.call(question, QDBus::Block, kHostQuestionMs);
  if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return false;
  return answer.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

// Asynchronous, so a slow watcher does not hold up the thread. The pending call is a child of the
// item: if the item goes first, the reply is dropped.
void StatusNotifierItem::Register() {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kWatcherService, kWatcherPath, kWatcherService, "RegisterStatusNotifierItem");
  call << service_;
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  QObject::connect(pending, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher* done) {
    if (done->isError()) {
      Diagnose("Shell_NotifyIconW", "the notification area refused the icon: " + done->error().message().toStdString());
    }
    // Deferred, because the object is still emitting the signal that brought us here.
    done->deleteLater();
  });
}

// The images are stored before the signal goes out, because a host reacts by reading IconPixmap
// back.
void StatusNotifierItem::SetIcon(const QIcon& icon) {
  images_ = ImagesOf(icon);
  Announce("NewIcon");
}

void StatusNotifierItem::SetToolTip(const QString& tip) {
  tip_ = tip;
  Announce("NewToolTip");
}

// The signal carries no value, only word that something changed; hosts fetch the new one through
// the properties.
void StatusNotifierItem::Announce(const char* signal) {
  if (!bus_.send(QDBusMessage::createSignal(kItemPath, kItemInterface, QString::fromLatin1(signal)))) {
    Diagnose("Shell_NotifyIconW", std::string("cannot announce ") + signal);
  }
}

// Built afresh for each request, so Get and GetAll give the current icon and tip. The icon names
// stay empty to make hosts use the pixels. Names and types must agree with introspect.
QVariantMap StatusNotifierItem::Properties() const {
  const QString name = QCoreApplication::applicationName();
  return {
      {QStringLiteral("Category"), QStringLiteral("ApplicationStatus")},
      {QStringLiteral("Id"), name},
      {QStringLiteral("Title"), name},
      {QStringLiteral("Status"), QStringLiteral("Active")},
      {QStringLiteral("WindowId"), 0},
      {QStringLiteral("IconName"), QString()},
      {QStringLiteral("IconPixmap"), QVariant::fromValue(images_)},
      {QStringLiteral("OverlayIconName"), QString()},
      {QStringLiteral("OverlayIconPixmap"), QVariant::fromValue(DBusImages())},
      {QStringLiteral("AttentionIconName"), QString()},
      {QStringLiteral("AttentionIconPixmap"), QVariant::fromValue(DBusImages())},
      {QStringLiteral("AttentionMovieName"), QString()},
      {QStringLiteral("ToolTip"), QVariant::fromValue(DBusToolTip{QString(), DBusImages(), tip_, QString()})},
      {QStringLiteral("ItemIsMenu"), false},
      {QStringLiteral("Menu"), QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(DBusMenu::kPath)))},
  };
}

// True tells Qt that the call is taken, so Dispatch must answer it on every path. The message is
// copied into the queued call, which Qt discards if the item is destroyed first.
bool StatusNotifierItem::handleMessage(const QDBusMessage& message, const QDBusConnection&) {
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  QMetaObject::invokeMethod(
      this, [this, message] { Dispatch(message); }, Qt::QueuedConnection);
  return true;
}

// A host's clicks arrive as the mouse messages Windows sends; the reply goes first, so a host that
// waits for it is never held up by what the owner does.
void StatusNotifierItem::Dispatch(const QDBusMessage& message) {
  // Scroll maps to 0: it gets a reply like the clicks, but nothing is passed to the owner.
  static const std::map<QString, LPARAM> clicks = {
      {QStringLiteral("Activate"), WM_LBUTTONUP},
      {QStringLiteral("SecondaryActivate"), WM_MBUTTONUP},
      {QStringLiteral("ContextMenu"), WM_RBUTTONUP},
      {QStringLiteral("Scroll"), 0},
  };
  if (message.interface() == kProperties && message.member() == QLatin1String("GetAll")) {
    QDBusMessage reply = message.createReply();
    reply << Properties();
    bus_.send(reply);
    return;
  }
  if (message.interface() == kProperties && message.member() == QLatin1String("Get")) {
    const QVariantMap properties = Properties();
    // Get's arguments are the interface and then the property; a missing second one reads as an
    // empty name and ends in the error reply.
    const QString name = message.arguments().value(1).toString();
    if (!properties.contains(name)) {
      bus_.send(message.createErrorReply(QDBusError::UnknownProperty, name));
      return;
    }
    QDBusMessage reply = message.createReply();
    // Get must answer with a variant, hence the wrapping; a QVariantMap, as in GetAll, has its
    // values wrapped by Qt.
    reply << QVariant::fromValue(QDBusVariant(properties.value(name)));
    bus_.send(reply);
    return;
  }
  const auto it = clicks.find(message.member());
  if (message.interface() != kItemInterface || it == clicks.end()) {
    bus_.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
    return;
  }
  bus_.send(message.createReply());
  // The owner may remove the icon, and with it this item, while it handles the click.
  const auto click = handlers_.click;
  // `it` points into the static map, so it is still valid here, but no member may be touched after
  // the call.
  if (it->second) click(it->second);
}

// Written by hand, so a property or method changed in Properties or Dispatch must be changed here
// too. In the signatures, a(iiay) is a list of images: width, height, bytes.
QString StatusNotifierItem::introspect(const QString&) const {
  return QStringLiteral(
      "<interface name=\"org.kde.StatusNotifierItem\">"
      "<property name=\"Category\" type=\"s\" access=\"read\"/>"
      "<property name=\"Id\" type=\"s\" access=\"read\"/>"
      "<property name=\"Title\" type=\"s\" access=\"read\"/>"
      "<property name=\"Status\" type=\"s\" access=\"read\"/>"
      "<property name=\"WindowId\" type=\"i\" access=\"read\"/>"
      "<property name=\"IconName\" type=\"s\" access=\"read\"/>"
      "<property name=\"IconPixmap\" type=\"a(iiay)\" access=\"read\"/>"
      "<property name=\"OverlayIconName\" type=\"s\" access=\"read\"/>"
      "<property name=\"OverlayIconPixmap\" type=\"a(iiay)\" access=\"read\"/>"
      "<property name=\"AttentionIconName\" type=\"s\" access=\"read\"/>"
      "<property name=\"AttentionIconPixmap\" type=\"a(iiay)\" access=\"read\"/>"
      "<property name=\"AttentionMovieName\" type=\"s\" access=\"read\"/>"
      "<property name=\"ToolTip\" type=\"(sa(iiay)ss)\" access=\"read\"/>"
      "<property name=\"ItemIsMenu\" type=\"b\" access=\"read\"/>"
      "<property name=\"Menu\" type=\"o\" access=\"read\"/>"
      "<method name=\"ContextMenu\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
      "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>"
      "<method name=\"Activate\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
      "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>"
      "<method name=\"SecondaryActivate\"><arg name=\"x\" type=\"i\" direction=\"in\"/>"
      "<arg name=\"y\" type=\"i\" direction=\"in\"/></method>"
      "<method name=\"Scroll\"><arg name=\"delta\" type=\"i\" direction=\"in\"/>"
      "<arg name=\"orientation\" type=\"s\" direction=\"in\"/></method>"
      "<signal name=\"NewTitle\"/><signal name=\"NewIcon\"/><signal name=\"NewAttentionIcon\"/>"
      "<signal name=\"NewOverlayIcon\"/><signal name=\"NewToolTip\"/>"
      "<signal name=\"NewStatus\"><arg name=\"status\" type=\"s\"/></signal>"
      "</interface>");
}

}  // namespace win32
