/*
 * Filters Ctrl+wheel events out of the view's widget tree and posts each vertical turn to the
 * parent of the browser's window, keeping the event from the page even when there is nothing to
 * post.
 */
#include "ZoomWheel.h"

#include <QWheelEvent>
#include <QWidget>

#include <windows.h>

namespace cefqt {

ZoomWheel::ZoomWheel(QWidget* view, CefBrowser* browser) : ViewTreeWatcher(view), browser_(browser) {}

void ZoomWheel::Watch(QWidget* view, CefBrowser* browser) {
  auto* watcher = new ZoomWheel(view, browser);
  watcher->WatchTree(view);
}

bool ZoomWheel::Watched(QObject*, QEvent* event) {
  if (event->type() != QEvent::Wheel) return false;
  const auto& wheel = *static_cast<QWheelEvent*>(event);
  if (!(wheel.modifiers() & Qt::ControlModifier)) return false;
  HandOn(wheel);
  return true;
}

// A touchpad's small steps add up in the window as Windows' wheel deltas do.
void ZoomWheel::HandOn(const QWheelEvent& event) {
  const int delta = event.angleDelta().y();
  const HWND parent = GetParent(browser_->GetHost()->GetWindowHandle());
  if (delta == 0 || !parent) return;
  const QPoint where = event.globalPosition().toPoint();
  // The delta travels as a signed 16-bit value in the high word: -120 becomes 0xFF88 and reads
  // back as -120. The position is in screen coordinates, as WM_MOUSEWHEEL expects.
  PostMessageW(parent, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(static_cast<short>(delta))),
               MAKELPARAM(where.x(), where.y()));
}

}  // namespace cefqt
