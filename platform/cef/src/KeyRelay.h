// Offers the key presses of a browser's view and of every widget inside it to the client's
// keyboard handler before the page gets them; window thread only. The view owns the relay; the
// relay holds only a weak link to its browser, which outlives the view's events.
#pragma once

#include "ViewTreeWatcher.h"

class QKeyEvent;
class QWidget;

namespace cefqt {

class Browser;

class KeyRelay : public ViewTreeWatcher {
 public:
  // Watches `view` and the widgets the engine puts inside it later.
  static void Watch(QWidget* view, Browser* browser);

 private:
  KeyRelay(QWidget* view, Browser* browser);
  bool Watched(QObject* watched, QEvent* event) override;
  bool Press(const QKeyEvent& event);
  bool Release(const QKeyEvent& event);
  bool Offer(const QKeyEvent& event);
  // Escape in full screen is the browser's, as in a browser tab: it leaves the page's full screen
  // (the client is offered it first and leaves the window's) and the page never sees it.
  bool TakesEscape(const QKeyEvent& event) const;
  static bool EngineHoldsThePointer();

  QWidget* view_;
  Browser* browser_;
  // A press the page did not get: its release and repeats up to the next press are kept from the
  // page too, as the engine does for a key its browser handled, so the page never sees half a key.
  bool withholding_ = false;
  // Escape left the window's full screen while the engine held the pointer (pointer lock): its
  // release goes to the engine, which gives the pointer back then, as it does outside full screen.
  bool escapeFreesPointer_ = false;
};

}  // namespace cefqt
