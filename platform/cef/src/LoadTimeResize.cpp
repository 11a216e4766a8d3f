// Tells a page of a size its view took as the page started; window thread only.
#include "LoadTimeResize.h"

#include <QEvent>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWidget>
#include <chrono>

#include "EngineVersion.h"

namespace cefqt {

namespace {

// How long after its first load a browser's page still counts as starting: the window that made the
// browser lays it out on the loop's next turns, well within this.
constexpr auto kStarting = std::chrono::milliseconds(1000);
// How long the engine is given to hand the page its new size before the page is told.
constexpr auto kSettle = std::chrono::milliseconds(250);

}  // namespace

void LoadTimeResize::Watch(QWidget* view, QWebEnginePage* page) {
  if (!CEFQT_RESIZE_DURING_LOAD_UNHEARD) return;
  new LoadTimeResize(view, page);
}

LoadTimeResize::LoadTimeResize(QWidget* view, QWebEnginePage* page) : QObject(page), page_(page) {
  view->installEventFilter(this);
  tell_.setSingleShot(true);
  tell_.setInterval(kSettle);
  connect(&tell_, &QTimer::timeout, this, [this] { Tell(); });
  connect(page, &QWebEnginePage::loadFinished, this, [this] {
    if (!sinceLoaded_.isValid()) sinceLoaded_.start();
  });
}

bool LoadTimeResize::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (event->type() == QEvent::Resize && Starting()) tell_.start();
  return false;
}

// From the browser's creation to a little after its first page has loaded: the engine may have
// started that page at the view's size of before, and told it nothing since.
bool LoadTimeResize::Starting() const { return !sinceLoaded_.isValid() || sinceLoaded_.elapsed() < kStarting.count(); }

// A game sizes its canvas from the page's size when it starts and again at each resize event. A
// window laid out around its new browser resizes the view as the game page starts, and the page's
// one resize event then came with the old size, so the canvas kept it. The event the page missed
// comes once the engine has handed the page its size, from a world of the engine's own, to the
// page's listeners.
void LoadTimeResize::Tell() {
  page_->runJavaScript(QStringLiteral("dispatchEvent(new Event('resize'))"), QWebEngineScript::ApplicationWorld);
}

}  // namespace cefqt
