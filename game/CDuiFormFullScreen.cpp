#include "game/CDuiFormFullScreen.h"

#include "client/ProgramMessages.h"

namespace {

const UINT_PTR kRaiseTimer = 1;
const UINT kRaiseDelayMs = 3000;

}  // namespace

const CXMLWnd::ClickRow CDuiFormFullScreen::kClickRows[] = {
    {L"fullscreenbtn", Member<&CDuiFormFullScreen::ExitFullScreen>},
};

const CXMLWnd::MessageRow CDuiFormFullScreen::kMessageRows[] = {
    {WM_MOUSEMOVE, Member<&CDuiFormFullScreen::OnMouseMoved>},
    {WM_KEYDOWN, Member<&CDuiFormFullScreen::OnKeyPressed>},
    {WM_TIMER, Member<&CDuiFormFullScreen::OnTimer>},
};

CDuiFormFullScreen::CDuiFormFullScreen() : CXMLWnd(L"FormFullScreen.xml", kClickRows, kMessageRows) {}

CDuiFormFullScreen::~CDuiFormFullScreen() = default;

// Until its first raise the bar keeps the size its layout gives it, centred on the screen rather
// than on the work area.
void CDuiFormFullScreen::Open(HWND hGameWnd, DWORD dwStyle) {
  Create(hGameWnd, L"FormGame", dwStyle, WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE | WS_EX_NOACTIVATE, CW_USEDEFAULT,
         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, NULL);
  const RECT rc = BarPosition(GetSystemMetrics(SM_CXSCREEN), BarPlace::kFirst);
  SetWindowPos(m_hWnd, NULL, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(true, false);
}

void CDuiFormFullScreen::InitWindow() { SetTimer(m_hWnd, kRaiseTimer, kRaiseDelayMs, nullptr); }

void CDuiFormFullScreen::ExitFullScreen() { ::PostMessageW(GetWindow(m_hWnd, GW_OWNER), WM_EXIT_FULLSCREEN, 0, 0); }

// The first touch of the visible row brings the bar down; moves while it is down change nothing,
// so it goes back up on time even with the pointer resting on it.
void CDuiFormFullScreen::OnMouseMoved(WPARAM, LPARAM) {
  if (m_bShown) return;
  Place(BarPlace::kLowered);
  m_bShown = true;
  SetTimer(m_hWnd, kRaiseTimer, kRaiseDelayMs, nullptr);
}

// F11 leaves full screen here too, as it does in the game window.
void CDuiFormFullScreen::OnKeyPressed(WPARAM wParam, LPARAM) {
  if (wParam == VK_ESCAPE || wParam == VK_F11) ExitFullScreen();
}

// Any tick raises the bar, whichever timer it came from.
void CDuiFormFullScreen::OnTimer(WPARAM, LPARAM) {
  KillTimer(m_hWnd, kRaiseTimer);
  Place(BarPlace::kRaised);
  m_bShown = false;
}

void CDuiFormFullScreen::Place(BarPlace place) {
  RECT rcWork = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
  const RECT rc = BarPosition(rcWork.right, place);
  SetWindowPos(m_hWnd, HWND_TOPMOST, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  ShowWindow(true, false);
  ::UpdateWindow(m_hWnd);
}
