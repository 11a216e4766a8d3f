/*
 * Supplies the default reaction to window messages by looking up a handler in a table; a message
 * without one yields 0. Several handlers do no work themselves but send a follow-up message
 * through window.Call, so the window procedure sees each step and can override it. A caption press
 * thus becomes WM_SYSCOMMAND, which starts a move, and SC_CLOSE becomes WM_CLOSE, which destroys
 * the window.
 */
#include "DefaultProc.h"

#include "CursorTable.h"
#include "Diagnostics.h"
#include "WindowIcon.h"
#include "PaintRegistry.h"
#include "Text.h"
#include "WindowGeometry.h"
#include "WindowState.h"

#include <QCursor>
#include <QPainter>
#include <QWidget>
#include <map>

namespace win32 {
namespace {

// WM_SYSCOMMAND carries its command in the high twelve bits of wParam; the low four are the
// system's own (for SC_MOVE and SC_SIZE: where the mouse took hold of the window).
constexpr WPARAM kSysCommandBits = 0xFFF0;
constexpr WPARAM kSysCommandPartBits = 0x000F;

}  // namespace

LRESULT DefaultProc::Handle(Window& window, UINT msg, WPARAM wParam, LPARAM lParam) {
  static const std::map<UINT, Handler> table = {
      {WM_NCCREATE, &OnNcCreate},
      {WM_NCCALCSIZE, &OnNcCalcSize},
      {WM_CLOSE, &OnClose},
      {WM_WINDOWPOSCHANGED, &OnPosChanged},
      {WM_SYSCOMMAND, &OnSysCommand},
      {WM_NCHITTEST, &OnHitTest},
      {WM_NCLBUTTONDOWN, &OnNcButtonDown},
      {WM_NCLBUTTONDBLCLK, &OnNcDoubleClick},
      {WM_SETCURSOR, &OnSetCursor},
      {WM_SETICON, &OnSetIcon},
      {WM_GETICON, &OnGetIcon},
      {WM_SETTEXT, &OnSetText},
      {WM_GETTEXT, &OnGetText},
      {WM_GETTEXTLENGTH, &OnGetTextLength},
      {WM_PAINT, &OnPaint},
      {WM_ERASEBKGND, &OnEraseBackground},
      {WM_NCACTIVATE, &OnTrue},
      {WM_QUERYENDSESSION, &OnTrue},
      {WM_MOUSEACTIVATE, &OnMouseActivate},
  };
  const auto it = table.find(msg);
  return it == table.end() ? 0 : it->second(window, wParam, lParam);
}

LRESULT DefaultProc::OnNcCreate(Window& window, WPARAM, LPARAM lParam) {
  const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
  if (cs && cs->lpszName) window.text = cs->lpszName;
  // In Win32, FALSE here would abort the window's creation.
  return TRUE;
}

// A captioned top-level window keeps a sizing frame and a caption around its client area.
LRESULT DefaultProc::OnNcCalcSize(Window& window, WPARAM wParam, LPARAM lParam) {
  // WS_CAPTION is two bits, so both must be set; a window with only a border keeps its whole
  // rectangle as client area.
  if (!lParam || window.IsChild() || (window.style & WS_CAPTION) != WS_CAPTION) return 0;
  // The rectangle is edited in place; with wParam set it is the first of three. With a frame of 4
  // and a caption of 20, (0,0,200,100) becomes (4,24,196,96).
  RECT& r = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : *reinterpret_cast<RECT*>(lParam);
  const int frame = GetSystemMetrics(SM_CXFRAME);
  r.left += frame;
  r.right -= frame;
  r.bottom -= frame;
  r.top += frame + GetSystemMetrics(SM_CYCAPTION);
  return 0;
}

// Runs only if the window procedure passes WM_CLOSE on, so a program can keep its window by
// handling it.
LRESULT DefaultProc::OnClose(Window& window, WPARAM, LPARAM) {
  DestroyWindow(window.hwnd);
  return 0;
}

// Derives WM_MOVE and WM_SIZE from the position change, move first. A window procedure that
// handles WM_WINDOWPOSCHANGED without passing it on gets neither from here.
LRESULT DefaultProc::OnPosChanged(Window& window, WPARAM, LPARAM lParam) {
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
  if (!pos) return 0;
  if (!(pos->flags & kSwpNoClientMove)) {
    const QPoint origin = window.MovePosition();
    window.Call(WM_MOVE, 0, MAKELPARAM(origin.x(), origin.y()));
  }
  // A change of show state still sends WM_SIZE when the client size stayed the same, because the
  // size type has to be reported.
  if ((pos->flags & kSwpNoClientSize) && !(pos->flags & kSwpStateChanged)) return 0;
  const WPARAM type = window.showState == ShowState::Minimized   ? SIZE_MINIMIZED
                      : window.showState == ShowState::Maximized ? SIZE_MAXIMIZED
                                                                 : SIZE_RESTORED;
  const SIZE client = window.ClientSize();
  window.Call(WM_SIZE, type, MAKELPARAM(client.cx, client.cy));
  return 0;
}

LRESULT DefaultProc::OnSysCommand(Window& window, WPARAM wParam, LPARAM lParam) {
  static const std::map<WPARAM, int> showCommands = {
      {SC_MINIMIZE, SW_MINIMIZE}, {SC_MAXIMIZE, SW_MAXIMIZE}, {SC_RESTORE, SW_RESTORE}};
  // For 0xF012 this leaves 0xF010, SC_MOVE; the 2 cut off is HTCAPTION, which OnMoveOrSize reads
  // from the full wParam.
  const WPARAM command = wParam & kSysCommandBits;
  if (command == SC_CLOSE) return window.Call(WM_CLOSE, 0, 0);
  if (command == SC_MOVE || command == SC_SIZE) return OnMoveOrSize(window, wParam, lParam);
  const auto it = showCommands.find(command);
  if (it != showCommands.end()) WindowState::Show(window, it->second);
  return 0;
}

// The low four bits of SC_MOVE and SC_SIZE say where the mouse took hold of the window: the
// caption for a move, a WMSZ_* edge for a resize. The move or resize follows the mouse from the
// point in lParam (where the press was) or, without one, from where the mouse is now, until the
// button is released.
LRESULT DefaultProc::OnMoveOrSize(Window& window, WPARAM wParam, LPARAM lParam) {
  const int part = static_cast<int>(wParam & kSysCommandPartBits);
  if (part == 0) {
    Diagnose("DefWindowProcW", "moving or sizing a window from the keyboard is not supported");
    return 0;
  }
  const bool move = (wParam & kSysCommandBits) == SC_MOVE;
  // A resize needs an edge from WMSZ_LEFT (1) to WMSZ_BOTTOMRIGHT (8); a move accepts any nonzero
  // part.
  if (!move && part > WMSZ_BOTTOMRIGHT) return 0;
  const QPoint from = lParam ? QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) : QCursor::pos();
  // WMSZ_* and HT* list the edges in the same order, so an offset converts them: WMSZ_BOTTOMRIGHT
  // is 8 - 1 + 10 = 17, HTBOTTOMRIGHT.
  WindowGeometry::StartMoveOrResize(window, move ? HTCAPTION : part - WMSZ_LEFT + HTLEFT, from);
  return 0;
}

LRESULT DefaultProc::OnHitTest(Window& window, WPARAM, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const RECT r = window.WindowRect();
  // PtInRect leaves out the right and bottom edges. Caption and border codes never come from here.
  return PtInRect(&r, p) ? HTCLIENT : HTNOWHERE;
}

// Pressing the caption or a sizing border hands the window to the system commands, where a
// window procedure may still refuse the move or resize.
LRESULT DefaultProc::OnNcButtonDown(Window& window, WPARAM wParam, LPARAM lParam) {
  const int hit = static_cast<int>(wParam);
  if (hit == HTCAPTION) return window.Call(WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
  if (hit < HTLEFT || hit > HTBOTTOMRIGHT) return 0;
  // The reverse of the conversion in OnMoveOrSize: HTLEFT (10) becomes WMSZ_LEFT (1). lParam
  // carries the press position along as the starting point.
  return window.Call(WM_SYSCOMMAND, SC_SIZE | (hit - HTLEFT + WMSZ_LEFT), lParam);
}

LRESULT DefaultProc::OnNcDoubleClick(Window& window, WPARAM wParam, LPARAM) {
  if (wParam != HTCAPTION || !(window.style & WS_MAXIMIZEBOX)) return 0;
  const bool maximized = window.showState == ShowState::Maximized;
  return window.Call(WM_SYSCOMMAND, maximized ? SC_RESTORE : SC_MAXIMIZE, 0);
}

LRESULT DefaultProc::OnSetCursor(Window& window, WPARAM, LPARAM lParam) {
  // Hit codes can be negative, so the word is sign-extended: 0xFFFE becomes HTERROR (-2).
  const int hit = static_cast<short>(LOWORD(lParam));
  if (hit != HTCLIENT) {
    CursorTable::Apply(CursorTable::ForHitTest(hit));
    return TRUE;
  }
  const HCURSOR cursor = window.cls ? window.cls->info.hCursor : nullptr;
  if (cursor) CursorTable::Apply(cursor);
  // Without a class cursor the current one stays and FALSE is returned.
  return cursor ? TRUE : FALSE;
}

// The slot is filled before WindowIcon::Apply runs on the window. The old icon goes back to the
// sender and is not destroyed here.
LRESULT DefaultProc::OnSetIcon(Window& window, WPARAM wParam, LPARAM lParam) {
  HICON& slot = wParam == ICON_SMALL ? window.smallIcon : window.bigIcon;
  const HICON previous = slot;
  slot = reinterpret_cast<HICON>(lParam);
  WindowIcon::Apply(window);
  return reinterpret_cast<LRESULT>(previous);
}

LRESULT DefaultProc::OnGetIcon(Window& window, WPARAM wParam, LPARAM) {
  // Anything but ICON_BIG, ICON_SMALL2 included, reads the small icon.
  return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? window.bigIcon : window.smallIcon);
}

LRESULT DefaultProc::OnSetText(Window& window, WPARAM, LPARAM lParam) {
  const auto* text = reinterpret_cast<LPCWSTR>(lParam);
  // Null text clears the title.
  window.text = text ? text : L"";
  if (window.widget) window.widget->setWindowTitle(QString::fromStdWString(window.text));
  return TRUE;
}

LRESULT DefaultProc::OnGetText(Window& window, WPARAM wParam, LPARAM lParam) {
  return CopyOut(window.text, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
}

LRESULT DefaultProc::OnGetTextLength(Window& window, WPARAM, LPARAM) {
  // Counts no terminator, so a buffer for WM_GETTEXT needs one more character.
  return static_cast<LRESULT>(window.text.size());
}

// Draws nothing itself; in Win32 the BeginPaint and EndPaint pair is what marks the window as
// painted.
LRESULT DefaultProc::OnPaint(Window& window, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  BeginPaint(window.hwnd, &ps);
  EndPaint(window.hwnd, &ps);
  return 0;
}

// The class brush only decides whether to erase; the colour comes from the widget's palette.
// Returning 0 reports that the background was not erased.
LRESULT DefaultProc::OnEraseBackground(Window& window, WPARAM wParam, LPARAM) {
  if (!window.cls || !window.cls->info.hbrBackground || !window.widget) return 0;
  QPainter* painter = PaintRegistry::Instance().Painter(reinterpret_cast<HDC>(wParam));
  if (!painter) return 0;
  painter->fillRect(PaintRegistry::Instance().PaintRect(window.hwnd), window.widget->palette().window());
  return 1;
}

// For WM_NCACTIVATE and WM_QUERYENDSESSION, TRUE lets the change go ahead.
LRESULT DefaultProc::OnTrue(Window&, WPARAM, LPARAM) { return TRUE; }

LRESULT DefaultProc::OnMouseActivate(Window&, WPARAM, LPARAM) { return MA_ACTIVATE; }

}  // namespace win32
