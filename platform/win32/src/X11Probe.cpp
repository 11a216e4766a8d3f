/*
 * Reads and changes window properties through Qt's own X connection. Each operation looks the
 * connection up again and does nothing, or answers false, when there is none. A window state can
 * be changed in two ways: by a message that leaves the change to the window manager, or by
 * rewriting the property's atom list directly. The direct way and the state query read that list
 * through the same helper, and the operations that change something flush at the end.
 */
#include "X11Probe.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace win32 {
namespace {

std::vector<Atom> ReadStates(Display* display, ::Window native, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::vector<Atom> states;
  // A window without the property still answers Success, but with format 0, so the result is an
  // empty list.
  if (XGetWindowProperty(display, native, property, 0, 64, False, XA_ATOM, &type, &format, &count, &remaining, &data) ==
          Success &&
      data && format == 32) {
    // Xlib hands out format 32 items as C longs, 8 bytes each on 64-bit Linux, so they are read as
    // Atom and not as 32-bit integers.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    states.assign(atoms, atoms + count);
  }
  if (data) XFree(data);
  return states;
}

}  // namespace

Display* X11Probe::QtDisplay() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

bool X11Probe::WindowManagerRunning() {
  Display* display = QtDisplay();
  if (!display) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &remaining, &data);
  // A property of another type also answers Success, with a count of 0, so the count has to be
  // checked too.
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
  // The event goes to the root window with these masks because the window manager is the client
  // listening there for substructure requests.
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}

void X11Probe::WriteNetWmState(unsigned long window, const char* state, bool on) {
  Display* display = QtDisplay();
  if (!display || !window) return;
  const Atom property = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom atom = XInternAtom(display, state, False);
  std::vector<Atom> states = ReadStates(display, window, property);
  const bool present = std::find(states.begin(), states.end(), atom) != states.end();
  // Stopping here keeps an atom from being listed twice: adding B to {A, B} writes nothing, while
  // removing it writes {A}.
  if (present == on) return;
  if (on)
    states.push_back(atom);
  else
    states.erase(std::remove(states.begin(), states.end(), atom), states.end());
  XChangeProperty(display, window, property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
  XFlush(display);
}

bool X11Probe::HasNetWmState(unsigned long window, const char* state) {
  Display* display = QtDisplay();
  if (!display || !window) return false;
  const std::vector<Atom> states = ReadStates(display, window, XInternAtom(display, "_NET_WM_STATE", False));
  return std::find(states.begin(), states.end(), XInternAtom(display, state, False)) != states.end();
}

// A window that no longer exists answers with an X error, which Qt's handler ignores: unmapped.
bool X11Probe::IsMapped(unsigned long window) {
  Display* display = QtDisplay();
  if (!display || !window) return false;
  XWindowAttributes attributes = {};
  // A mapped window with an unmapped ancestor is IsUnviewable and counts as mapped here.
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state != IsUnmapped;
}

void X11Probe::RemoveIcon(unsigned long window) {
  Display* display = QtDisplay();
  if (!display) return;
  XDeleteProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False));
  XFlush(display);
}

}  // namespace win32
