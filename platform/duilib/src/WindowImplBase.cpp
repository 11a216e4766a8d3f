/*
 * Base for a frameless window whose content comes from a layout. Creation builds the control tree,
 * hands it to the paint manager and registers the window there as message filter and notifier. A
 * window message goes to its routed hook, then to HandleCustomMessage, then to the paint manager
 * and last to the default procedure, until one of them handles it. Clicks on controls come back
 * through Notify and the message map to OnClick, which knows the system buttons by name.
 */
#include "WindowImplBase.h"

#include <cwchar>

#include "ControlUI.h"

namespace DuiLib {

DUI_BEGIN_MESSAGE_MAP(WindowImplBase, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClick)
DUI_END_MESSAGE_MAP()

namespace {

// A control the layout may or may not have: looked up without reporting its absence.
CControlUI* FindOptional(const CPaintManagerUI& manager, LPCTSTR pstrName) {
  CControlUI* pRoot = manager.GetRoot();
  return pRoot ? pRoot->FindControlByName(pstrName) : nullptr;
}

// Leaves the message to the paint manager and then the default procedure.
LRESULT PassOn(BOOL& bHandled) {
  bHandled = FALSE;
  return 0;
}

// "skin" and "main.xml" give "skin/main.xml"; an empty folder leaves the file name alone instead
// of making it a path from the root.
CDuiString JoinPath(const CDuiString& folder, const CDuiString& file) {
  if (folder.IsEmpty() || folder.GetAt(folder.GetLength() - 1) == L'/') return folder + file;
  return folder + L"/" + file;
}

}  // namespace

void WindowImplBase::OnClick(TNotifyUI& msg) {
  struct Action {
    LPCTSTR name;
    void (*run)(WindowImplBase& window);
  };
  // The size buttons go through WM_SYSCOMMAND like the system's own commands, so OnSysCommand
  // updates the maximise and restore buttons whichever way the command came.
  static const Action kActions[] = {
      {L"closebtn", [](WindowImplBase& w) { w.Close(); }},
      {L"minbtn", [](WindowImplBase& w) { w.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
      {L"maxbtn", [](WindowImplBase& w) { w.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0); }},
      {L"restorebtn", [](WindowImplBase& w) { w.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0); }},
  };
  if (!msg.pSender) return;
  const CDuiString name = msg.pSender->GetName();
  for (const Action& action : kActions) {
    if (name == action.name) {
      action.run(*this);
      // Leaves at once, because the action may have closed the window.
      return;
    }
  }
}

LRESULT WindowImplBase::ResponseDefaultKeyEvent(WPARAM) { return FALSE; }

// Hooks a window overrides one by one; by default each passes its message on.
LRESULT WindowImplBase::OnClose(UINT, WPARAM, LPARAM, BOOL& bHandled) { return PassOn(bHandled); }
LRESULT WindowImplBase::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled) { return PassOn(bHandled); }
LRESULT WindowImplBase::OnWindowPosChanging(UINT, WPARAM, LPARAM, BOOL& bHandled) { return PassOn(bHandled); }
LRESULT WindowImplBase::OnMouseWheel(UINT, WPARAM, LPARAM, BOOL& bHandled) { return PassOn(bHandled); }
LRESULT WindowImplBase::OnMouseHover(UINT, WPARAM, LPARAM, BOOL& bHandled) { return PassOn(bHandled); }
LRESULT WindowImplBase::OnSize(UINT, WPARAM, LPARAM, BOOL& bHandled) { return PassOn(bHandled); }
LRESULT WindowImplBase::OnChar(UINT, WPARAM, LPARAM, BOOL& bHandled) { return PassOn(bHandled); }
LRESULT WindowImplBase::OnKeyDown(UINT, WPARAM, LPARAM, BOOL& bHandled) { return PassOn(bHandled); }
LRESULT WindowImplBase::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) { return PassOn(bHandled); }
LRESULT WindowImplBase::OnSetFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) { return PassOn(bHandled); }
LRESULT WindowImplBase::OnLButtonDown(UINT, WPARAM, LPARAM, BOOL& bHandled) { return PassOn(bHandled); }
LRESULT WindowImplBase::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL& bHandled) { return PassOn(bHandled); }
LRESULT WindowImplBase::OnMouseMove(UINT, WPARAM, LPARAM, BOOL& bHandled) { return PassOn(bHandled); }
LRESULT WindowImplBase::HandleCustomMessage(UINT, WPARAM, LPARAM, BOOL& bHandled) { return PassOn(bHandled); }

// A frameless window has no frame to draw active or inactive; activation proceeds.
LRESULT WindowImplBase::OnNcActivate(UINT, WPARAM, LPARAM, BOOL&) { return TRUE; }

// The whole window is client area.
LRESULT WindowImplBase::OnNcCalcSize(UINT, WPARAM, LPARAM, BOOL&) { return 0; }

// With no frame there is nothing to paint, and the default procedure could draw one over the
// layout.
LRESULT WindowImplBase::OnNcPaint(UINT, WPARAM, LPARAM, BOOL&) { return 0; }

// Decides what a point of the window acts as: the resize edges come first, then interactive
// controls in the caption area, then the caption itself.
LRESULT WindowImplBase::OnNcHitTest(UINT, WPARAM, LPARAM lParam, BOOL&) {
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // The message carries screen coordinates, while the rectangles below are in client coordinates.
  ScreenToClient(m_hWnd, &pt);
  RECT rcClient{};
  GetClientRect(m_hWnd, &rcClient);
  // A maximised window is not resized by its edges, so they act as ordinary content.
  if (!IsZoomed(m_hWnd)) {
    const LRESULT hit = HitTestSizeBox(pt, rcClient);
    if (hit != HTCLIENT) return hit;
  }
  // Left and right are insets from the client edges, while top and bottom are plain positions. In
  // a client area 800 wide, left 10, right 100, top 0 and bottom 30 make a caption of x 10 to 699
  // and y 0 to 29.
  const RECT rcCaption = m_PaintManager.GetCaptionRect();
  const bool inCaption = pt.x >= rcClient.left + rcCaption.left && pt.x < rcClient.right - rcCaption.right &&
                         pt.y >= rcCaption.top && pt.y < rcCaption.bottom;
  if (!inCaption) return HTCLIENT;
  m_PaintManager.UpdateLayout();
  const CControlUI* pControl = m_PaintManager.FindControl(pt);
  // HTCLIENT lets a button in the caption receive its clicks; elsewhere in it HTCAPTION makes
  // Windows drag the window.
  return pControl && pControl->IsInteractive() ? HTCLIENT : HTCAPTION;
}

// Maximised, the window covers the work area of its monitor rather than the whole screen.
LRESULT WindowImplBase::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, BOOL&) {
  auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  // The position is relative to the monitor, not the desktop: a monitor starting at x 1920 with
  // its work area at 1960 gives 40.
  pInfo->ptMaxPosition = POINT{work.left - monitor.rcMonitor.left, work.top - monitor.rcMonitor.top};
  pInfo->ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
  const SIZE minSize = m_PaintManager.GetMinInfo();
  // Unless both sides are positive, the system's own minimum stays.
  if (minSize.cx > 0 && minSize.cy > 0) pInfo->ptMinTrackSize = POINT{minSize.cx, minSize.cy};
  return 0;
}

// The default procedure does the work; the layout's maximise/restore buttons then follow the new state.
LRESULT WindowImplBase::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&) {
  // Windows uses the low four bits itself, so they are masked off before comparing: 0xF032 becomes
  // 0xF030, which is SC_MAXIMIZE.
  const WPARAM command = wParam & 0xFFF0;
  const LRESULT lRes = CWindowWnd::HandleMessage(uMsg, wParam, lParam);
  if (command == SC_MAXIMIZE || command == SC_RESTORE) ShowSysButtons(command == SC_MAXIMIZE);
  return lRes;
}

// The order matters: the manager needs the window handle first, the tree is then built and
// attached, and InitWindow comes last so that an override can look up its controls.
LRESULT WindowImplBase::OnCreate(UINT, WPARAM, LPARAM, BOOL&) {
  SetWindowLongW(m_hWnd, GWL_STYLE, GetStyle());
  m_PaintManager.Init(m_hWnd);
  m_PaintManager.AddPreMessageFilter(this);
  CDialogBuilder builder;
  CControlUI* pRoot = builder.Create(JoinPath(GetSkinFolder(), GetSkinFile()), this, &m_PaintManager);
  // Read after the build, because the builder is given the manager to work on. Unless both sides
  // are positive, the window keeps its present size.
  const SIZE size = m_PaintManager.GetInitSize();
  if (size.cx > 0 && size.cy > 0)
    SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  // The manager owns the tree from here on, so it is not deleted in this class.
  m_PaintManager.AttachDialog(pRoot);
  // Registered after the attach, so notifications sent while the tree is built do not reach the
  // window, but those sent during InitWindow do.
  m_PaintManager.AddNotifier(this);
  InitWindow();
  // Zero lets the creation go on; -1 would make Windows destroy the window.
  return 0;
}

// The layout draws its own title bar, so the system caption goes.
LONG WindowImplBase::GetStyle() {
  // Starts from the current style, so the bits outside WS_CAPTION are kept.
  const LONG style = GetWindowLongW(m_hWnd, GWL_STYLE);
  return style & ~static_cast<LONG>(WS_CAPTION);
}

void WindowImplBase::Notify(TNotifyUI& msg) { LoopDispatch(msg); }

LRESULT WindowImplBase::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool&) {
  if (uMsg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) return ResponseDefaultKeyEvent(wParam);
  return FALSE;
}

// An override can supply controls of its own; the default offers none.
CControlUI* WindowImplBase::CreateControl(LPCTSTR) { return nullptr; }

LRESULT WindowImplBase::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT lRes = 0;
  // Starts as TRUE, so a hook that leaves it alone consumes the message; a hook that wants it
  // passed on must clear it.
  BOOL bHandled = TRUE;
  if (const Handler handler = HandlerFor(uMsg)) {
    lRes = (this->*handler)(uMsg, wParam, lParam, bHandled);
    if (bHandled) return lRes;
  }
  // The custom hook starts from the opposite value: an override has to set TRUE to consume the
  // message.
  bHandled = FALSE;
  lRes = HandleCustomMessage(uMsg, wParam, lParam, bHandled);
  if (bHandled) return lRes;
  if (m_PaintManager.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
  return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

// Null for a message without a route, which then goes straight to HandleCustomMessage.
WindowImplBase::Handler WindowImplBase::HandlerFor(UINT uMsg) {
  struct Route {
    UINT uMsg;
    Handler handler;
  };
  static const Route kRoutes[] = {
      {WM_CREATE, &WindowImplBase::OnCreate},
      {WM_CLOSE, &WindowImplBase::OnClose},
      {WM_DESTROY, &WindowImplBase::OnDestroy},
      {WM_NCACTIVATE, &WindowImplBase::OnNcActivate},
      {WM_NCCALCSIZE, &WindowImplBase::OnNcCalcSize},
      {WM_WINDOWPOSCHANGING, &WindowImplBase::OnWindowPosChanging},
      {WM_NCPAINT, &WindowImplBase::OnNcPaint},
      {WM_NCHITTEST, &WindowImplBase::OnNcHitTest},
      {WM_GETMINMAXINFO, &WindowImplBase::OnGetMinMaxInfo},
      {WM_MOUSEWHEEL, &WindowImplBase::OnMouseWheel},
      {WM_MOUSEHOVER, &WindowImplBase::OnMouseHover},
      {WM_SIZE, &WindowImplBase::OnSize},
      {WM_CHAR, &WindowImplBase::OnChar},
      {WM_SYSCOMMAND, &WindowImplBase::OnSysCommand},
      {WM_KEYDOWN, &WindowImplBase::OnKeyDown},
      {WM_KILLFOCUS, &WindowImplBase::OnKillFocus},
      {WM_SETFOCUS, &WindowImplBase::OnSetFocus},
      {WM_LBUTTONDOWN, &WindowImplBase::OnLButtonDown},
      {WM_LBUTTONUP, &WindowImplBase::OnLButtonUp},
      {WM_MOUSEMOVE, &WindowImplBase::OnMouseMove},
  };
  for (const Route& route : kRoutes) {
    if (route.uMsg == uMsg) return route.handler;
  }
  return nullptr;
}

// Column 1 is the left edge and 2 the right, row 1 the top and 2 the bottom, and 0 is neither.
// With a box of 4 on each side and a client area of 800 by 600, the point (2, 599) gives column 1
// and row 2, so HTBOTTOMLEFT.
LRESULT WindowImplBase::HitTestSizeBox(POINT pt, const RECT& rcClient) const {
  static const LRESULT kHits[3][3] = {
      {HTCLIENT, HTLEFT, HTRIGHT},
      {HTTOP, HTTOPLEFT, HTTOPRIGHT},
      {HTBOTTOM, HTBOTTOMLEFT, HTBOTTOMRIGHT},
  };
  const RECT box = m_PaintManager.GetSizeBox();
  const int column = pt.x < rcClient.left + box.left ? 1 : (pt.x >= rcClient.right - box.right ? 2 : 0);
  const int row = pt.y < rcClient.top + box.top ? 1 : (pt.y >= rcClient.bottom - box.bottom ? 2 : 0);
  return kHits[row][column];
}

// Shows one of the two buttons and hides the other; a layout may lack either.
void WindowImplBase::ShowSysButtons(bool bMaximized) {
  if (CControlUI* pMax = FindOptional(m_PaintManager, L"maxbtn")) pMax->SetVisible(!bMaximized);
  if (CControlUI* pRestore = FindOptional(m_PaintManager, L"restorebtn")) pRestore->SetVisible(bMaximized);
}

}  // namespace DuiLib
