// How a DevTools method hands back its outcome: a result object, or the protocol's error object.
// Plain values and functions, window thread.
#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>

namespace cefqt {

// Called once, with success and the result object, or failure and the error object.
using DevToolsDone = std::function<void(bool success, const QJsonObject& result)>;

// The protocol's error codes: a method it does not know, parameters it cannot take, a failure on the
// way.
constexpr int kDevToolsMethodNotFound = -32601;
constexpr int kDevToolsInvalidParams = -32602;
constexpr int kDevToolsServerError = -32000;

inline QJsonObject DevToolsError(int code, const QString& message) {
  return QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}};
}

}  // namespace cefqt
