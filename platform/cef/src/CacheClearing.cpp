#include "CacheClearing.h"

#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <chrono>
#include <memory>

#include "Browser.h"
#include "EngineVersion.h"
#include "WebPage.h"

namespace cefqt {

namespace {

using namespace std::chrono_literals;

constexpr auto kPollInterval = 25ms;
// A renderer that takes this long to empty two stores is not going to: the call fails.
constexpr auto kClearingDeadline = 10s;
#if !CEFQT_CACHE_CLEAR_COMPLETION
constexpr auto kUnsignalledEmptying = 3s;
#endif

QString OriginOf(const QUrl& url) {
  return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
      .toString(QUrl::StripTrailingSlash);
}

// The page's scripts run in a world of their own: this script, in the application's world, reaches
// the same origin's stores without anything the page defined in between. Its outcome waits in a global
// of that world until it is read.
QString ClearingScript(const QString& flag, bool cacheStorage, bool serviceWorkers) {
  return QStringLiteral(
             "(() => { const jobs = [];"
             " if (%2 && self.caches) jobs.push(caches.keys().then(n => Promise.all(n.map(k => caches.delete(k)))));"
             " if (%3 && navigator.serviceWorker) jobs.push(navigator.serviceWorker.getRegistrations()"
             "   .then(r => Promise.all(r.map(s => s.unregister()))));"
             " self['%1'] = 'pending';"
             " Promise.all(jobs).then(() => { self['%1'] = 'done'; }, e => { self['%1'] = 'failed: ' + e; });"
             "})()")
      .arg(flag, cacheStorage ? QStringLiteral("true") : QStringLiteral("false"),
           serviceWorkers ? QStringLiteral("true") : QStringLiteral("false"));
}

// Reads the script's outcome until it is there, the page goes or the deadline passes.
void AwaitOutcome(QPointer<WebPage> page, const QString& flag, std::chrono::steady_clock::time_point deadline,
                  const DevToolsDone& done) {
  if (!page) return done(false, DevToolsError(kDevToolsServerError, QStringLiteral("the browser closed")));
  page->runJavaScript(
      QStringLiteral("self['%1']").arg(flag), QWebEngineScript::ApplicationWorld,
      [page, flag, deadline, done](const QVariant& outcome) {
        const QString text = outcome.toString();
        if (text == QLatin1String("done")) return done(true, QJsonObject());
        if (text.startsWith(QLatin1String("failed"))) return done(false, DevToolsError(kDevToolsServerError, text));
        if (text != QLatin1String("pending")) {
          return done(false, DevToolsError(kDevToolsServerError, QStringLiteral("the page went away meanwhile")));
        }
        if (std::chrono::steady_clock::now() > deadline) {
          return done(false, DevToolsError(kDevToolsServerError, QStringLiteral("the page did not finish in time")));
        }
        QTimer::singleShot(kPollInterval, page,
                           [page, flag, deadline, done] { AwaitOutcome(page, flag, deadline, done); });
      });
}

// The engine empties its HTTP cache and then starts its network side afresh, which reads the cookies
// back from the profile's files: a session cookie (the portal's login, most often) would be gone, for
// the engine writes session cookies there but reads them back only when told to keep them. It is told
// so, from here on, before the cache goes; the next launch still drops them, as it drops every
// session cookie. (A profile kept in memory has no files, and keeps no cookie across the emptying.)
void KeepSessionCookies(QWebEngineProfile& profile) {
  if (profile.persistentCookiesPolicy() != QWebEngineProfile::AllowPersistentCookies) return;
  profile.setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
}

}  // namespace

void CacheClearing::ClearBrowserCache(Browser& browser, const QJsonObject&, const DevToolsDone& done) {
  QWebEngineProfile* profile = browser.Page() ? browser.Page()->profile() : nullptr;
  if (!profile) return done(false, DevToolsError(kDevToolsServerError, QStringLiteral("the browser closed")));
  KeepSessionCookies(*profile);
#if CEFQT_CACHE_CLEAR_COMPLETION
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(profile, &QWebEngineProfile::clearHttpCacheCompleted, profile, [connection, done] {
    QObject::disconnect(*connection);
    done(true, QJsonObject());
  });
  profile->clearHttpCache();
#else
  // The engine restarts its network side once the files are gone, at a moment nothing tells, and a
  // navigation under way across that restart never ends. The answer waits out the emptying of a
  // cache of a game's size, so that the reload a player asks for with it comes after the restart.
  profile->clearHttpCache();
  QTimer::singleShot(kUnsignalledEmptying, profile, [done] { done(true, QJsonObject()); });
#endif
}

void CacheClearing::ClearDataForOrigin(Browser& browser, const QJsonObject& params, const DevToolsDone& done) {
  static const QSet<QString> kAvailable = {QStringLiteral("cache_storage"), QStringLiteral("service_workers")};
  const QString origin = params.value(QStringLiteral("origin")).toString();
  QStringList types;
  for (const QString& type : params.value(QStringLiteral("storageTypes")).toString().split(',', Qt::SkipEmptyParts)) {
    types << type.trimmed();
  }
  if (origin.isEmpty() || types.isEmpty()) {
    return done(false, DevToolsError(kDevToolsInvalidParams, QStringLiteral("origin and storageTypes are needed")));
  }
  for (const QString& type : types) {
    if (!kAvailable.contains(type)) {
      return done(false, DevToolsError(kDevToolsInvalidParams, QStringLiteral("storage type not available: ") + type));
    }
  }
  QPointer<WebPage> page = browser.Page();
  if (!page || OriginOf(page->url()) != origin) {
    return done(false, DevToolsError(kDevToolsServerError, QStringLiteral("the browser does not show ") + origin));
  }
  static int next = 0;
  const QString flag = QStringLiteral("__tessvaneStorageCleared%1").arg(++next);
  const bool cacheStorage = types.contains(QStringLiteral("cache_storage"));
  const bool serviceWorkers = types.contains(QStringLiteral("service_workers"));
  page->runJavaScript(ClearingScript(flag, cacheStorage, serviceWorkers), QWebEngineScript::ApplicationWorld,
                      [page, flag, done](const QVariant&) {
                        AwaitOutcome(page, flag, std::chrono::steady_clock::now() + kClearingDeadline, done);
                      });
}

}  // namespace cefqt
