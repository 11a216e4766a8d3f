// Offers each drag that enters a browser's view from outside to the client's drag handler, and keeps
// a drag the handler cancels away from the view and every widget inside it, so the engine neither
// delivers it to the page nor opens what it carries; the source hears that the drop is refused.
// Window thread only; the view owns the gate, which holds only a weak link to its browser.
#pragma once

#include "ViewTreeWatcher.h"

#include "include/cef_browser.h"

class QDragEnterEvent;
class QDropEvent;
class QWidget;

namespace cefqt {

class DragGate : public ViewTreeWatcher {
 public:
  static void Watch(QWidget* view, CefBrowser* browser);

 private:
  DragGate(QWidget* view, CefBrowser* browser);
  bool Watched(QObject* watched, QEvent* event) override;
  // The handler's answer for a drag that enters: true cancels it.
  bool Ask(const QDropEvent& event);

  CefBrowser* browser_;
  // The entry being dispatched, until the dispatch is over, and the handler's answer to it.
  const QDragEnterEvent* asked_ = nullptr;
  bool refused_ = false;
};

}  // namespace cefqt
