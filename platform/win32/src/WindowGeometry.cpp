/*
 * Moves, sizes, stacks, shows and hides windows, and tells their procedures through
 * WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED. SetPos is the central path: the procedure may edit
 * the request, the widget then takes it, and Announce reports the outcome. Changes that begin in
 * Qt enter through ReportFromQt, which applyingGeometry silences while SetPos works. Both paths
 * share reportedRect, the last announced rectangle. A mouse drag is recorded at the press and
 * carried out through SetPos once the mouse has moved far enough.
 */
#include "WindowGeometry.h"

#include "FullScreenHint.h"
#include "TopmostHint.h"
#include "WindowRegistry.h"
#include "WindowStyle.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <map>

namespace win32 {
namespace {

// HTCAPTION is absent because it means a move; callers test for it before at(), which throws on a
// missing key.
const std::map<int, Qt::Edges>& ResizeEdges() {
  static const std::map<int, Qt::Edges> table = {
      {HTLEFT, Qt::LeftEdge},
      {HTRIGHT, Qt::RightEdge},
      {HTTOP, Qt::TopEdge},
      {HTBOTTOM, Qt::BottomEdge},
      {HTTOPLEFT, Qt::TopEdge | Qt::LeftEdge},
      {HTTOPRIGHT, Qt::TopEdge | Qt::RightEdge},
      {HTBOTTOMLEFT, Qt::BottomEdge | Qt::LeftEdge},
      {HTBOTTOMRIGHT, Qt::BottomEdge | Qt::RightEdge},
  };
  return table;
}

WINDOWPOS PosOf(const Window& window, UINT flags) {
  const RECT r = window.PosRect();
  return WINDOWPOS{window.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, flags};
}

}  // namespace

// QRect's right() is left + width - 1, but both rectangles have that offset, so it cancels. A
// frame at 96,100 around a client at 100,130 gives left 4 and top 30.
QMargins WindowGeometry::FrameMargins(const Window& window) {
  if (!window.widget || !window.HasFrame()) return {};
  const QRect frame = window.widget->frameGeometry();
  const QRect client = window.widget->geometry();
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

// Qt's setGeometry excludes the frame, so the margins come off first: with 4, 30, 4, 4 an outer
// 400 x 300 leaves a client of 392 x 266. An outer rectangle smaller than its frame ends at zero,
// not at a negative size.
void WindowGeometry::ApplyWindowRect(Window& window, const QRect& outer) {
  if (!window.widget) return;
  QRect target = (window.IsChild() || window.adopted) ? outer : outer.marginsRemoved(FrameMargins(window));
  target.setWidth(std::max(0, target.width()));
  target.setHeight(std::max(0, target.height()));
  if (!window.IsChild()) FullScreenHint::Follow(window, outer);
  window.widget->setGeometry(target);
}

void WindowGeometry::RememberNormal(Window& window) {
  if (!window.widget || window.IsChild() || window.showState != ShowState::Normal) return;
  window.normalGeometry = window.widget->geometry();
}

// Flags describe the change since the last announcement, not the request: from 10,10 to 30,10 at
// the same size, only kSwpNoClientSize is added.
void WindowGeometry::Announce(Window& window, UINT flags) {
  const RECT now = window.PosRect();
  const RECT& before = window.reportedRect;
  if (now.left == before.left && now.top == before.top) flags |= kSwpNoClientMove;
  if (now.right - now.left == before.right - before.left && now.bottom - now.top == before.bottom - before.top) {
    flags |= kSwpNoClientSize;
  }
  // Stored after the comparisons, since `before` refers to it, and ahead of the call, so a nested
  // change inside the procedure compares with this rectangle.
  window.reportedRect = now;
  WINDOWPOS pos = PosOf(window, flags);
  window.Call(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

void WindowGeometry::ReportFromQt(Window& window) {
  if (window.applyingGeometry || window.destroying || !window.widget) return;
  if (SameRect(window.PosRect(), window.reportedRect)) return;
  // While a requested state is unconfirmed, or Qt already has the window in another state, this
  // geometry may belong to that state and must not replace normalGeometry.
  if (!window.pendingState && window.widget->windowState() == Qt::WindowNoState) RememberNormal(window);
  // The widget has already changed, so edits the procedure makes here are not applied.
  WINDOWPOS changing = PosOf(window, SWP_NOZORDER | SWP_NOACTIVATE);
  window.Call(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&changing));
  Announce(window, SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowGeometry::ShowWidget(Window& window, bool activate) {
  window.style |= WS_VISIBLE;
  if (!window.widget) return;
  // Set for this one show and then put back, so a widget that had the attribute itself keeps it.
  const bool quiet = window.widget->testAttribute(Qt::WA_ShowWithoutActivating);
  window.widget->setAttribute(Qt::WA_ShowWithoutActivating, quiet || !activate);
  window.widget->show();
  window.widget->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
  if (activate && !window.IsChild()) window.widget->activateWindow();
}

void WindowGeometry::HideWidget(Window& window) {
  window.style &= ~WS_VISIBLE;
  if (window.widget) window.widget->hide();
}

void WindowGeometry::Restack(Window& window, HWND insertAfter) {
  if (!window.widget) return;
  if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    const DWORD before = window.exStyle;
    window.exStyle = insertAfter == HWND_TOPMOST ? (before | WS_EX_TOPMOST) : (before & ~WS_EX_TOPMOST);
    // A repeated request leaves style and layer alone and only raises the window.
    if (before != window.exStyle) {
      WindowStyle::Apply(window);
      TopmostHint::Apply(window);
    }
    window.widget->raise();
    return;
  }
  if (insertAfter == HWND_TOP) return window.widget->raise();
  if (insertAfter == HWND_BOTTOM) return window.widget->lower();
  auto above = WindowRegistry::Instance().Find(insertAfter);
  // stackUnder orders siblings only; with an unknown handle or another parent the order stays as
  // it is.
  if (above && above->widget && above->widget->parentWidget() == window.widget->parentWidget()) {
    window.widget->stackUnder(above->widget);
  }
}

bool WindowGeometry::SetPos(Window& window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WINDOWPOS pos{window.hwnd, insertAfter, x, y, cx, cy, flags};
  const RECT current = window.PosRect();
  // The caller's ignored values give way to current ones, so the procedure sees a whole rectangle:
  // a resize passing 0,0 for a window at 50,60 continues with 50,60.
  if (flags & SWP_NOMOVE) pos.x = current.left, pos.y = current.top;
  if (flags & SWP_NOSIZE) pos.cx = current.right - current.left, pos.cy = current.bottom - current.top;
  // The procedure may alter pos in place, so from here on pos.flags counts, not flags.
  if (!(flags & SWP_NOSENDCHANGING)) window.Call(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  if (!window.widget) return false;
  // False only for SWP_NOSIZE without SWP_FRAMECHANGED, so a plain move does not ask for the
  // client area again.
  if ((pos.flags & (SWP_FRAMECHANGED | SWP_NOSIZE)) != SWP_NOSIZE) {
    WindowStyle::AskClientArea(window, RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy}, &pos);
  }
  window.applyingGeometry = true;
  if (pos.flags & SWP_FRAMECHANGED) WindowStyle::Apply(window);
  if ((pos.flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
    ApplyWindowRect(window, QRect(pos.x, pos.y, pos.cx, pos.cy));
  }
  if (!(pos.flags & SWP_NOZORDER)) Restack(window, pos.hwndInsertAfter);
  // Comes after geometry and stacking, so a hidden window appears in its new place instead of
  // jumping there.
  if (pos.flags & SWP_SHOWWINDOW) ShowWidget(window, !(pos.flags & SWP_NOACTIVATE));
  if (pos.flags & SWP_HIDEWINDOW) HideWidget(window);
  window.applyingGeometry = false;
  // ReportFromQt was silenced during the change, so the normal geometry is stored here.
  RememberNormal(window);
  Announce(window, pos.flags);
  return true;
}

// Only records the press. The record goes to the top-level window, so a press in a child drags the
// whole window.
void WindowGeometry::StartMoveOrResize(Window& window, int hitTest, const QPoint& cursor) {
  if (!window.widget) return;
  if (hitTest != HTCAPTION && ResizeEdges().find(hitTest) == ResizeEdges().end()) return;
  QWidget* top = window.widget->window();
  auto root = WindowRegistry::Instance().FindByWidget(top);
  if (!root) return;
  root->drag = std::make_unique<DragState>(DragState{hitTest, cursor, top->geometry()});
}

// A window manager that takes the move over grabs the pointer, so no motion reaches us; when
// motion keeps arriving (no manager, or one that ignored the request) we move the window ourselves.
void WindowGeometry::HandToWindowManager(QWidget& top, int hitTest) {
  // Forces the native window into being; without one windowHandle() is null.
  top.winId();
  QWindow* handle = top.windowHandle();
  if (hitTest == HTCAPTION) {
    handle->startSystemMove();
  } else {
    handle->startSystemResize(ResizeEdges().at(hitTest));
  }
}

// Works from the geometry at the press, so steps do not add up errors. A dragged edge stops at the
// opposite one: a left edge at 100, pulled by 250 with right() at 299, stops at 299, leaving width
// 1.
QRect WindowGeometry::DraggedRect(const DragState& drag, const QPoint& cursor) {
  const QPoint delta = cursor - drag.startCursor;
  QRect r = drag.startGeometry;
  if (drag.hitTest == HTCAPTION) return r.translated(delta);
  const Qt::Edges edges = ResizeEdges().at(drag.hitTest);
  if (edges & Qt::LeftEdge) r.setLeft(std::min(r.left() + delta.x(), r.right()));
  if (edges & Qt::RightEdge) r.setRight(std::max(r.right() + delta.x(), r.left()));
  if (edges & Qt::TopEdge) r.setTop(std::min(r.top() + delta.y(), r.bottom()));
  if (edges & Qt::BottomEdge) r.setBottom(std::max(r.bottom() + delta.y(), r.top()));
  return r;
}

bool WindowGeometry::ContinueDrag(Window& window, const QPoint& cursor, bool buttonHeld) {
  if (!window.drag || !window.widget) return false;
  // The release went to a window manager that carried the drag out.
  if (!buttonHeld) {
    window.drag.reset();
    return false;
  }
  DragState& drag = *window.drag;
  // Both axes are added: with a distance of 10, a move of 4 and 5 still waits. Once started,
  // coming back near the press keeps dragging.
  if (!drag.started && (cursor - drag.startCursor).manhattanLength() < QApplication::startDragDistance()) return true;
  const bool starting = !drag.started;
  drag.started = true;
  // The window catches up with the mouse before a window manager takes the drag from here.
  const QRect r = DraggedRect(drag, cursor).marginsAdded(FrameMargins(window));
  // SetPos expects the outer rectangle, hence the margins added to the dragged client geometry;
  // ApplyWindowRect takes them off again.
  SetPos(window, nullptr, r.x(), r.y(), r.width(), r.height(), SWP_NOZORDER | SWP_NOACTIVATE);
  if (starting) HandToWindowManager(*window.widget, drag.hitTest);
  return true;
}

// True also for a press that never passed the drag distance.
bool WindowGeometry::EndDrag(Window& window) {
  if (!window.drag) return false;
  window.drag.reset();
  return true;
}

}  // namespace win32
