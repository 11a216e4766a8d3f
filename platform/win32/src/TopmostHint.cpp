#include "TopmostHint.h"

#include "Window.h"
#include "X11Probe.h"

#include <QWidget>

namespace win32 {

void TopmostHint::Apply(const Window& window) {
  if (window.IsChild() || !window.widget || !window.widget->internalWinId()) return;
  const unsigned long native = window.widget->internalWinId();
  const bool on = window.exStyle & WS_EX_TOPMOST;
  if (X11Probe::IsMapped(native)) {
    X11Probe::RequestNetWmState(native, "_NET_WM_STATE_ABOVE", on);
  } else {
    X11Probe::WriteNetWmState(native, "_NET_WM_STATE_ABOVE", on);
  }
}

}  // namespace win32
