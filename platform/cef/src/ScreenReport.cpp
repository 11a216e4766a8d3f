#include "ScreenReport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace cefqt {
namespace {

const char kScriptName[] = "tessvane-screen";

// Runs in the page's own world before its scripts: the four sizes of `screen` read the monitor's
// while the document has an element in full screen, the engine's otherwise. Running it again with
// other values takes over from the run before.
const char kTemplate[] = R"((() => {
  const monitor = {width: %1, height: %2, availWidth: %3, availHeight: %4};
  for (const name of Object.keys(monitor)) {
    const engine = Object.getOwnPropertyDescriptor(Screen.prototype, name);
    if (!engine || !engine.get) continue;
    Object.defineProperty(Screen.prototype, name, {
      configurable: true,
      enumerable: engine.enumerable,
      get: {[name]() { return document.fullscreenElement ? monitor[name] : engine.get.call(this); }}[name],
    });
  }
})();)";

}  // namespace

ScreenReport::ScreenReport(QWebEnginePage* page) : QObject(page), page_(page) {
  Follow(QGuiApplication::primaryScreen());
}

QString ScreenReport::Source(const QScreen& screen) {
  const QRect whole = screen.geometry();
  const QRect work = screen.availableGeometry();
  return QString::fromLatin1(kTemplate).arg(whole.width()).arg(whole.height()).arg(work.width()).arg(work.height());
}

void ScreenReport::Follow(const QScreen* screen) {
  if (!screen) return;
  const QString source = Source(*screen);
  if (source == source_) return;
  const bool shown = !source_.isEmpty();
  source_ = source;
  QWebEngineScriptCollection& scripts = page_->scripts();
  for (const QWebEngineScript& old : scripts.find(QString::fromLatin1(kScriptName))) scripts.remove(old);
  QWebEngineScript script;
  script.setName(QString::fromLatin1(kScriptName));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(source);
  scripts.insert(script);
  if (shown) page_->runJavaScript(source, QWebEngineScript::MainWorld);
}

}  // namespace cefqt
