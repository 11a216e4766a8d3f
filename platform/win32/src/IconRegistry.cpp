/*
 * Hands out icon handles from a counter and keeps the image behind each in a map, loading named or
 * numbered icons from the compiled-in resources.
 */
#include "IconRegistry.h"

#include "Diagnostics.h"
#include "Text.h"

#include <QFile>
#include <QPixmap>

namespace win32 {

IconRegistry& IconRegistry::Instance() {
  static IconRegistry registry;
  return registry;
}

HICON IconRegistry::Load(HINSTANCE instance, LPCWSTR name) {
  if (!name) {
    Fail("LoadIconW", ERROR_INVALID_PARAMETER, "no icon name");
    return nullptr;
  }
  // A name below 0x10000 is a number, not a pointer: 101 gives ":/icons/101.png". It must not be
  // read as a string.
  const QString base = IS_INTRESOURCE(name) ? QString::number(reinterpret_cast<ULONG_PTR>(name)) : ToQString(name);
  const QString path = QStringLiteral(":/icons/%1.png").arg(base);
  if (!instance && IS_INTRESOURCE(name) && !QFile::exists(path)) {
    // A system icon (IDI_*): any recognisable image will do.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::darkCyan);
    return Add(QIcon(pixmap));
  }
  if (!QFile::exists(path)) {
    Fail("LoadIconW", ERROR_FILE_NOT_FOUND, "no icon resource " + path.toStdString());
    return nullptr;
  }
  return Add(QIcon(path));
}

HICON IconRegistry::Add(const QIcon& icon) {
  // Counts up before use, so the first handle is 0x30004 and a destroyed one is not handed out
  // again. Loading the same icon twice gives two handles.
  next_ += 4;
  const HICON handle = reinterpret_cast<HICON>(next_);
  icons_[handle] = icon;
  return handle;
}

bool IconRegistry::Destroy(HICON icon) { return icons_.erase(icon) != 0; }

// An unknown or destroyed handle gives a null QIcon, not an error.
QIcon IconRegistry::Icon(HICON icon) const {
  const auto it = icons_.find(icon);
  return it == icons_.end() ? QIcon() : it->second;
}

bool IconRegistry::Contains(HICON icon) const { return icons_.count(icon) != 0; }

}  // namespace win32
