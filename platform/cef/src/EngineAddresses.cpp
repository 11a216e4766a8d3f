// The addresses that belong to the engine; window thread.
#include "EngineAddresses.h"

#include <QStringList>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "CefLog.h"

namespace cefqt {

namespace {

// Chromium's and Qt WebEngine's own schemes.
const char* const kSchemes[] = {
    "chrome", "chrome-error", "chrome-untrusted", "chrome-extension", "devtools", "view-source", "qrc",
};

// about: pages other than these the engine answers with its own.
const char* const kPageAboutPaths[] = {"blank", "srcdoc"};

bool IsPageAbout(const QUrl& url) {
  for (const char* path : kPageAboutPaths)
    if (url.path() == QLatin1String(path)) return true;
  return false;
}

}  // namespace

bool EngineAddresses::Contains(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("about")) return !IsPageAbout(url);
  for (const char* engine : kSchemes)
    if (scheme == QLatin1String(engine)) return true;
  return false;
}

bool EngineAddresses::AllowsNavigation(const QUrl& current, const QUrl& target, QWebEnginePage::NavigationType type) {
  if (!Contains(target) || type == QWebEnginePage::NavigationTypeTyped) return true;
  ReportRefused(target, current);
  return false;
}

bool EngineAddresses::AllowsRequest(const QUrl& initiator, const QUrl& target) {
  if (initiator.isEmpty() || !Contains(target)) return true;
  ReportRefused(target, initiator);
  return false;
}

void EngineAddresses::Guard(QWebEnginePage* page) {
  QWebEngineScript guard;
  guard.setName(QStringLiteral("engine addresses"));
  guard.setSourceCode(GuardScript());
  guard.setInjectionPoint(QWebEngineScript::DocumentCreation);
  guard.setWorldId(QWebEngineScript::ApplicationWorld);
  guard.setRunsOnSubFrames(true);
  page->scripts().insert(guard);
}

void EngineAddresses::ReportRefused(const QUrl& url, const QUrl& from) {
  CefLog("refused " + url.toString().left(200).toStdString() + " from " + from.toString().left(200).toStdString() +
         ": the address belongs to the engine");
}

// The navigation API's navigate event comes before the renderer asks for the address, and only the
// document's own navigations can be cancelled there; the first navigation of a new frame comes
// without one.
QString EngineAddresses::GuardScript() {
  QStringList schemes, pageAbouts;
  for (const char* scheme : kSchemes) schemes << QString::fromLatin1(scheme);
  for (const char* path : kPageAboutPaths) pageAbouts << QString::fromLatin1(path);
  return QStringLiteral(
             "(() => {"
             "  if (!window.navigation) return;"
             "  const engine = /^(?:(?:%1):|about:(?!(?:%2)(?:[?#]|$)))/i;"
             "  navigation.addEventListener('navigate', e => {"
             "    if (e.cancelable && engine.test(e.destination.url)) e.preventDefault();"
             "  });"
             "})();")
      .arg(schemes.join(QLatin1Char('|')), pageAbouts.join(QLatin1Char('|')));
}

}  // namespace cefqt
