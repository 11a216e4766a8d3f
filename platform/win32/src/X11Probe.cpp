/*
 * Each function fetches Qt's X connection anew and does nothing, or answers false, when there is
 * none, so callers need no platform check of their own. The two requests are flushed at once and
 * have no reply to wait for, while the window manager query blocks until the server answers.
 */
#include "X11Probe.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace win32 {

Display* X11Probe::QtDisplay() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

bool X11Probe::WindowManagerRunning() {
  Display* display = QtDisplay();
  if (!display) return false;
  // True asks only for an atom that already exists. If nobody ever interned the name, no window
  // manager can have set the property, and the answer is no without reading it.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &remaining, &data);
  const bool found = status == Success && data && count == 1;
  if (data) XFree(data);
  return found;
}

void X11Probe::RequestNetWmState(unsigned long window, const char* state, bool on) {
  Display* display = QtDisplay();
  if (!display) return;
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD or _NET_WM_STATE_REMOVE
  event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, state, False));
  event.xclient.data.l[3] = 1;  // the request comes from an application
  // A state change of a mapped window is asked for through the root window with these two masks,
  // where the window manager receives it.
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}

void X11Probe::RemoveIcon(unsigned long window) {
  Display* display = QtDisplay();
  if (!display) return;
  XDeleteProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False));
  XFlush(display);
}

}  // namespace win32
