// Text conversions at the Qt edge of the engine layer; pure functions, any thread.
#include "Utf.h"

#include <QString>

#include "qt/QtBridge.h"

namespace cefqt {

// As the window layer converts text: a leading byte-order mark is a character of the text, as it
// is to the engine's own strings, where Qt's plain conversions would drop it.
std::wstring WideFromUtf8(const std::string& utf8) { return win32qt::WideFromUtf8(utf8); }

std::string Utf8FromWide(const std::wstring& wide) {
  return win32qt::QStringFromWide(wide.data(), wide.size()).toStdString();
}

QString ToQString(const CefString& text) { return win32qt::QStringFromWide(text.c_str(), text.length()); }

CefString FromQString(const QString& text) { return CefString(text.toStdWString()); }

}  // namespace cefqt
