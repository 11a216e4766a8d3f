#include "game/CDuiFormGame.h"

#include "client/ProgramMessages.h"
#include "config/Profile.h"
#include "config/Settings.h"
#include "config/resource.h"
#include "form/SiteButtons.h"
#include "game/CDuiFormFullScreen.h"
#include "game/WorkAreaFit.h"
#include "include/cef_browser.h"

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

const UINT kTrayIconId = 102;
const wchar_t kTrayTip[] = L"微端";

// The boss key's hot key (Ctrl+Alt+B unless the player chose another) hides the game and brings it
// back, like the boss key button and its icon.
const int kBossHotKeyId = 1;

// Only one process can hold the hot key; a game window without it tries again this often, so it
// takes the key over soon after the copy holding it ends.
const UINT_PTR kBossHotKeyTimer = 0xB055;
const UINT kBossHotKeyRetryMs = 500;

// Registered while the program starts, before the message table below is made from it.
const UINT WM_BOSS_KEY = RegisterWindowMessageW(BOSS_KEY_MESSAGE_NAME);

// A mouse wheel's notch; a touchpad's smaller turns add up to it.
const int kWheelNotch = WHEEL_DELTA;

}  // namespace

// The close button needs no row: the window reports its closing to the owner however it closes.
const std::vector<CXMLWnd::ClickRow> CDuiFormGame::kClickRows = WithSiteButtons({
    {L"bosskeybtn", Member<&CDuiFormGame::OnBossKey>},
    {L"fullscreenbtn", Member<&CDuiFormGame::EnterFullScreen>},
    {L"mutebtn", Member<&CDuiFormGame::ToggleMute>},
});

// A system command may close the window, and the object with it: its layout pass is asked for first.
const CXMLWnd::MessageRow CDuiFormGame::kMessageRows[] = {
    {WM_SYSCOMMAND, Member<&CDuiFormGame::BeforeSysCommand>, Turn::kBeforeLibrary},
    {WM_MOVE, Member<&CDuiFormGame::OnMove>},
    {WM_SIZE, Member<&CDuiFormGame::OnSized>},
    {WM_ACTIVATE, Member<&CDuiFormGame::OnActivate>},
    {WM_SETFOCUS, Member<&CDuiFormGame::OnFocused>},
    {WM_DESTROY, Member<&CDuiFormGame::OnDestroyed>},
    {WM_KEYDOWN, Member<&CDuiFormGame::OnKeyPressed>},
    {WM_EXIT_FULLSCREEN, Member<&CDuiFormGame::OnExitFullScreen>},
    {WM_PAGE_FULLSCREEN, Member<&CDuiFormGame::OnPageFullScreen>},
    {WM_TRAY_NOTIFY, Member<&CDuiFormGame::OnTrayNotify>},
    {WM_HOTKEY, Member<&CDuiFormGame::OnHotKey>},
    {WM_BOSS_KEY, Member<&CDuiFormGame::OnBossKeyMessage>},
    {WM_TIMER, Member<&CDuiFormGame::OnTimer>},
    {WM_MOUSEWHEEL, Member<&CDuiFormGame::OnWheelTurned>},
    {WM_ZOOM_CHANGED, Member<&CDuiFormGame::OnZoomChanged>},
    {WM_COMMAND, Member<&CDuiFormGame::OnCommand>},
};

CDuiFormGame::CDuiFormGame(HWND hOwnerWnd, std::wstring strUrl)
    : CXMLWnd(L"FormGame.xml", kClickRows, kMessageRows),
      m_hOwnerWnd(hOwnerWnd),
      m_strUrl(std::move(strUrl)),
      m_pHandler(new SimpleHandler) {
  m_nid.cbSize = sizeof(m_nid);
}

// The bar's window went with this one, its owner; only the object is left.
CDuiFormGame::~CDuiFormGame() { delete m_pFullScreenWnd; }

HWND CDuiFormGame::Open() {
  return Create(m_hOwnerWnd, Profile::Marked(L"Varnholt").c_str(), kGameWindowStyle, kGameWindowExStyle, CW_USEDEFAULT,
                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, NULL);
}

// The sound is settled before the browser exists, so a muted game never makes a sound.
void CDuiFormGame::InitWindow() {
  m_pHandler->ForwardFullScreenKeysTo(m_hWnd);
  m_pHandler->ZoomPagesFor(m_hWnd);
  m_pMuteBtn = dynamic_cast<COptionUI*>(m_PaintManager.FindControl(L"mutebtn"));
  ShowMuteChoice();
  ApplySound();
  CreateChildBrowser(m_pHandler.get(), kBrowserCreationRect, m_strUrl);
  ResizeClient(kGameWindowSize.cx, kGameWindowSize.cy);
  m_pTopBg = m_PaintManager.FindControl(L"topBg");
  m_pZoomLabel = m_PaintManager.FindControl(L"zoomlabel");
  CenterOnWorkArea();
  RegisterBossHotKey();
}

// A hot key another program holds (some window managers bind Ctrl+Alt+B) leaves the button and
// the icon; the player is told which key it was and where to choose another. Held by another copy
// of the player's, the key hides this game too, and this window takes it over when that copy ends.
void CDuiFormGame::RegisterBossHotKey() {
  if (!PlayerSettings().BossKey() || TakeBossHotKey()) return;
  ::PostMessageW(HWND_BROADCAST, WM_BOSS_KEY, kBossKeyWhoHolds, 0);
  SetTimer(m_hWnd, kBossHotKeyTimer, kBossHotKeyRetryMs, nullptr);
}

bool CDuiFormGame::TakeBossHotKey() {
  const HotKey& key = *PlayerSettings().BossKey();
  m_bHoldsBossHotKey = RegisterHotKey(m_hWnd, kBossHotKeyId, key.modifiers | MOD_NOREPEAT, key.key) != FALSE;
  return m_bHoldsBossHotKey;
}

// By the first try again, a copy holding the key has answered; only another program's hold is
// the player's to resolve.
void CDuiFormGame::OnTimer(WPARAM wParam, LPARAM) {
  if (wParam != kBossHotKeyTimer) return;
  if (TakeBossHotKey()) {
    KillTimer(m_hWnd, kBossHotKeyTimer);
    return;
  }
  if (m_bBossHotKeyReported || m_bBossHotKeyWithACopy) return;
  m_bBossHotKeyReported = true;
  const Settings& settings = PlayerSettings();
  const std::wstring where = settings.File().empty() ? L"tessvane.ini in the data folder" : settings.File();
  const std::wstring message = L"the boss key " + settings.BossKeyName() +
                               L" is taken by another program; choose another with BossKey= under [Settings] in " +
                               where + L" (for example BossKey=Ctrl+Shift+F12, or BossKey=none for no hot key)";
  OutputDebugStringW(message.c_str());
}

// A layout pass follows every system command once the command has been carried out.
void CDuiFormGame::BeforeSysCommand(WPARAM, LPARAM) {
  if (m_pTopBg) RequestLayout();
}

// Every route of closing ends here exactly once, so the start window always comes back; the
// object is not touched again after this.
void CDuiFormGame::OnFinalMessage(HWND hWnd) {
  CXMLWnd::OnFinalMessage(hWnd);
  if (IsWindow(m_hOwnerWnd)) ::PostMessageW(m_hOwnerWnd, WM_GAME_CLOSED, 0, 0);
  delete this;
}

bool CDuiFormGame::IsLaidOut() const { return m_pTopBg && m_pHandler; }

// WM_ACTIVATE with no activation in it is the window's own request for a layout pass.
void CDuiFormGame::RequestLayout() { PostMessage(WM_ACTIVATE, 0, 0); }

void CDuiFormGame::OnMove(WPARAM, LPARAM) {
  if (IsLaidOut()) UpdateLayout();
}

void CDuiFormGame::OnSized(WPARAM wParam, LPARAM) {
  if (wParam != SIZE_MINIMIZED) EndBossMinimise();
  if (IsLaidOut() && !m_bFullScreen) UpdateLayout();
  RequestLayout();
}

// The window's own requests for a layout pass carry no activation; a real one is the player's.
void CDuiFormGame::OnActivate(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) != WA_INACTIVE) EndBossMinimise();
  if (!IsLaidOut() || m_bBossHidden || m_bFullScreen) return;
  UpdateLayout();
}

// Hidden by minimising (no notification area): the taskbar button brought the game back. The
// window manager may give it back without a new size (nor a state the window layer sees), but
// never without activating it.
void CDuiFormGame::EndBossMinimise() {
  if (m_bBossHidden && !m_bTrayIcon) SetBossHidden(false);
}

// The keyboard belongs to the game: whenever the window gets it (it opens, the player switches
// back, it returns from the tray or from full screen) it goes on to the page, so the player's
// keys steer the game without a click first. The title bar is driven with the mouse.
void CDuiFormGame::OnFocused(WPARAM, LPARAM) {
  CefRefPtr<CefBrowser> browser = m_pHandler->GetBrowser();
  if (browser) browser->GetHost()->SetFocus(true);
}

// A window on its way out is laid out no more: a pass would show it again while it goes. Its
// icon and hot key go with it.
void CDuiFormGame::OnDestroyed(WPARAM, LPARAM) {
  m_pTopBg = nullptr;
  KillTimer(m_hWnd, kBossHotKeyTimer);
  if (m_bHoldsBossHotKey) UnregisterHotKey(m_hWnd, kBossHotKeyId);
  if (m_bBossHidden && m_bTrayIcon) Shell_NotifyIconW(NIM_DELETE, &m_nid);
}

void CDuiFormGame::OnKeyPressed(WPARAM wParam, LPARAM) {
  if (m_bBossHidden) return;
  if (wParam == VK_ESCAPE && m_bFullScreen) {
    LeaveFullScreen();
    m_bFullScreen = false;
    return;
  }
  if (wParam != VK_F11) return;
  m_bFullScreen ? LeaveFullScreen() : EnterFullScreen();
}

void CDuiFormGame::OnExitFullScreen(WPARAM, LPARAM) { LeaveFullScreen(); }

// The page's own full-screen button and the window's are one full screen: whichever entered it,
// either way out leaves it.
void CDuiFormGame::OnPageFullScreen(WPARAM wParam, LPARAM) { wParam ? EnterFullScreen() : LeaveFullScreen(); }

// Only a left click or double click on the icon brings the game back; the icon has no menu.
void CDuiFormGame::OnTrayNotify(WPARAM, LPARAM lParam) {
  if (lParam != WM_LBUTTONUP && lParam != WM_LBUTTONDBLCLK) return;
  RestoreFromTray();
}

// The hot key toggles: it hides the game as the button does, and brings it back as the icon does.
// The games of the player's other copies follow this one, so one press hides every account.
void CDuiFormGame::OnHotKey(WPARAM wParam, LPARAM) {
  if (wParam != kBossHotKeyId) return;
  const BossKeyCall call = m_bBossHidden ? kBossKeyShowAll : kBossKeyHideAll;
  FollowBossKey(call);
  ::PostMessageW(HWND_BROADCAST, WM_BOSS_KEY, call, 0);
}

// A game already as asked stays as it is: the holder's own broadcast reaches it too.
void CDuiFormGame::FollowBossKey(WPARAM call) {
  if (call == kBossKeyShowAll && m_bBossHidden) return RestoreFromTray();
  if (call != kBossKeyHideAll || m_bBossHidden) return;
  if (m_bFullScreen) LeaveFullScreen();
  OnBossKey();
}

void CDuiFormGame::OnBossKeyMessage(WPARAM wParam, LPARAM) {
  switch (wParam) {
    case kBossKeyShowAll:
    case kBossKeyHideAll: return FollowBossKey(wParam);
    case kBossKeyWhoHolds:
      if (m_bHoldsBossHotKey) ::PostMessageW(HWND_BROADCAST, WM_BOSS_KEY, kBossKeyHeld, 0);
      return;
    case kBossKeyHeld: m_bBossHotKeyWithACopy = true; return;
  }
}

// Ctrl and the wheel zoom the game, over the page (whose engine hands the wheel on) or the title bar.
void CDuiFormGame::OnWheelTurned(WPARAM wParam, LPARAM) {
  if (!(GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL)) return;
  m_nZoomWheel += GET_WHEEL_DELTA_WPARAM(wParam);
  for (; m_nZoomWheel >= kWheelNotch; m_nZoomWheel -= kWheelNotch) m_pHandler->StepZoom(+1);
  for (; m_nZoomWheel <= -kWheelNotch; m_nZoomWheel += kWheelNotch) m_pHandler->StepZoom(-1);
}

// The title bar shows a zoom other than 100 %, so the player knows why the game looks larger.
void CDuiFormGame::OnZoomChanged(WPARAM wParam, LPARAM) {
  if (!m_pZoomLabel) return;
  const int percent = static_cast<int>(wParam);
  m_pZoomLabel->SetText((std::to_wstring(percent) + L"%").c_str());
  m_pZoomLabel->SetVisible(percent != 100);
}

// Ctrl+M pressed in the game page.
void CDuiFormGame::OnCommand(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) != IDM_GAME_MUTE) return;
  ToggleMute();
}

void CDuiFormGame::OnBossKey() {
  SetBossHidden(true);
  HideToTray();
}

// A boss key that left the game's music playing would give the player away; a minimised game
// keeps its sound, as a minimised browser does.
void CDuiFormGame::SetBossHidden(bool bHidden) {
  m_bBossHidden = bHidden;
  ApplySound();
}

void CDuiFormGame::ToggleMute() {
  PlayerSettings().SetMute(!PlayerSettings().Mute());
  ShowMuteChoice();
  ApplySound();
}

// The button shows the player's choice, whoever made it: a click, the key, an earlier window.
void CDuiFormGame::ShowMuteChoice() {
  if (m_pMuteBtn) m_pMuteBtn->Selected(PlayerSettings().Mute(), false);
}

void CDuiFormGame::ApplySound() { m_pHandler->SetAudioMuted(PlayerSettings().Mute() || m_bBossHidden); }

// Saves the placement the game goes back to, covers the screen and hangs the bar at its top.
// Entering again while in full screen would overwrite that placement with the full-screen one.
void CDuiFormGame::EnterFullScreen() {
  if (m_bFullScreen) return;
  RECT rcWork = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
  m_bFullScreen = true;
  m_wpNormal.length = sizeof(m_wpNormal);
  GetWindowPlacement(m_hWnd, &m_wpNormal);
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  const int cy = GetSystemMetrics(SM_CYSCREEN);
  WINDOWPLACEMENT wp = {sizeof(wp), 0,  SW_SHOWNORMAL,
                        {},         {}, {-rcWork.left, -rcWork.top, cx - rcWork.left, cy - rcWork.top}};
  SetWindowPlacement(m_hWnd, &wp);
  SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, cx, cy, 0);
  UpdateLayout();
  m_pFullScreenWnd = new CDuiFormFullScreen;
  m_pFullScreenWnd->Create(m_hWnd, L"FormGame", kGameWindowStyle, WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, NULL);
  SetWindowPos(*m_pFullScreenWnd, NULL, GetSystemMetrics(SM_CXSCREEN) / 2 - 105, 0, 210, 34,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_pFullScreenWnd->ShowWindow(true, true);
}

// Only a window in full screen has a placement to go back to; a stray request is ignored. A page
// whose element covered the screen is told it no longer does.
void CDuiFormGame::LeaveFullScreen() {
  if (!m_bFullScreen) return;
  SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(kGameWindowStyle));
  m_bFullScreen = false;
  SetWindowPlacement(m_hWnd, &m_wpNormal);
  UpdateLayout();
  CloseFullScreenBar();
  CefRefPtr<CefBrowser> browser = m_pHandler->GetBrowser();
  if (browser) browser->GetHost()->ExitFullscreen(true);
}

void CDuiFormGame::CloseFullScreenBar() {
  if (!m_pFullScreenWnd) return;
  m_pFullScreenWnd->SendMessage(WM_CLOSE, 0, 0);
  delete m_pFullScreenWnd;
  m_pFullScreenWnd = nullptr;
}

// Without a notification area the game is minimised instead of hidden, so its taskbar button can
// still bring it back.
void CDuiFormGame::HideToTray() {
  m_nid.hWnd = m_hWnd;
  m_nid.uID = kTrayIconId;
  m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  m_nid.uCallbackMessage = WM_TRAY_NOTIFY;
  m_nid.hIcon = LoadIconW(CPaintManagerUI::GetInstance(), MAKEINTRESOURCEW(IDI_TESSVANE));
  wcsncpy(m_nid.szTip, Profile::Marked(kTrayTip).c_str(), std::size(m_nid.szTip) - 1);
  m_bTrayIcon = Shell_NotifyIconW(NIM_ADD, &m_nid) != FALSE;
  if (!m_bTrayIcon) {
    ::ShowWindow(m_hWnd, SW_MINIMIZE);
    return;
  }
  ShowWindow(false, true);
}

void CDuiFormGame::RestoreFromTray() {
  SetBossHidden(false);
  ShowWindow(true, true);
  if (!m_bTrayIcon) return;
  m_nid.uFlags = 0;
  Shell_NotifyIconW(NIM_DELETE, &m_nid);
}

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
