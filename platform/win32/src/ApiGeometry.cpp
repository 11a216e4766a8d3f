// Position, size, show state, placement, screens and painting.
#include "Application.h"
#include "Diagnostics.h"
#include "ForeignWindows.h"
#include "PaintRegistry.h"
#include "WindowGeometry.h"
#include "WindowRegistry.h"
#include "WindowState.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <QtWidgets/private/qwidget_p.h>
#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

using namespace win32;

namespace {

// Null without an application or a screen. The three rectangle helpers below then give an empty
// QRect, so screen sizes come out as 0 rather than crashing.
QScreen* Primary() { return Application::Ensure() ? QGuiApplication::primaryScreen() : nullptr; }

QRect PrimaryGeometry() {
  QScreen* screen = Primary();
  return screen ? screen->geometry() : QRect();
}

QRect PrimaryWorkArea() {
  QScreen* screen = Primary();
  return screen ? screen->availableGeometry() : QRect();
}

QRect VirtualGeometry() {
  QScreen* screen = Primary();
  return screen ? screen->virtualGeometry() : QRect();
}

int DragDistance() { return Application::Ensure() ? QGuiApplication::styleHints()->startDragDistance() : 4; }

// Metrics of the standard Windows look; a skinned window draws its own frame anyway.
constexpr int kCaption = 23;
constexpr int kBorder = 1;
constexpr int kFrame = 4;

// The table holds functions, not numbers, because it is built once while screens may be added,
// removed or resized later; each lookup measures afresh. With a work area of 1920 by 1040,
// SM_CYFULLSCREEN is 1040 - 23 = 1017 and SM_CXMAXIMIZED is 1920 + 2 * 4 = 1928, as a maximized
// window's frame hangs over the edge on both sides.
const std::map<int, std::function<int()>>& Metrics() {
  static const std::map<int, std::function<int()>> table = {
      {SM_CXSCREEN, [] { return PrimaryGeometry().width(); }},
      {SM_CYSCREEN, [] { return PrimaryGeometry().height(); }},
      {SM_CXFULLSCREEN, [] { return PrimaryWorkArea().width(); }},
      {SM_CYFULLSCREEN, [] { return PrimaryWorkArea().height() - kCaption; }},
      {SM_CXMAXIMIZED, [] { return PrimaryWorkArea().width() + 2 * kFrame; }},
      {SM_CYMAXIMIZED, [] { return PrimaryWorkArea().height() + 2 * kFrame; }},
      {SM_CXMAXTRACK, [] { return VirtualGeometry().width() + 2 * kFrame; }},
      {SM_CYMAXTRACK, [] { return VirtualGeometry().height() + 2 * kFrame; }},
      {SM_XVIRTUALSCREEN, [] { return VirtualGeometry().x(); }},
      {SM_YVIRTUALSCREEN, [] { return VirtualGeometry().y(); }},
      {SM_CXVIRTUALSCREEN, [] { return VirtualGeometry().width(); }},
      {SM_CYVIRTUALSCREEN, [] { return VirtualGeometry().height(); }},
      {SM_CMONITORS, [] { return Application::Ensure() ? static_cast<int>(QGuiApplication::screens().size()) : 1; }},
      {SM_CXDRAG, [] { return DragDistance(); }},
      {SM_CYDRAG, [] { return DragDistance(); }},
      {SM_CXDOUBLECLK, [] { return 4; }},
      {SM_CYDOUBLECLK, [] { return 4; }},
      {SM_CYCAPTION, [] { return kCaption; }},
      {SM_CXBORDER, [] { return kBorder; }},
      {SM_CYBORDER, [] { return kBorder; }},
      {SM_CXDLGFRAME, [] { return 3; }},
      {SM_CYDLGFRAME, [] { return 3; }},
      {SM_CXFRAME, [] { return kFrame; }},
      {SM_CYFRAME, [] { return kFrame; }},
      {SM_CXPADDEDBORDER, [] { return 4; }},
      {SM_CXICON, [] { return 32; }},
      {SM_CYICON, [] { return 32; }},
      {SM_CXSMICON, [] { return 16; }},
      {SM_CYSMICON, [] { return 16; }},
      {SM_CXCURSOR, [] { return 32; }},
      {SM_CYCURSOR, [] { return 32; }},
      {SM_CXMIN, [] { return 112; }},
      {SM_CYMIN, [] { return 27; }},
      {SM_CXMINTRACK, [] { return 112; }},
      {SM_CYMINTRACK, [] { return 27; }},
      {SM_CXSIZE, [] { return 36; }},
      {SM_CYSIZE, [] { return 22; }},
      {SM_CYMENU, [] { return 20; }},
      {SM_CXVSCROLL, [] { return 17; }},
      {SM_CYHSCROLL, [] { return 17; }},
  };
  return table;
}

// The handle is the screen's place in Qt's list plus one, so that the first screen does not become
// a null handle: index 1 gives handle 2. It is valid only as long as the list keeps its order, so
// a handle kept across a change of screens may name another one. ScreenOf is the inverse and must
// change together with this.
HMONITOR MonitorOf(QScreen* screen) {
  const auto screens = QGuiApplication::screens();
  const auto index = screens.indexOf(screen);
  return index < 0 ? nullptr : reinterpret_cast<HMONITOR>(static_cast<ULONG_PTR>(index + 1));
}

// Distances between rectangles that do not meet: how far apart their nearest edges are.
qint64 DistanceSquared(const QRect& a, const QRect& b) {
  // At most one of the two differences is positive, and overlap on this axis leaves 0. QRect's
  // right() is left + width - 1, so a screen 1920 wide from 0 ends at 1919, and a rectangle
  // starting at 2000 is 81 away. The results are 64-bit because the squares are summed.
  const qint64 dx = std::max({0, a.left() - b.right(), b.left() - a.right()});
  const qint64 dy = std::max({0, a.top() - b.bottom(), b.top() - a.bottom()});
  return dx * dx + dy * dy;
}

// Starts from the primary screen and moves only to a strictly nearer one, so the primary wins a
// tie. Without a primary screen best is 0, which no distance can undercut, and the result is null.
QScreen* NearestScreen(const QRect& rect) {
  QScreen* nearest = QGuiApplication::primaryScreen();
  qint64 best = nearest ? DistanceSquared(nearest->geometry(), rect) : 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const qint64 distance = DistanceSquared(screen->geometry(), rect);
    if (distance < best) std::tie(nearest, best) = std::tie(screen, distance);
  }
  return nearest;
}

QScreen* ScreenOf(HMONITOR monitor) {
  const auto screens = QGuiApplication::screens();
  // Undoes the plus one of MonitorOf. A null handle becomes -1 and fails the range test, as does a
  // handle beyond the current number of screens.
  const auto index = static_cast<qsizetype>(reinterpret_cast<ULONG_PTR>(monitor)) - 1;
  return index >= 0 && index < screens.size() ? screens[index] : nullptr;
}

// A null or unknown handle gives the screen's own origin, which is how MapWindowPoints treats null
// as screen coordinates.
QPoint ClientOriginOf(HWND hwnd) {
  auto window = WindowRegistry::Instance().Find(hwnd);
  return window ? window->ClientOrigin() : QPoint(0, 0);
}

// A window that holds a browser view composes the view's texture with its own pixels on every
// flush, a full software composition of the whole window here; a program that lays out and calls
// UpdateWindow on every move, resize and activation would pay for several per event. Such a window
// paints once on the loop's next turn instead. (When the first view arrives, Qt also replaces the
// native window mid-way, and a synchronous flush would go through a surface not there yet.)
bool CanPaintNow(QWidget& widget) {
  QWidget* top = widget.window();
  // The top-level widget is asked because child widgets are flushed through its backing store.
  // Without a native window there is no flush to avoid, so painting is allowed.
  return !top->windowHandle() || !QWidgetPrivate::get(top)->usesRhiFlush;
}

}  // namespace

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  auto window = FindOwnedOrFail(hwnd, "SetWindowPos");
  if (!window) return FALSE;
  return WindowGeometry::SetPos(*window, insertAfter, x, y, cx, cy, flags) ? TRUE : FALSE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW);
  // SetWindowPos makes the same check again; this one comes first so that a bad handle is reported
  // under the name the program called. The null insertAfter passed on has no effect because
  // SWP_NOZORDER is set.
  if (!FindOwnedOrFail(hwnd, "MoveWindow")) return FALSE;
  return SetWindowPos(hwnd, nullptr, x, y, width, height, flags);
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
  auto window = FindOrFail(hwnd, "GetWindowRect");
  if (!window || !rect) return FALSE;
  *rect = window->WindowRect();
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
  auto window = FindOrFail(hwnd, "GetClientRect");
  if (!window || !rect) return FALSE;
  // Client coordinates start at the window's own client corner, so left and top are 0 and right
  // and bottom equal the size.
  const SIZE size = window->ClientSize();
  *rect = RECT{0, 0, size.cx, size.cy};
  return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point) {
  auto window = FindOrFail(hwnd, "ClientToScreen");
  if (!window || !point) return FALSE;
  // With the client corner at (100, 50) on the screen, the point (5, 5) becomes (105, 55).
  // ScreenToClient subtracts the same origin, so the two undo each other as long as the window
  // does not move in between.
  const QPoint origin = window->ClientOrigin();
  point->x += origin.x();
  point->y += origin.y();
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point) {
  auto window = FindOrFail(hwnd, "ScreenToClient");
  if (!window || !point) return FALSE;
  const QPoint origin = window->ClientOrigin();
  point->x -= origin.x();
  point->y -= origin.y();
  return TRUE;
}

int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  // Null on either side stands for the screen and is let through; only a non-null handle has to be
  // known.
  if ((from && !FindOrFail(from, "MapWindowPoints")) || (to && !FindOrFail(to, "MapWindowPoints"))) return 0;
  // One shift serves all points: with origins (110, 70) and (100, 50) each point moves by (10,
  // 20).
  const QPoint delta = ClientOriginOf(from) - ClientOriginOf(to);
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += delta.x();
    points[i].y += delta.y();
  }
  // Two windows with the same origin give a result of 0, which is also the failure value; clearing
  // the last error lets a caller tell them apart.
  SetLastError(ERROR_SUCCESS);
  // The shift is packed with x in the low and y in the high 16 bits: (10, 20) gives 20 * 65536 +
  // 10 = 1310730. Each part is cut to 16 bits, so a caller has to read the halves back as signed
  // numbers.
  return MAKELONG(delta.x(), delta.y());
}

BOOL WINAPI ShowWindow(HWND hwnd, int cmd) {
  // Foreign handles are sorted out first, before the lookup that accepts only windows of the
  // caller's own.
  if (ForeignWindows::IsForeign(hwnd)) return ForeignWindows::Show(hwnd, cmd);
  auto window = FindOwnedOrFail(hwnd, "ShowWindow");
  return window ? WindowState::Show(*window, cmd) : FALSE;
}

BOOL WINAPI IsZoomed(HWND hwnd) {
  // The answer comes from the state kept in the window's record, not from the widget. The plain
  // Find reports nothing, so asking about an unknown window is just FALSE; IsIconic works alike.
  auto window = WindowRegistry::Instance().Find(hwnd);
  return window && window->showState == ShowState::Maximized ? TRUE : FALSE;
}

BOOL WINAPI IsIconic(HWND hwnd) {
  auto window = WindowRegistry::Instance().Find(hwnd);
  return window && window->showState == ShowState::Minimized ? TRUE : FALSE;
}

BOOL WINAPI GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  auto window = FindOrFail(hwnd, "GetWindowPlacement");
  if (!window || !placement) return FALSE;
  WindowState::GetPlacement(*window, placement);
  return TRUE;
}

BOOL WINAPI SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
  auto window = FindOwnedOrFail(hwnd, "SetWindowPlacement");
  if (!window) return FALSE;
  // The program sets length itself before the call, so a wrong value points to a structure that
  // was never prepared, and nothing of it is applied.
  if (!placement || placement->length != sizeof(WINDOWPLACEMENT)) {
    Fail("SetWindowPlacement", ERROR_INVALID_PARAMETER, "length must be sizeof(WINDOWPLACEMENT)");
    return FALSE;
  }
  WindowState::SetPlacement(*window, *placement);
  return TRUE;
}

BOOL WINAPI SystemParametersInfoW(UINT action, UINT, PVOID value, UINT) {
  if (action != SPI_GETWORKAREA || !value) {
    Fail("SystemParametersInfoW", ERROR_INVALID_PARAMETER, "only SPI_GETWORKAREA is available");
    return FALSE;
  }
  *static_cast<RECT*>(value) = ToRect(PrimaryWorkArea());
  return TRUE;
}

int WINAPI GetSystemMetrics(int index) {
  const auto it = Metrics().find(index);
  // The stored function runs here, so the value is current. An unknown index gives 0, which some
  // known metrics may also return, so the diagnostic is the only sign of it.
  if (it != Metrics().end()) return it->second();
  Diagnose("GetSystemMetrics", "unknown index " + std::to_string(index));
  return 0;
}

UINT WINAPI GetDoubleClickTime() {
  return Application::Ensure() ? static_cast<UINT>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) : 500;
}

HMONITOR WINAPI MonitorFromWindow(HWND hwnd, DWORD flags) {
  auto window = WindowRegistry::Instance().Find(hwnd);
  if (!Application::Ensure()) return nullptr;
  // A window that is unknown or has no widget has no screen of its own; from there the flags
  // decide, and every value but MONITOR_DEFAULTTONULL leads to the primary screen.
  QScreen* screen = window && window->widget ? window->widget->screen() : nullptr;
  if (!screen && flags == MONITOR_DEFAULTTONULL) return nullptr;
  return MonitorOf(screen ? screen : QGuiApplication::primaryScreen());
}

HMONITOR WINAPI MonitorFromPoint(POINT point, DWORD flags) {
  if (!Application::Ensure()) return nullptr;
  QScreen* screen = QGuiApplication::screenAt(QPoint(point.x, point.y));
  if (!screen && flags == MONITOR_DEFAULTTONULL) return nullptr;
  return MonitorOf(screen ? screen : QGuiApplication::primaryScreen());
}

// The monitor the rectangle covers most; one it does not touch at all is the flags' to choose.
HMONITOR WINAPI MonitorFromRect(const RECT* rect, DWORD flags) {
  if (!rect || !Application::Ensure()) return nullptr;
  const QRect wanted = ToQRect(*rect);
  QScreen* best = nullptr;
  qint64 bestArea = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect common = screen->geometry().intersected(wanted);
    // The width is widened to 64 bits before the multiplication, so a huge rectangle cannot
    // overflow int.
    const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
    // A rectangle 300 wide and 100 high with 120 columns on the first screen and 180 on the second
    // scores 12000 and 18000, so the second wins. On a tie the earlier screen in Qt's list stays.
    // Area 0 never wins, which leaves best null for the flags below.
    if (area > bestArea) std::tie(best, bestArea) = std::tie(screen, area);
  }
  if (best) return MonitorOf(best);
  if (flags == MONITOR_DEFAULTTONEAREST) return MonitorOf(NearestScreen(wanted));
  return flags == MONITOR_DEFAULTTOPRIMARY ? MonitorOf(QGuiApplication::primaryScreen()) : nullptr;
}

BOOL WINAPI GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info) {
  // The handle is looked up in the present list of screens, so one for a screen that has since
  // gone fails here.
  QScreen* screen = Application::Ensure() ? ScreenOf(monitor) : nullptr;
  if (!screen || !info) {
    Fail("GetMonitorInfoW", ERROR_INVALID_PARAMETER, "unknown monitor");
    return FALSE;
  }
  info->rcMonitor = ToRect(screen->geometry());
  info->rcWork = ToRect(screen->availableGeometry());
  info->dwFlags = screen == QGuiApplication::primaryScreen() ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL) {
  // A null handle means every window of the registry. Records without a widget have nothing to
  // repaint and are passed over.
  if (!hwnd) {
    for (const auto& window : WindowRegistry::Instance().All()) {
      if (window->widget) window->widget->update();
    }
    return TRUE;
  }
  auto window = FindOrFail(hwnd, "InvalidateRect");
  if (!window || !window->widget) return FALSE;
  if (rect) {
    // update() only marks the area and returns; Qt merges several such requests into one later
    // paint. UpdateWindow is the call that asks for painting at once.
    window->widget->update(ToQRect(*rect));
  } else {
    window->widget->update();
  }
  return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT*) { return FindOrFail(hwnd, "ValidateRect") ? TRUE : FALSE; }

BOOL WINAPI UpdateWindow(HWND hwnd) {
  auto window = FindOwnedOrFail(hwnd, "UpdateWindow");
  if (!window || !window->widget) return FALSE;
  // A hidden window has nothing to paint, which is a success and not an error.
  if (!window->widget->isVisible()) return TRUE;
  if (CanPaintNow(*window->widget)) {
    // repaint() runs the paint before it returns, so the program's drawing code is entered from
    // inside this call; update() leaves it to the event loop.
    window->widget->repaint();
  } else {
    window->widget->update();
  }
  return TRUE;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  auto window = FindOwnedOrFail(hwnd, "BeginPaint");
  if (!window || !paint || !window->widget) return nullptr;
  PaintRegistry& paints = PaintRegistry::Instance();
  if (!paints.InPaintEvent(hwnd)) Diagnose("BeginPaint", "called outside WM_PAINT; nothing will be drawn");
  *paint = PAINTSTRUCT{};
  // The device context has to exist before WM_ERASEBKGND is sent below, because the program draws
  // its background through it.
  paint->hdc = paints.Begin(hwnd, window->widget);
  // Outside a paint event there is no damaged area to ask for, so the whole widget is given.
  const QRect area = paints.InPaintEvent(hwnd) ? paints.PaintRect(hwnd) : QRect(QPoint(0, 0), window->widget->size());
  paint->rcPaint = ToRect(area);
  // A non-zero answer means the program erased the background itself. Zero sets fErase to TRUE,
  // which tells the program that erasing is still its task.
  paint->fErase = window->Call(WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) ? FALSE : TRUE;
  return paint->hdc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  // The device context alone identifies the painting; the window argument is ignored. The
  // structure must therefore be the one BeginPaint filled, with hdc unchanged.
  PaintRegistry::Instance().End(paint->hdc);
  return TRUE;
}

HWND WINAPI WindowFromPoint(POINT point) {
  if (!Application::Ensure()) return nullptr;
  // The point is in screen coordinates. Where the widget found belongs to no registered window,
  // the result is null.
  auto window = WindowRegistry::Instance().FindByWidget(QApplication::widgetAt(QPoint(point.x, point.y)));
  return window ? window->hwnd : nullptr;
}
