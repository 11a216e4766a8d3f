// Takes a wheel turned with Ctrl held over a browser's page away from the engine and hands it to the
// browser's parent window as WM_MOUSEWHEEL (MK_CONTROL), as Windows passes a wheel its child leaves
// to the parent: the program's window decides how far the page zooms, in its own steps, and keeps
// the level. Window thread only; the view owns the watcher, which holds only a weak link to its
// browser.
#pragma once

#include "ViewTreeWatcher.h"

#include "include/cef_browser.h"

class QWidget;
class QWheelEvent;

namespace cefqt {

class ZoomWheel : public ViewTreeWatcher {
 public:
  static void Watch(QWidget* view, CefBrowser* browser);

 private:
  ZoomWheel(QWidget* view, CefBrowser* browser);
  bool Watched(QObject* watched, QEvent* event) override;
  void HandOn(const QWheelEvent& event);

  CefBrowser* browser_;
};

}  // namespace cefqt
