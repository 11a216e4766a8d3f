/*
 * Turns a window's extended style and owner into the X11 skip-taskbar state; child windows and
 * widgets without a native window are passed over, and none is created for them.
 */
#include "TaskbarHint.h"

#include "Window.h"
#include "X11Probe.h"

#include <QWidget>

namespace win32 {

bool TaskbarHint::ShowsInTaskbar(const Window& window) {
  if (window.exStyle & WS_EX_APPWINDOW) return true;
  return !window.owner && !(window.exStyle & WS_EX_TOOLWINDOW);
}

void TaskbarHint::Apply(const Window& window) {
  if (window.IsChild()) return;
  SetSkipped(window.widget, !ShowsInTaskbar(window));
}

void TaskbarHint::SetSkipped(QWidget* widget, bool skipped) {
  if (!widget || !widget->internalWinId()) return;
  X11Probe::WriteNetWmState(widget->internalWinId(), "_NET_WM_STATE_SKIP_TASKBAR", skipped);
}

}  // namespace win32
