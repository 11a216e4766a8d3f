#include "start/CDuiFormLogin.h"

#include "config/ConfigurationValues.h"
#include "client/GameEntry.h"
#include "client/SimpleHandler.h"
#include "client/SystemBrowser.h"
#include "game/CDuiFormGame.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "start/CDuiFormLoginBrowser.h"

DUI_BEGIN_MESSAGE_MAP(CDuiFormLogin, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClick)
DUI_END_MESSAGE_MAP()

namespace {

void EndProgram() {
  CefShutdown();
  CefQuitMessageLoop();
  PostQuitMessage(0);
}

const CXMLWnd::ButtonAction kButtonActions[] = {
    {L"officialbtn", [] { OpenWebPage(OFFICIAL_SITE_URL); }},
    {L"rechargebtn", [] { OpenWebPage(RECHARGE_PAGE_URL); }},
    {L"forumbtn", [] { OpenWebPage(OFFICIAL_SITE_URL); }},
    {L"servicebtn", [] { OpenWebPage(OFFICIAL_SITE_URL); }},
    {L"closebtn", EndProgram},
};

}  // namespace

CDuiFormLogin::CDuiFormLogin(LPCTSTR pszXMLName) : CXMLWnd(pszXMLName) {}

// The login page window's native window goes with its owner; its object goes here.
CDuiFormLogin::~CDuiFormLogin() { delete m_pLoginBrowser; }

LRESULT CDuiFormLogin::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  static const MessageAction<CDuiFormLogin> kMessageActions[] = {
      {WM_MOVE, &CDuiFormLogin::OnMoved},
      {WM_ENTER_GAME, &CDuiFormLogin::OnEnterGame},
      {WM_GAME_CLOSED, &CDuiFormLogin::OnGameClosed},
  };
  const LRESULT lRes = WindowImplBase::HandleMessage(uMsg, wParam, lParam);
  RunMessageAction<CDuiFormLogin>(*this, kMessageActions, uMsg, wParam, lParam);
  return lRes;
}

void CDuiFormLogin::InitWindow() {
  ReportMissingButtons(kButtonActions);
  CenterWindow();
  OpenLoginBrowser();
}

void CDuiFormLogin::OnClick(TNotifyUI& msg) {
  RunButtonAction(msg, kButtonActions);
  WindowImplBase::OnClick(msg);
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
  m_pGameWnd = new CDuiFormGame();
  m_pGameWnd->CreateWithUrl(m_hWnd, strUrl);
  m_pGameWnd->m_hOwnerWnd = m_hWnd;
  m_pGameWnd->SetUrl(strUrl);
  m_pGameWnd->ShowWindow(true, true);
}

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
