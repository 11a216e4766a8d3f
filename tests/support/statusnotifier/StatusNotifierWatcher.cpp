#include "StatusNotifierWatcher.h"

#include "MenuReader.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QVariantMap>

#include <cstdlib>

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kDefaultItemPath = QStringLiteral("/StatusNotifierItem");
// What an item announces when its properties change.
const char* const kItemChangeSignals[] = {"NewIcon", "NewToolTip", "NewTitle", "NewStatus"};

// One image of an icon: width, height and ARGB32 pixels in network byte order.
struct Pixmap {
  int width = 0;
  int height = 0;
  QByteArray bytes;
};

// Reading moves the argument's own cursor, so on return it stands just behind the array;
// ToolTipTitle counts on that.
QList<Pixmap> ReadPixmaps(const QDBusArgument& argument) {
  QList<Pixmap> pixmaps;
  argument.beginArray();
  while (!argument.atEnd()) {
    Pixmap pixmap;
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.bytes;
    argument.endStructure();
    pixmaps.append(pixmap);
  }
  argument.endArray();
  return pixmaps;
}

QImage ToImage(const Pixmap& pixmap) {
  // Four bytes per pixel: a 22x22 image must carry exactly 1936 bytes. Anything else becomes a
  // null image, which Alike never matches, and the loop below cannot run past the data.
  if (pixmap.width <= 0 || pixmap.height <= 0 || pixmap.bytes.size() != pixmap.width * pixmap.height * 4) return {};
  QImage image(pixmap.width, pixmap.height, QImage::Format_ARGB32);
  const auto* p = reinterpret_cast<const uchar*>(pixmap.bytes.constData());
  for (int y = 0; y < pixmap.height; ++y) {
    // The bytes come as alpha, red, green, blue, while qRgba takes alpha last. Reading single
    // bytes keeps this independent of the host's byte order.
    for (int x = 0; x < pixmap.width; ++x, p += 4) image.setPixel(x, y, qRgba(p[1], p[2], p[3], p[0]));
  }
  return image;
}

// The same picture at the same size. Icons travel as plain ARGB but are kept premultiplied on the
// way, which moves the colour of a translucent pixel by a step or two.
bool Alike(const QImage& a, const QImage& b) {
  constexpr int kTolerance = 2;
  if (a.size() != b.size() || a.isNull()) return false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      // Each channel is judged alone: 100 against 102 passes, 100 against 103 makes the images
      // differ.
      if (std::abs(qRed(p) - qRed(q)) > kTolerance || std::abs(qGreen(p) - qGreen(q)) > kTolerance ||
          std::abs(qBlue(p) - qBlue(q)) > kTolerance || std::abs(qAlpha(p) - qAlpha(q)) > kTolerance)
        return false;
    }
  }
  return true;
}

// The ToolTip property is (icon name, icon pixmaps, title, text); hosts show the title.
QString ToolTipTitle(const QVariant& value) {
  if (!value.canConvert<QDBusArgument>()) return {};
  const QDBusArgument argument = value.value<QDBusArgument>();
  QString iconName, title, text;
  argument.beginStructure();
  argument >> iconName;
  // The pixmaps are not wanted, but must be read to bring the cursor to the title.
  ReadPixmaps(argument);
  argument >> title >> text;
  argument.endStructure();
  return title;
}

}  // namespace

StatusNotifierWatcher::StatusNotifierWatcher(const QDBusConnection& bus, const QImage& programIcon,
                                             const QString& reportPath)
    : bus_(bus),
      // Icons travel as plain ARGB but are kept premultiplied on the way: compare like with like.
      programIcon_(
          programIcon.convertToFormat(QImage::Format_ARGB32_Premultiplied).convertToFormat(QImage::Format_ARGB32)),
      report_(reportPath),
      owners_(new QDBusServiceWatcher(this)) {
  owners_->setConnection(bus_);
  owners_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
  connect(owners_, &QDBusServiceWatcher::serviceUnregistered, this, &StatusNotifierWatcher::Forget);
}

bool StatusNotifierWatcher::Start() {
  // Opened before anything else so that the failures below can be reported. Unbuffered writing
  // lets a reader of the file see each line as soon as it is written.
  if (!report_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
  if (!bus_.isConnected()) {
    Report({QStringLiteral("error"), QStringLiteral("no session bus: ") + bus_.lastError().message()});
    return false;
  }
  const auto exported = QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals |
                        QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSlots |
                        QDBusConnection::ExportAllSignals;
  // The object goes up before the name, so a client that sees the name appear already finds the
  // object behind it.
  if (!bus_.registerObject(kWatcherPath, this, exported) || !bus_.registerService(kWatcherService)) {
    Report({QStringLiteral("error"), QStringLiteral("cannot register the watcher: ") + bus_.lastError().message()});
    return false;
  }
  Report({QStringLiteral("ready")});
  return true;
}

void StatusNotifierWatcher::RegisterStatusNotifierItem(const QString& serviceOrPath) {
  // A path such as "/Tray" sent by ":1.42" is kept as ":1.42/Tray"; a bare name "org.example.App"
  // becomes "org.example.App/StatusNotifierItem". The sender is known only while a D-Bus call is
  // being handled.
  const bool pathOnly = serviceOrPath.startsWith(QLatin1Char('/'));
  const QString service = pathOnly ? message().service() : serviceOrPath;
  const QString path = pathOnly ? serviceOrPath : kDefaultItemPath;
  const QString item = service + path;
  // Registering the same item twice is ignored, which avoids a second set of signal connections
  // and repeated report lines.
  if (items_.contains(item)) return;
  items_.append(item);
  owners_->addWatchedService(service);
  for (const char* signal : kItemChangeSignals) {
    bus_.connect(service, path, kItemInterface, QString::fromLatin1(signal), this, SLOT(ItemChanged()));
  }
  Report({QStringLiteral("registered"), service, path});
  emit StatusNotifierItemRegistered(item);
  Describe(service, path);
}

// The host's name is not kept: the watcher reports a host as registered at all times, so only the
// signal is passed on.
void StatusNotifierWatcher::RegisterStatusNotifierHost(const QString&) { emit StatusNotifierHostRegistered(); }

// A change signal names no item but comes from its owner: describe every item of that owner.
void StatusNotifierWatcher::ItemChanged() {
  const QString sender = message().service();
  for (const QString& item : std::as_const(items_)) {
    // Bus names contain no slash, so the first one marks where the path begins.
    const int slash = item.indexOf(QLatin1Char('/'));
    const QString service = item.left(slash);
    // Signals carry the sender's unique name, such as ":1.42", but an item may be listed under a
    // well-known name; asking the bus who owns that name links the two.
    if (service == sender || bus_.interface()->serviceOwner(service).value() == sender)
      Describe(service, item.mid(slash));
  }
}

// Asked without waiting: the item's owner may be a test's own thread, blocked until this host
// answers an order of that test, and a host waiting on the item then answers nothing until both
// calls run out of time (seen on two cores, where an item's change signal came just before).
void StatusNotifierWatcher::Describe(const QString& service, const QString& path) {
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("GetAll"));
  call << kItemInterface;
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, service, path](QDBusPendingCallWatcher* finished) {
    finished->deleteLater();
    Described(service, path, finished->reply());
  });
}

void StatusNotifierWatcher::Described(const QString& service, const QString& path, const QDBusMessage& reply) {
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    Report({QStringLiteral("error"), service, path, QStringLiteral("GetAll: ") + reply.errorMessage()});
    return;
  }
  const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
  const QString menu = properties.value("Menu").value<QDBusObjectPath>().path();
  Report({QStringLiteral("item"), service, path, QStringLiteral("title=") + properties.value("Title").toString(),
          QStringLiteral("tooltip=") + ToolTipTitle(properties.value("ToolTip")),
          QStringLiteral("icon=") + IconVerdict(properties.value("IconPixmap")), QStringLiteral("menu=") + menu});
  // Qt's own items name "/NO_DBUSMENU" when they have no menu.
  if (!menus_ || menu.isEmpty() || menu == QLatin1String("/NO_DBUSMENU") || followed_.contains(service + path)) return;
  followed_ << service + path;
  menus_->Follow(service, path, menu);
}

void StatusNotifierWatcher::Forget(const QString& service) {
  owners_->removeWatchedService(service);
  if (menus_) menus_->Forget(service);
  for (auto it = items_.begin(); it != items_.end();) {
    if (!it->startsWith(service + QLatin1Char('/'))) {
      ++it;
      continue;
    }
    const QString item = *it;
    followed_.removeAll(item);
    it = items_.erase(it);
    Report({QStringLiteral("unregistered"), service, item.mid(service.size())});
    emit StatusNotifierItemUnregistered(item);
  }
}

// "program" when one of the images is the program's icon, else their sizes.
QString StatusNotifierWatcher::IconVerdict(const QVariant& value) const {
  if (!value.canConvert<QDBusArgument>()) return QStringLiteral("none");
  const QList<Pixmap> pixmaps = ReadPixmaps(value.value<QDBusArgument>());
  if (pixmaps.isEmpty()) return QStringLiteral("none");
  QStringList sizes;
  for (const Pixmap& pixmap : pixmaps) {
    // One match is enough, whatever other sizes the item offers. Without a match, images of 16 and
    // 22 pixels square give "other:16x16,22x22".
    if (Alike(ToImage(pixmap), programIcon_)) return QStringLiteral("program");
    sizes << QStringLiteral("%1x%2").arg(pixmap.width).arg(pixmap.height);
  }
  return QStringLiteral("other:") + sizes.join(QLatin1Char(','));
}

void StatusNotifierWatcher::Report(const QStringList& fields) {
  // The length is compared in UTF-8 bytes, not characters, because that is what write returns. A
  // failed write only warns, and the watcher keeps running.
  const QByteArray line = fields.join(QLatin1Char('\t')).toUtf8() + '\n';
  if (report_.write(line) != line.size()) qWarning("status_notifier_host: cannot write the report");
}
