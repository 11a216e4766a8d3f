// Text conversions at the Qt edge of the engine layer; pure functions, any thread.
#include "Utf.h"

#include <QString>
#include <QStringDecoder>
#include <QSysInfo>

namespace cefqt {

namespace {

// A byte-order mark at the start is a character of the text, as it is to the engine's own
// strings: Qt's plain conversions would drop it, and a name or value that starts with one would
// come out changed (or empty).
QString FromUtf32(const wchar_t* text, size_t length) {
  static_assert(sizeof(wchar_t) == 4, "wide text is UTF-32 here");
  constexpr auto kHostOrder =
      QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QStringDecoder::Utf32LE : QStringDecoder::Utf32BE;
  QStringDecoder decoder(kHostOrder, QStringDecoder::Flag::ConvertInitialBom);
  return decoder(QByteArrayView(reinterpret_cast<const char*>(text), static_cast<qsizetype>(length * sizeof(wchar_t))));
}

}  // namespace

std::wstring WideFromUtf8(const std::string& utf8) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  const QString decoded = decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
  return decoded.toStdWString();
}

std::string Utf8FromWide(const std::wstring& wide) { return FromUtf32(wide.data(), wide.size()).toStdString(); }

QString ToQString(const CefString& text) { return FromUtf32(text.c_str(), text.length()); }

CefString FromQString(const QString& text) { return CefString(text.toStdWString()); }

}  // namespace cefqt
