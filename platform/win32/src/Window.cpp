#include "Window.h"

#include "ThreadIdentity.h"

#include <QWidget>

namespace win32 {

// A window's procedure runs as its window's thread, whoever made the call: under Windows a message
// for another thread's window is handled on that thread, so one that reaches a window from inside
// an engine callback (a send, a focus change the callback caused) leaves the callback for the call.
LRESULT Window::Call(UINT msg, WPARAM wParam, LPARAM lParam) {
  WNDPROC current = proc;
  if (!current) return 0;
  const int depth = ThreadIdentity::SuspendEngineCallbacks();
  const LRESULT result = current(hwnd, msg, wParam, lParam);
  ThreadIdentity::ResumeEngineCallbacks(depth);
  return result;
}

RECT Window::WindowRect() const {
  if (!widget) return RECT{};
  // A child's own geometry is relative to its parent, so its screen position comes from mapping
  // its corner.
  if (IsChild() || adopted) {
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return ToRect(QRect(origin, widget->size()));
  }
  return ToRect(HasFrame() ? widget->frameGeometry() : widget->geometry());
}

RECT Window::PosRect() const {
  if (!widget) return RECT{};
  if (IsChild() || adopted) return ToRect(widget->geometry());
  return WindowRect();
}

QPoint Window::ClientOrigin() const {
  if (!widget) return {};
  return widget->mapToGlobal(QPoint(0, 0));
}

QPoint Window::MovePosition() const {
  if (!widget) return {};
  return (IsChild() || adopted) ? widget->pos() : ClientOrigin();
}

SIZE Window::ClientSize() const {
  if (!widget) return SIZE{};
  return SIZE{widget->width(), widget->height()};
}

// QRect::right() is inclusive and RECT's right is not: left 10 with width 100 has right() 109 but
// must give 110.
RECT ToRect(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace win32
