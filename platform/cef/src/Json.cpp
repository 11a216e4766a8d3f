// JSON and base64 of the engine API, over Qt's JSON reader and base64 codec.
#include <QByteArray>
#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include "BinaryValue.h"
#include "CefLog.h"
#include "Utf.h"
#include "Value.h"
#include "include/cef_parser.h"

CefRefPtr<CefValue> CefParseJSON(const void* json, size_t json_size, cef_json_parser_options_t options) {
  if (!json) return nullptr;
  // Qt reads only an object or an array as a document: the text goes inside an array of its own, so a
  // number or a string alone is JSON too, as it is for the engine.
  const QByteArray text = '[' + QByteArray(static_cast<const char*>(json), static_cast<qsizetype>(json_size)) + ']';
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError || document.array().size() != 1) {
    const std::string reason =
        error.error != QJsonParseError::NoError ? error.errorString().toStdString() : std::string("not one value");
    const std::string hint = (options & JSON_PARSER_ALLOW_TRAILING_COMMAS) ? " (trailing commas are refused)" : "";
    cefqt::CefLog("CefParseJSON: " + reason + " at offset " + std::to_string(std::max(0, error.offset - 1)) + hint);
    return nullptr;
  }
  return cefqt::Value::FromJson(document.array().first()).get();
}

CefRefPtr<CefValue> CefParseJSON(const CefString& json_string, cef_json_parser_options_t options) {
  const std::string utf8 = json_string.ToString();
  return CefParseJSON(utf8.data(), utf8.size(), options);
}

CefString CefBase64Encode(const void* data, size_t data_size) {
  if (!data) return CefString();
  const QByteArray bytes(static_cast<const char*>(data), static_cast<qsizetype>(data_size));
  return cefqt::FromQString(QString::fromLatin1(bytes.toBase64()));
}

CefRefPtr<CefBinaryValue> CefBase64Decode(const CefString& data) {
  const auto decoded =
      QByteArray::fromBase64Encoding(cefqt::ToQString(data).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return nullptr;
  return new cefqt::BinaryValue(*decoded);
}
