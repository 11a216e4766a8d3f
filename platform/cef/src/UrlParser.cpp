// Address parsing over QUrl; pure functions, any thread.
#include <QHostAddress>
#include <QUrl>
#include <private/qtldurl_p.h>

#include "include/cef_parser.h"
#include "Utf.h"

namespace {

// The temporary CefString wraps target instead of copying it, so the assignment writes into the
// caller's struct.
void Put(cef_string_t* target, const QString& text) { CefString{target} = cefqt::FromQString(text); }

QString Origin(const QUrl& url) {
  // Without a host, as in a file: address with a bare path, the origin stays empty instead of
  // becoming a lone scheme and slash.
  if (url.host().isEmpty()) return QString();
  return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
             .toString(QUrl::FullyEncoded) +
         QLatin1Char('/');
}

// The longest public suffix of the name `labels` spell, with one label more: its registrable domain.
// A top-level label the list does not name is a public suffix all the same, as the list's default
// rule says.
QString RegistrableFrom(const QStringList& labels) {
  for (qsizetype first = 0; first + 2 <= labels.size(); ++first) {
    const QString parent = labels.mid(first + 1).join(QLatin1Char('.'));
    if (first + 2 == labels.size() || qIsEffectiveTLD(parent)) return labels.mid(first).join(QLatin1Char('.'));
  }
  return labels.join(QLatin1Char('.'));
}

}  // namespace

CefString CefGetRegistrableDomain(const CefString& host) {
  const QString name = cefqt::ToQString(host).toLower();
  if (QHostAddress().setAddress(name) || !name.contains(QLatin1Char('.'))) return cefqt::FromQString(name);
  return cefqt::FromQString(RegistrableFrom(name.split(QLatin1Char('.'))));
}

bool CefParseURL(const CefString& url, CefURLParts& parts) {
  const QUrl parsed(cefqt::ToQString(url), QUrl::StrictMode);
  // Refused before the first Put, so parts keeps its former contents when the result is false.
  if (!parsed.isValid() || parsed.isRelative()) return false;
  Put(&parts.spec, parsed.toString(QUrl::FullyEncoded));
  Put(&parts.scheme, parsed.scheme().toLower());
  Put(&parts.username, parsed.userName(QUrl::FullyEncoded));
  Put(&parts.password, parsed.password(QUrl::FullyEncoded));
  Put(&parts.host, parsed.host(QUrl::FullyEncoded));
  // port() is -1 when the address names none; the part is then empty, not the scheme's default
  // such as 443.
  Put(&parts.port, parsed.port() < 0 ? QString() : QString::number(parsed.port()));
  Put(&parts.origin, Origin(parsed));
  Put(&parts.path, parsed.path(QUrl::FullyEncoded));
  Put(&parts.query, parsed.query(QUrl::FullyEncoded));
  return true;
}
