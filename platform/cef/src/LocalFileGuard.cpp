// Keeps web pages away from the player's files; window thread only.
#include "LocalFileGuard.h"

#include <QWebEngineUrlRequestInfo>

#include "CefLog.h"

namespace cefqt {

namespace {

bool IsFile(const QUrl& url) { return url.scheme() == QLatin1String("file"); }

// A document of any scheme but file: a web page, or one it made (data:, about:blank).
bool IsNonFileDocument(const QUrl& url) { return !url.isEmpty() && !IsFile(url); }

void ReportBlocked(const QUrl& target, const QUrl& from) {
  CefLog("blocked " + target.toString().left(200).toStdString() + " from " + from.toString().left(200).toStdString() +
         ": only a file: page may open a file: address");
}

}  // namespace

bool LocalFileGuard::AllowsNavigation(const QUrl& current, const QUrl& target, QWebEnginePage::NavigationType type) {
  // A script's navigation without a click counts as a redirect, so redirects from a file: page
  // pass too; a server's redirect to a file: address the engine refuses by itself.
  if (!IsFile(target) || type == QWebEnginePage::NavigationTypeTyped || IsFile(current)) return true;
  ReportBlocked(target, current);
  return false;
}

void LocalFileGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
  if (!IsFile(info.requestUrl())) return;
  const QUrl initiator = info.initiator();
  const QUrl firstParty = info.firstPartyUrl();
  if (!IsNonFileDocument(initiator) && !IsNonFileDocument(firstParty)) return;
  ReportBlocked(info.requestUrl(), IsNonFileDocument(initiator) ? initiator : firstParty);
  info.block(true);
}

}  // namespace cefqt
