#include "start/CDuiFormLoginBrowser.h"

#include "client/SimpleHandler.h"
#include "config/ConfigurationValues.h"
#include "include/cef_browser.h"

// Key presses belong to the page: the window answers them with 0 after the library saw them.
const CXMLWnd::MessageRow CDuiFormLoginBrowser::kMessageRows[] = {
    {WM_CLOSE, Member<&CDuiFormLoginBrowser::CloseOwner>, Turn::kInsteadOfLibrary},
    {WM_KEYFIRST, nullptr, Turn::kAfterLibraryAnswerZero, WM_KEYLAST},
};

CDuiFormLoginBrowser::CDuiFormLoginBrowser(LPCTSTR pszXMLName) : CXMLWnd(pszXMLName, {}, kMessageRows) {}

CDuiFormLoginBrowser::~CDuiFormLoginBrowser() = default;

void CDuiFormLoginBrowser::InitWindow() {
  CreateChildBrowser(g_handler.get(), RECT{0, 0, LOGIN_BROWSER_SIZE.cx, LOGIN_BROWSER_SIZE.cy}, LOGIN_PAGE_URL);
}

// The window lives as long as the start window: a close aimed at it alone (Alt+F4, the window
// manager) would leave the player unable to log in, so it closes the start window instead.
void CDuiFormLoginBrowser::CloseOwner(WPARAM, LPARAM) { ::PostMessageW(GetWindow(m_hWnd, GW_OWNER), WM_CLOSE, 0, 0); }
