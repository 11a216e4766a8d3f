#include "game/CDuiFormGame.h"

#include "client/ConfigurationValues.h"
#include "client/SystemBrowser.h"
#include "game/WorkAreaFit.h"
#include "include/cef_browser.h"

DUI_BEGIN_MESSAGE_MAP(CDuiFormGame, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClick)
DUI_END_MESSAGE_MAP()

namespace {

const DWORD kGameWindowStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU |
                               WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
const DWORD kGameWindowExStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
const DWORD kFullScreenStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
const RECT kBrowserCreationRect = {0, 32, 627, 32 + 374};
const SIZE kGameWindowSize = {1440, 900};

// Room the window keeps around the browser outside full screen: the title bar above, a rim on
// the other sides.
const RECT kBrowserMargins = {2, 32, 1, 2};

// The close button needs no row: the window reports its closing to the owner however it closes.
const CXMLWnd::ButtonAction kButtonActions[] = {
    {L"officialbtn", [] { OpenWebPage(OFFICIAL_SITE_URL); }},
    {L"rechargebtn", [] { OpenWebPage(RECHARGE_PAGE_URL); }},
    {L"forumbtn", [] { OpenWebPage(OFFICIAL_SITE_URL); }},
    {L"servicebtn", [] { OpenWebPage(OFFICIAL_SITE_URL); }},
};

}  // namespace

CDuiFormGame::CDuiFormGame() : CXMLWnd(L"FormGame.xml"), m_pHandler(new SimpleHandler) {}

CDuiFormGame::~CDuiFormGame() = default;

HWND CDuiFormGame::CreateWithUrl(HWND hOwnerWnd, std::wstring strUrl) {
  m_strUrl = std::move(strUrl);
  m_hOwnerWnd = hOwnerWnd;
  return Create(hOwnerWnd, L"Varnholt", kGameWindowStyle, kGameWindowExStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                CW_USEDEFAULT, CW_USEDEFAULT, NULL);
}

void CDuiFormGame::SetUrl(std::wstring strUrl) { m_strUrl = std::move(strUrl); }

LRESULT CDuiFormGame::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  static const MessageAction<CDuiFormGame> kMessageActions[] = {
      {WM_MOVE, &CDuiFormGame::OnMove},
      {WM_SIZE, &CDuiFormGame::OnSize},
      {WM_ACTIVATE, &CDuiFormGame::OnActivate},
      {WM_DESTROY, &CDuiFormGame::OnDestroyed},
  };
  const LRESULT lRes = WindowImplBase::HandleMessage(uMsg, wParam, lParam);
  RunMessageAction<CDuiFormGame>(*this, kMessageActions, uMsg, wParam, lParam);
  return lRes;
}

void CDuiFormGame::InitWindow() {
  CreateChildBrowser(m_pHandler.get(), kBrowserCreationRect, m_strUrl);
  ResizeClient(kGameWindowSize.cx, kGameWindowSize.cy);
  m_pTopBg = m_PaintManager.FindControl(L"topBg");
  CenterOnWorkArea();
}

void CDuiFormGame::OnClick(TNotifyUI& msg) {
  RunButtonAction(msg, kButtonActions);
  WindowImplBase::OnClick(msg);
}

// A layout pass follows every system command once the command has been carried out.
LRESULT CDuiFormGame::OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  if (m_pTopBg) PostMessage(WM_ACTIVATE, 0, 0);
  return WindowImplBase::OnSysCommand(uMsg, wParam, lParam, bHandled);
}

// Every route of closing ends here exactly once, so the start window always comes back; the
// object is not touched again after this.
void CDuiFormGame::OnFinalMessage(HWND hWnd) {
  CXMLWnd::OnFinalMessage(hWnd);
  if (IsWindow(m_hOwnerWnd)) ::PostMessageW(m_hOwnerWnd, WM_GAME_CLOSED, 0, 0);
  delete this;
}

bool CDuiFormGame::IsLaidOut() const { return m_pTopBg && m_pHandler; }

void CDuiFormGame::OnMove(WPARAM, LPARAM) {
  if (IsLaidOut()) UpdateLayout();
}

void CDuiFormGame::OnSize(WPARAM, LPARAM) {
  if (IsLaidOut() && !m_bFullScreen) UpdateLayout();
  PostMessage(WM_ACTIVATE, 0, 0);
}

void CDuiFormGame::OnActivate(WPARAM, LPARAM) {
  if (!IsLaidOut() || m_bBossHidden || m_bFullScreen) return;
  UpdateLayout();
}

// A window on its way out is laid out no more: a pass would show it again while it goes.
void CDuiFormGame::OnDestroyed(WPARAM, LPARAM) { m_pTopBg = nullptr; }

void CDuiFormGame::CenterOnWorkArea() {
  RECT rcWork = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
  const RECT rc = FitInWorkArea(rcWork, kGameWindowSize);
  SetWindowPos(m_hWnd, HWND_TOP, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_SHOWWINDOW);
  ShowWindow(true, true);
  ::UpdateWindow(m_hWnd);
  UpdateLayout();
}

void CDuiFormGame::UpdateLayout() {
  RECT rcClient = {};
  GetClientRect(m_hWnd, &rcClient);
  if (m_bFullScreen) {
    SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(kFullScreenStyle));
    SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0);
  } else {
    PlaceTitleBar(rcClient);
  }
  CefRefPtr<CefBrowser> browser = m_pHandler->GetBrowser();
  const HWND hBrowser = browser ? browser->GetHost()->GetWindowHandle() : NULL;
  if (hBrowser) {
    FitBrowser(hBrowser, rcClient);
    ::UpdateWindow(m_hWnd);
  }
  InvalidateRect(m_hWnd, &rcClient, TRUE);
  ::ShowWindow(m_hWnd, SW_SHOW);
  ::UpdateWindow(m_hWnd);
}

void CDuiFormGame::PlaceTitleBar(const RECT& rcClient) {
  if (!m_pTopBg) return;
  m_pTopBg->SetPos(RECT{0, 0, rcClient.right, m_pTopBg->GetHeight()});
  m_pTopBg->Activate();
}

// In full screen the browser covers the whole screen, title bar included.
void CDuiFormGame::FitBrowser(HWND hBrowser, const RECT& rcClient) {
  if (m_bFullScreen) {
    MoveWindow(hBrowser, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), TRUE);
    return;
  }
  PlaceTitleBar(rcClient);
  MoveWindow(hBrowser, kBrowserMargins.left, kBrowserMargins.top,
             rcClient.right - kBrowserMargins.left - kBrowserMargins.right,
             rcClient.bottom - kBrowserMargins.top - kBrowserMargins.bottom, TRUE);
}
