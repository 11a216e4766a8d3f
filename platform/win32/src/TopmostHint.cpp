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
    // A request to leave a layer the window is not in is not harmless: a window manager may take
    // it as a request for the normal layer, below its taskbar, even for a full-screen window.
    if (X11Probe::HasNetWmState(native, "_NET_WM_STATE_ABOVE") == on) return;
    X11Probe::RequestNetWmState(native, "_NET_WM_STATE_ABOVE", on);
  } else {
    X11Probe::WriteNetWmState(native, "_NET_WM_STATE_ABOVE", on);
  }
}

}  // namespace win32
