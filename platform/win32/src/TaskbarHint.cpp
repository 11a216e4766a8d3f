/*
 * Edits the window's _NET_WM_STATE list: reads it, adds or removes the skip-taskbar atom, and
 * writes the list back with the other states it read. Apply works out the wanted value from the
 * window's styles and owner and passes over child windows. SetSkipped does the X work, and writes
 * nothing when the state already matches.
 */
#include "TaskbarHint.h"

#include "Window.h"
#include "X11Probe.h"

#include <QWidget>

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
  if (XGetWindowProperty(display, native, property, 0, 64, False, XA_ATOM, &type, &format, &count, &remaining, &data) ==
          Success &&
      data && format == 32) {
    // Xlib returns format 32 data as an array of longs, even where a long has 64 bits, so it can
    // be read as Atoms and count is in items, not bytes.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    states.assign(atoms, atoms + count);
  }
  if (data) XFree(data);
  return states;
}

}  // namespace

bool TaskbarHint::ShowsInTaskbar(const Window& window) {
  if (window.exStyle & WS_EX_APPWINDOW) return true;
  return !window.owner && !(window.exStyle & WS_EX_TOOLWINDOW);
}

void TaskbarHint::Apply(const Window& window) {
  if (window.IsChild()) return;
  SetSkipped(window.widget, !ShowsInTaskbar(window));
}

void TaskbarHint::SetSkipped(QWidget* widget, bool skipped) {
  Display* display = X11Probe::QtDisplay();
  // internalWinId only reports an existing native window, while winId would create one.
  if (!display || !widget || !widget->internalWinId()) return;
  const auto native = static_cast<::Window>(widget->internalWinId());
  const Atom property = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom skip = XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False);
  std::vector<Atom> states = ReadStates(display, native, property);
  const bool skipping = std::find(states.begin(), states.end(), skip) != states.end();
  if (skipping == skipped) return;
  if (skipped)
    states.push_back(skip);
  else
    states.erase(std::remove(states.begin(), states.end(), skip), states.end());
  XChangeProperty(display, native, property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
  XFlush(display);
}

}  // namespace win32
