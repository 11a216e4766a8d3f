// Offers the key presses of a browser's view and of every widget inside it to the client's
// keyboard handler before the page gets them; window thread only. The view owns the relay; the
// relay holds only a weak link to its browser, which outlives the view's events.
#pragma once

#include "ViewTreeWatcher.h"

#include "include/cef_browser.h"

class QKeyEvent;
class QWidget;

namespace cefqt {

class KeyRelay : public ViewTreeWatcher {
 public:
  // Watches `view` and the widgets the engine puts inside it later.
  static void Watch(QWidget* view, CefBrowser* browser);

 private:
  KeyRelay(QWidget* view, CefBrowser* browser);
  bool Watched(QObject* watched, QEvent* event) override;
  bool Offer(const QKeyEvent& event);

  CefBrowser* browser_;
};

}  // namespace cefqt
