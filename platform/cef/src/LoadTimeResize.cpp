#include "LoadTimeResize.h"

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "EngineVersion.h"

namespace cefqt {

namespace {

// A game sizes its canvas from the page's size when it starts and again at each resize event. A
// window laid out around its new browser resizes the view as the game page starts; this engine then
// gives the page one resize event that still carries the old size, and none when the page has the
// new one, so the canvas kept the old size. From the engine's own world, each frame of the
// document's first seconds (until 3 s after its load; 10 s from its start while it has not loaded)
// compares the page's size with the one its last resize event carried, and gives the page the
// event it missed. The resize steps of a frame run before its animation
// frame callbacks, so a resize event the engine does send is heard first, never doubled.
const char kSource[] = R"((() => {
  const starting = 3000, longest = 10000;
  let heard = innerWidth + 'x' + innerHeight;
  addEventListener('resize', () => { heard = innerWidth + 'x' + innerHeight; });
  let loaded;
  addEventListener('load', () => { loaded = performance.now(); });
  const look = () => {
    const size = innerWidth + 'x' + innerHeight;
    if (size !== heard) {
      heard = size;
      dispatchEvent(new Event('resize'));
    }
    const until = loaded === undefined ? longest : loaded + starting;
    if (performance.now() < until) requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
})();)";

}  // namespace

void LoadTimeResize::Install(QWebEnginePage* page) {
  if (!CEFQT_RESIZE_DURING_LOAD_UNHEARD) return;
  QWebEngineScript script;
  script.setName(QStringLiteral("tessvane-load-time-resize"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(QString::fromLatin1(kSource));
  page->scripts().insert(script);
}

}  // namespace cefqt
