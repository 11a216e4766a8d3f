/*
 * Records what the library does to a window and then passes the work on to WindowImplBase. Clicks
 * and notifications are noted before the base class runs, so a click that closes the window is
 * still recorded. Messages are counted in HandleCustomMessage and left unhandled, except
 * kDestroyMe, which destroys the window on the spot.
 */
#include "TestWindow.h"

using namespace DuiLib;

TestWindow::TestWindow(std::wstring skinFile, std::wstring skinFolder)
    : m_skinFile(std::move(skinFile)), m_skinFolder(std::move(skinFolder)) {}

void TestWindow::InitWindow() {
  ++initCalls;
  initSawWindowAndLayout = IsWindow(m_hWnd) && m_PaintManager.GetRoot() != nullptr;
}

void TestWindow::OnClick(TNotifyUI& msg) {
  clicks.push_back(msg.pSender->GetName().GetData());
  WindowImplBase::OnClick(msg);
}

void TestWindow::Notify(TNotifyUI& msg) {
  std::wstring line = msg.sType.GetData() + std::wstring(L" ") + msg.pSender->GetName().GetData();
  if (auto* option = dynamic_cast<COptionUI*>(msg.pSender)) line += option->IsSelected() ? L" on" : L" off";
  notifications.push_back(line);
  WindowImplBase::Notify(msg);
}

// Counts without consuming: the library's own handling must still run.
LRESULT TestWindow::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM, BOOL& bHandled) {
  bHandled = FALSE;
  paints += uMsg == WM_PAINT ? 1 : 0;
  buttonUps += uMsg == WM_LBUTTONUP ? 1 : 0;
  captionPresses += uMsg == WM_NCLBUTTONDOWN && wParam == HTCAPTION ? 1 : 0;
  if (uMsg == kDestroyMe) {
    bHandled = TRUE;
    DestroyWindow(m_hWnd);
  }
  return 0;
}

void TestWindow::OnFinalMessage(HWND) { ++finalMessages; }

LRESULT TestWindow::ResponseDefaultKeyEvent(WPARAM wParam) {
  defaultKeys.push_back(wParam);
  return WindowImplBase::ResponseDefaultKeyEvent(wParam);
}

// The name must exist in the loaded layout. Layout is brought up to date first, so a position
// still pending after a resize is not returned.
RECT TestWindow::ScreenRect(LPCTSTR name) {
  m_PaintManager.UpdateLayout();
  RECT rc = m_PaintManager.FindControl(name)->GetPos();
  POINT origin{0, 0};
  ClientToScreen(m_hWnd, &origin);
  OffsetRect(&rc, origin.x, origin.y);
  return rc;
}
