// The sizes the bare benchmark programs show their page at, and the size argument they take; pure
// functions, any thread.
#pragma once

#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <optional>

namespace bench {

// The size of tessvane's login browser, so the bare programs paint the same page at the same size.
inline constexpr QSize kLoginBrowserSize(610, 390);
// The size of tessvane's game browser.
inline constexpr QSize kGameBrowserSize(1437, 866);

// "WIDTHxHEIGHT", or nothing when the text is not one.
inline std::optional<QSize> ParseViewSize(const QString& text) {
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$")).match(text);
  if (!match.hasMatch()) return std::nullopt;
  return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

}  // namespace bench
