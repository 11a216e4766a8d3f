#include "start/CDuiFormLoginBrowser.h"

#include "config/ConfigurationValues.h"
#include "client/SimpleHandler.h"
#include "include/cef_browser.h"

DUI_BEGIN_MESSAGE_MAP(CDuiFormLoginBrowser, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClick)
DUI_END_MESSAGE_MAP()

CDuiFormLoginBrowser::CDuiFormLoginBrowser(LPCTSTR pszXMLName) : CXMLWnd(pszXMLName) {}

CDuiFormLoginBrowser::~CDuiFormLoginBrowser() = default;

// Key presses belong to the page: the window answers them with 0 after the library saw them.
// The window lives as long as the start window: a close aimed at it alone (Alt+F4, the window
// manager) would leave the player unable to log in, so it closes the start window instead.
LRESULT CDuiFormLoginBrowser::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CLOSE) {
    ::PostMessageW(GetWindow(m_hWnd, GW_OWNER), WM_CLOSE, 0, 0);
    return 0;
  }
  LRESULT lRes = WindowImplBase::HandleMessage(uMsg, wParam, lParam);
  if (uMsg >= WM_KEYFIRST && uMsg <= WM_KEYLAST) return 0;
  return lRes;
}

void CDuiFormLoginBrowser::InitWindow() {
  CreateChildBrowser(g_handler.get(), RECT{0, 0, LOGIN_BROWSER_SIZE.cx, LOGIN_BROWSER_SIZE.cy}, LOGIN_PAGE_URL);
}
