#include "start/CDuiFormLogin.h"

#include "client/ProgramMessages.h"
#include "client/SimpleHandler.h"
#include "config/ConfigurationValues.h"
#include "form/SiteButtons.h"
#include "game/CDuiFormGame.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "start/CDuiFormLoginBrowser.h"

namespace {

void EndProgram(CXMLWnd&) {
  CefShutdown();
  CefQuitMessageLoop();
  PostQuitMessage(0);
}

}  // namespace

const std::vector<CXMLWnd::ClickRow> CDuiFormLogin::kClickRows = WithSiteButtons({{L"closebtn", EndProgram}});

const CXMLWnd::MessageRow CDuiFormLogin::kMessageRows[] = {
    {WM_MOVE, Member<&CDuiFormLogin::OnMoved>},
    {WM_ENTER_GAME, Member<&CDuiFormLogin::OnEnterGame>},
    {WM_GAME_CLOSED, Member<&CDuiFormLogin::OnGameClosed>},
    {WM_END_PROGRAM, Member<&CDuiFormLogin::OnEndProgram>},
};

CDuiFormLogin::CDuiFormLogin(LPCTSTR pszXMLName) : CXMLWnd(pszXMLName, kClickRows, kMessageRows) {}

// The login page window's native window goes with its owner; its object goes here.
CDuiFormLogin::~CDuiFormLogin() { delete m_pLoginBrowser; }

void CDuiFormLogin::InitWindow() {
  ReportMissingButtons();
  CenterWindow();
  OpenLoginBrowser();
}

void CDuiFormLogin::OpenLoginBrowser() {
  m_pLoginBrowser = new CDuiFormLoginBrowser(L"FormLoginBrowser.xml");
  m_pLoginBrowser->Create(m_hWnd, L"LoginBrowser", WS_VISIBLE | WS_OVERLAPPEDWINDOW, WS_EX_WINDOWEDGE, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, NULL);
  PlaceLoginBrowser();
  m_pLoginBrowser->ShowWindow(true, true);
}

// Keeps the login page window at its offset from the start window's outer corner.
void CDuiFormLogin::PlaceLoginBrowser() {
  if (!m_pLoginBrowser) return;
  RECT rc;
  GetWindowRect(m_hWnd, &rc);
  SetWindowPos(m_pLoginBrowser->GetHWND(), NULL, rc.left + LOGIN_BROWSER_OFFSET.x, rc.top + LOGIN_BROWSER_OFFSET.y, 0,
               0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDuiFormLogin::OnMoved(WPARAM, LPARAM) { PlaceLoginBrowser(); }

// lParam points to the game address, valid only during the send.
void CDuiFormLogin::OnEnterGame(WPARAM, LPARAM lParam) {
  const auto* pszUrl = reinterpret_cast<const wchar_t*>(lParam);
  ShowWindow(false, true);
  if (m_pLoginBrowser) m_pLoginBrowser->ShowWindow(false, true);
  const std::wstring strUrl = pszUrl ? pszUrl : L"";
  ResetLoginPage();
  if (m_pGameWnd) return;
  m_pGameWnd = new CDuiFormGame(m_hWnd, strUrl);
  m_pGameWnd->Open();
  m_pGameWnd->ShowWindow(true, true);
}

void CDuiFormLogin::OnEndProgram(WPARAM, LPARAM) { EndProgram(*this); }

// The game window object has already deleted itself.
void CDuiFormLogin::OnGameClosed(WPARAM, LPARAM) {
  ShowWindow(true, true);
  if (m_pLoginBrowser) m_pLoginBrowser->ShowWindow(true, true);
  m_pGameWnd = nullptr;
}

// The oldest browser of the program-wide client is the login browser.
void CDuiFormLogin::ResetLoginPage() {
  CefRefPtr<CefBrowser> browser = g_handler->GetBrowser();
  if (browser) browser->GetMainFrame()->LoadURL(LOGIN_PAGE_URL);
}
