/*
 * Compares a window's new outer rectangle with its screen and asks the window manager for the
 * full-screen state, or gives it back, when the answer changes.
 */
#include "FullScreenHint.h"

#include "X11Probe.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace win32 {

bool FullScreenHint::Covers(const Window& window, const QRect& outer) {
  if (window.IsChild() || window.HasFrame() || window.showState != ShowState::Normal) return false;
  QScreen* screen = QGuiApplication::screenAt(outer.center());
  return screen && outer == screen->geometry();
}

void FullScreenHint::Request(Window& window, bool on) {
  // Without a native window the flag stays as it was, so a later Follow can still send the
  // request.
  if (window.managerFullScreen == on || !window.widget || !window.widget->internalWinId()) return;
  window.managerFullScreen = on;
  X11Probe::RequestNetWmState(window.widget->internalWinId(), "_NET_WM_STATE_FULLSCREEN", on);
}

void FullScreenHint::Follow(Window& window, const QRect& outer) { Request(window, Covers(window, outer)); }

void FullScreenHint::Drop(Window& window) { Request(window, false); }

}  // namespace win32
