#include "Text.h"

#include <algorithm>
#include <cwchar>

#include <QStringDecoder>
#include <QSysInfo>

namespace win32 {

// As WideCharToMultiByte and MultiByteToWideChar do, a byte-order mark at the start is a character like
// any other: a name or value that starts with one keeps it, where Qt's own conversions would drop it.
QString ToQString(LPCWSTR text) { return text ? ToQString(text, std::wcslen(text)) : QString(); }

QString ToQString(const wchar_t* text, size_t length) {
  static_assert(sizeof(wchar_t) == 4, "wide text is UTF-32 here");
  constexpr auto kHostOrder =
      QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QStringDecoder::Utf32LE : QStringDecoder::Utf32BE;
  QStringDecoder decoder(kHostOrder, QStringDecoder::Flag::ConvertInitialBom);
  return decoder(QByteArrayView(reinterpret_cast<const char*>(text), static_cast<qsizetype>(length * sizeof(wchar_t))));
}

std::wstring ToWide(const QString& text) { return text.toStdWString(); }

std::string ToUtf8(LPCWSTR text) { return ToQString(text).toStdString(); }

std::wstring Utf8ToWide(const std::string& text) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  const QString decoded = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  return decoded.toStdWString();
}

int CopyOut(const std::wstring& text, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // One place is kept for the terminator: "hello" into a size of 4 copies "hel" and returns 3.
  const int count = std::min(static_cast<int>(text.size()), size - 1);
  std::copy_n(text.data(), count, buffer);
  buffer[count] = L'\0';
  return count;
}

std::string ToFsPath(LPCWSTR path) {
  std::string result = ToUtf8(path);
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

}  // namespace win32
