#include "game/CDuiFormFullScreen.h"

#include "game/BarPosition.h"

DUI_BEGIN_MESSAGE_MAP(CDuiFormFullScreen, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClick)
DUI_END_MESSAGE_MAP()

namespace {

const UINT_PTR kRaiseTimer = 1;
const UINT kRaiseDelayMs = 3000;

}  // namespace

CDuiFormFullScreen::CDuiFormFullScreen() : CXMLWnd(L"FormFullScreen.xml") {}

CDuiFormFullScreen::~CDuiFormFullScreen() = default;

LRESULT CDuiFormFullScreen::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  static const MessageAction<CDuiFormFullScreen> kMessageActions[] = {
      {WM_KEYDOWN, &CDuiFormFullScreen::OnKeyDown},
      {WM_TIMER, &CDuiFormFullScreen::OnTimer},
  };
  const LRESULT lRes = WindowImplBase::HandleMessage(uMsg, wParam, lParam);
  RunMessageAction<CDuiFormFullScreen>(*this, kMessageActions, uMsg, wParam, lParam);
  return lRes;
}

void CDuiFormFullScreen::InitWindow() { SetTimer(m_hWnd, kRaiseTimer, kRaiseDelayMs, nullptr); }

void CDuiFormFullScreen::OnClick(TNotifyUI& msg) {
  if (msg.pSender && msg.pSender->GetName() == L"fullscreenbtn") ::PostMessageW(m_hOwnerWnd, WM_EXIT_FULLSCREEN, 0, 0);
  WindowImplBase::OnClick(msg);
}

// The first touch of the visible row brings the bar down; moves while it is down change nothing,
// so it goes back up on time even with the pointer resting on it.
LRESULT CDuiFormFullScreen::OnMouseMove(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  if (m_bShown) return 0;
  Place(true);
  m_bShown = true;
  SetTimer(m_hWnd, kRaiseTimer, kRaiseDelayMs, nullptr);
  return 0;
}

// F11 leaves full screen here too, as it does in the game window.
void CDuiFormFullScreen::OnKeyDown(WPARAM wParam, LPARAM) {
  if (wParam == VK_ESCAPE || wParam == VK_F11) ::PostMessageW(m_hOwnerWnd, WM_EXIT_FULLSCREEN, 0, 0);
}

// Any tick raises the bar, whichever timer it came from.
void CDuiFormFullScreen::OnTimer(WPARAM, LPARAM) {
  KillTimer(m_hWnd, kRaiseTimer);
  Place(false);
  m_bShown = false;
}

void CDuiFormFullScreen::Place(bool lowered) {
  RECT rcWork = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
  const RECT rc = BarPosition(rcWork.right, lowered);
  SetWindowPos(m_hWnd, HWND_TOPMOST, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  ShowWindow(true, true);
  ::UpdateWindow(m_hWnd);
}
