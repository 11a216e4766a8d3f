#include "game/CDuiFormGame.h"

#include "client/ProgramMessages.h"
#include "config/Profile.h"
#include "config/ProgramNames.h"
#include "config/Settings.h"
#include "form/SiteButtons.h"
#include "form/CDuiFormMenu.h"
#include "game/CDuiFormFullScreen.h"
#include "game/SavedPlace.h"
#include "game/ScreenshotFile.h"
#include "game/TrayHider.h"
#include "game/WorkAreaFit.h"
#include "include/cef_browser.h"
#include "include/cef_parser.h"

namespace {

const DWORD kGameWindowStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU |
                               WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
const DWORD kGameWindowExStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
// Set once on entering full screen; it keeps WS_VISIBLE, so no layout pass has to show the window again.
const DWORD kFullScreenStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
const RECT kBrowserCreationRect = {0, 32, 627, 32 + 374};
const SIZE kGameWindowSize = {1440, 900};

// Room the window keeps around the browser outside full screen: the title bar above, a rim on
// the other sides.
const RECT kBrowserMargins = {2, 32, 1, 2};

// The title bar's word on a screenshot: long enough to read, and a failure, which names a folder, longer.
const UINT_PTR kStatusTimer = 0x5747;
const UINT kSavedShownMs = 3000;
const UINT kFailureShownMs = 10000;

const char kCacheStorageAndWorkers[] = "cache_storage,service_workers";

// The PNG a Page.captureScreenshot answer carries; empty when it carries none.
std::vector<unsigned char> PngOf(const DevToolsAnswer& answer) {
  CefRefPtr<CefValue> value = CefParseJSON(answer.json.data(), answer.json.size(), JSON_PARSER_RFC);
  CefRefPtr<CefDictionaryValue> result = value ? value->GetDictionary() : nullptr;
  CefRefPtr<CefBinaryValue> png = result ? CefBase64Decode(result->GetString("data")) : nullptr;
  std::vector<unsigned char> bytes(png ? png->GetSize() : 0);
  if (!bytes.empty()) png->GetData(bytes.data(), bytes.size(), 0);
  return bytes;
}

// "scheme://host:port" of an address; empty for one with no host (a file: page).
std::wstring OriginOf(const CefString& address) {
  CefURLParts parts;
  if (!CefParseURL(address, parts)) return {};
  std::wstring origin = CefString(&parts.origin).ToWString();
  if (!origin.empty() && origin.back() == L'/') origin.pop_back();
  return origin;
}

void Report(const std::wstring& what, const DevToolsAnswer& answer) {
  OutputDebugStringW((what + L": " + CefString(answer.json).ToWString()).c_str());
}

RECT ScreenRect() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// The work area of the monitor `rc` covers most; null when it covers none.
std::optional<RECT> WorkAreaUnder(const RECT& rc) {
  const HMONITOR monitor = MonitorFromRect(&rc, MONITOR_DEFAULTTONULL);
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return std::nullopt;
  return info.rcWork;
}

}  // namespace

// The close button needs no row: the window reports its closing to the owner however it closes.
const std::vector<CXMLWnd::ClickRow> CDuiFormGame::kClickRows = WithSiteButtons({
    {L"bosskeybtn", Member<&CDuiFormGame::OnBossKeyButton>},
    {L"fullscreenbtn", Member<&CDuiFormGame::EnterFullScreen>},
    {L"mutebtn", Member<&CDuiFormGame::ToggleMute>},
    {L"menubtn", Member<&CDuiFormGame::OpenMenu>},
});

// A system command may close the window, and the object with it: its layout pass is asked for first.
const CXMLWnd::MessageRow CDuiFormGame::kMessageRows[] = {
    {WM_SYSCOMMAND, Member<&CDuiFormGame::BeforeSysCommand>, Turn::kBeforeLibrary},
    {WM_MOVE, Member<&CDuiFormGame::OnMove>},
    {WM_SIZE, Member<&CDuiFormGame::OnSized>},
    {WM_ACTIVATE, Member<&CDuiFormGame::OnActivate>},
    {WM_GAME_LAYOUT, Member<&CDuiFormGame::OnLayoutRequest>},
    {WM_SETFOCUS, Member<&CDuiFormGame::OnFocused>},
    {WM_DESTROY, Member<&CDuiFormGame::OnDestroyed>},
    {WM_KEYDOWN, Member<&CDuiFormGame::OnKeyPressed>},
    {WM_EXIT_FULLSCREEN, Member<&CDuiFormGame::OnExitFullScreen>},
    {WM_PAGE_FULLSCREEN, Member<&CDuiFormGame::OnPageFullScreen>},
    {WM_TRAY_NOTIFY, Member<&CDuiFormGame::OnTrayNotify>},
    {WM_HOTKEY, Member<&CDuiFormGame::OnHotKey>},
    {BossHotKey::Message(), Member<&CDuiFormGame::OnBossKeyMessage>},
    {WM_TIMER, Member<&CDuiFormGame::OnTimer>},
    {WM_MOUSEWHEEL, Member<&CDuiFormGame::OnWheelTurned>},
    {WM_ZOOM_CHANGED, Member<&CDuiFormGame::OnZoomChanged>},
    {WM_PAGE_ADDRESS_CHANGED, Member<&CDuiFormGame::OnPageAddressChanged>},
    {WM_COMMAND, Member<&CDuiFormGame::OnCommand>},
    {WM_DEVTOOLS_ANSWER, Member<&CDuiFormGame::OnDevToolsAnswer>},
};

const CDuiFormGame::BossActionRow CDuiFormGame::kBossActionRows[] = {
    {BossKeyStates::kLeaveFullScreen, &CDuiFormGame::LeaveFullScreen},
    {BossKeyStates::kTellCopiesHide, &CDuiFormGame::TellCopiesHide},
    {BossKeyStates::kTellCopiesShow, &CDuiFormGame::TellCopiesShow},
    {BossKeyStates::kApplySound, &CDuiFormGame::ApplySound},
    {BossKeyStates::kHideToTray, &CDuiFormGame::HideToTray},
    {BossKeyStates::kMinimise, &CDuiFormGame::Minimise},
    {BossKeyStates::kShowWindow, &CDuiFormGame::ShowFromBossKey},
    {BossKeyStates::kRemoveTrayIcon, &CDuiFormGame::RemoveTrayIcon},
};

const CDuiFormGame::CommandRow CDuiFormGame::kCommandRows[] = {
    {IDM_GAME_SCREENSHOT, &CDuiFormGame::TakeScreenshot},
    {IDM_GAME_CLEAR_CACHE, &CDuiFormGame::ClearCacheAndReload},
    {IDM_GAME_MUTE, &CDuiFormGame::ToggleMute},
    {IDM_GAME_ZOOM_IN, &CDuiFormGame::ZoomIn},
    {IDM_GAME_ZOOM_OUT, &CDuiFormGame::ZoomOut},
    {IDM_GAME_ZOOM_RESET, &CDuiFormGame::ZoomReset},
    {IDM_GAME_ALWAYS_ON_TOP, &CDuiFormGame::ToggleAlwaysOnTop},
    {IDM_GAME_FULL_SCREEN, &CDuiFormGame::EnterFullScreen},
    {IDM_TRAY_SHOW_GAME, &CDuiFormGame::ShowFromTrayMenu},
    {IDM_TRAY_QUIT, &CDuiFormGame::Quit},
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
  return Create(m_hOwnerWnd, Profile::Marked(kProgramTitle).c_str(), kGameWindowStyle, kGameWindowExStyle,
                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, NULL);
}

// The sound is settled before the browser exists, so a muted game never makes a sound.
void CDuiFormGame::InitWindow() {
  m_pHandler->ForwardFullScreenKeysTo(m_hWnd);
  m_pHandler->SaveScreenshotsWith(PlayerSettings().ScreenshotKey());
  m_PageDevTools.AnswerTo(m_hWnd);
  m_pHandler->ZoomPagesFor(m_hWnd);
  m_pMuteBtn = dynamic_cast<COptionUI*>(m_PaintManager.FindControl(L"mutebtn"));
  ShowMuteChoice();
  ApplySound();
  CreateChildBrowser(m_pHandler.get(), kBrowserCreationRect, m_strUrl);
  ResizeClient(kGameWindowSize.cx, kGameWindowSize.cy);
  m_pTopBg = m_PaintManager.FindControl(L"topBg");
  m_pZoomLabel = m_PaintManager.FindControl(L"zoomlabel");
  m_pStatusLabel = m_PaintManager.FindControl(L"statuslabel");
  OpenWhereItWasLeft();
  ApplyAlwaysOnTop();
  m_BossHotKey.Register(m_hWnd);
}

// Every route of closing ends here exactly once, so the start window always comes back; the
// object is not touched again after this.
void CDuiFormGame::OnFinalMessage(HWND hWnd) {
  CXMLWnd::OnFinalMessage(hWnd);
  if (IsWindow(m_hOwnerWnd)) ::PostMessageW(m_hOwnerWnd, WM_GAME_CLOSED, 0, 0);
  delete this;
}

// A layout pass follows every system command once the command has been carried out.
void CDuiFormGame::BeforeSysCommand(WPARAM, LPARAM) {
  if (m_pTopBg) RequestLayout();
}

// In full screen a move lays the window out too: the pass holds it over the whole screen.
void CDuiFormGame::OnMove(WPARAM, LPARAM) {
  if (m_pTopBg) UpdateLayout();
}

void CDuiFormGame::OnSized(WPARAM wParam, LPARAM) {
  FollowBossKey(wParam == SIZE_MINIMIZED ? BossKeyStates::Event::kOwnMinimise : BossKeyStates::Event::kRestored);
  if (m_pTopBg && !m_bFullScreen) UpdateLayout();
  RequestLayout();
}

// The window manager may give a minimised game back without a new size (nor a state the window
// layer sees), but never without activating it.
void CDuiFormGame::OnActivate(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) != WA_INACTIVE) FollowBossKey(BossKeyStates::Event::kRestored);
  if (MayLayOut()) UpdateLayout();
}

void CDuiFormGame::OnLayoutRequest(WPARAM, LPARAM) {
  if (MayLayOut()) UpdateLayout();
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
  SavePlace();
  m_BossHotKey.Release();
  m_PageDevTools.Stop();
  KillTimer(m_hWnd, kStatusTimer);
  if (m_BossKey.state() == BossKeyStates::State::kInTray) RemoveTrayIcon();
}

void CDuiFormGame::OnKeyPressed(WPARAM wParam, LPARAM) {
  if (m_BossKey.Hidden()) return;
  if (wParam == VK_ESCAPE && m_bFullScreen) return LeaveFullScreen();
  if (wParam != VK_F11) return;
  m_bFullScreen ? LeaveFullScreen() : EnterFullScreen();
}

void CDuiFormGame::OnExitFullScreen(WPARAM, LPARAM) { LeaveFullScreen(); }

// The page's own full-screen button and the window's are one full screen: whichever entered it,
// either way out leaves it.
void CDuiFormGame::OnPageFullScreen(WPARAM wParam, LPARAM) { wParam ? EnterFullScreen() : LeaveFullScreen(); }

// A left click or double click on the icon brings the game back; a right click opens its menu.
void CDuiFormGame::OnTrayNotify(WPARAM, LPARAM lParam) {
  if (lParam == WM_RBUTTONUP) return OpenTrayMenu();
  if (lParam != WM_LBUTTONUP && lParam != WM_LBUTTONDBLCLK) return;
  FollowBossKey(BossKeyStates::Event::kTrayClick);
}

void CDuiFormGame::OpenTrayMenu() {
  const UINT choice = TrayHider::OpenMenu(m_hWnd, PlayerSettings().Mute());
  if (choice) RunCommand(choice);
}

void CDuiFormGame::ShowFromTrayMenu() { FollowBossKey(BossKeyStates::Event::kTrayClick); }

// The start window ends the program, as its close button does; this window goes first, so the
// game's browser is closed in order and its login written.
void CDuiFormGame::Quit() {
  ::PostMessageW(m_hOwnerWnd, WM_END_PROGRAM, 0, 0);
  DestroyWindow(m_hWnd);
}

// The menu hangs below its button, as a menu of a title bar does.
void CDuiFormGame::OpenMenu() {
  CControlUI* button = m_PaintManager.FindControl(L"menubtn");
  if (!button) return;
  const RECT rc = button->GetPos();
  POINT pt = {rc.left, rc.bottom};
  ClientToScreen(m_hWnd, &pt);
  (new CDuiFormMenu(MenuItems()))->Popup(m_hWnd, pt);
}

std::vector<CDuiFormMenu::Item> CDuiFormGame::MenuItems() const {
  const Settings& settings = PlayerSettings();
  const std::optional<HotKey>& screenshotKey = settings.ScreenshotKey();
  return {
      {IDM_GAME_SCREENSHOT, L"Screenshot", screenshotKey ? HotKeyName::Name(*screenshotKey) : L"", false},
      {IDM_GAME_CLEAR_CACHE, L"Clear cache and reload", L"", false},
      {IDM_GAME_ALWAYS_ON_TOP, L"Always on top", L"", settings.AlwaysOnTop()},
      {IDM_GAME_MUTE, L"Mute", L"Ctrl+M", settings.Mute()},
      {IDM_GAME_FULL_SCREEN, L"Full screen", L"F11", false},
  };
}

void CDuiFormGame::ToggleAlwaysOnTop() {
  PlayerSettings().SetAlwaysOnTop(!PlayerSettings().AlwaysOnTop());
  ApplyAlwaysOnTop();
}

void CDuiFormGame::ApplyAlwaysOnTop() {
  SetWindowPos(m_hWnd, PlayerSettings().AlwaysOnTop() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The games of the player's other copies follow this one, so one press hides every account.
void CDuiFormGame::OnHotKey(WPARAM wParam, LPARAM) {
  if (!BossHotKey::IsHotKey(wParam)) return;
  FollowBossKey(BossKeyStates::Event::kHotKey);
}

void CDuiFormGame::OnBossKeyMessage(WPARAM wParam, LPARAM) {
  if (wParam == kBossKeyHideAll) return FollowBossKey(BossKeyStates::Event::kCopyHidesAll);
  if (wParam == kBossKeyShowAll) return FollowBossKey(BossKeyStates::Event::kCopyShowsAll);
  m_BossHotKey.OnCopyMessage(wParam);
}

void CDuiFormGame::OnTimer(WPARAM wParam, LPARAM) {
  m_BossHotKey.OnTimer(wParam);
  if (wParam != kStatusTimer) return;
  KillTimer(m_hWnd, kStatusTimer);
  if (m_pStatusLabel) m_pStatusLabel->SetVisible(false);
}

// Ctrl and the wheel zoom the game, over the page (whose engine hands the wheel on) or the title bar.
void CDuiFormGame::OnWheelTurned(WPARAM wParam, LPARAM) {
  if (!(GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL)) return;
  const int notches = m_WheelZoom.Turn(GET_WHEEL_DELTA_WPARAM(wParam));
  for (int i = 0; i < notches; ++i) m_pHandler->StepZoom(+1);
  for (int i = 0; i > notches; --i) m_pHandler->StepZoom(-1);
}

// The title bar shows a zoom other than 100 %, so the player knows why the game looks larger.
void CDuiFormGame::OnZoomChanged(WPARAM wParam, LPARAM) {
  if (!m_pZoomLabel) return;
  const int percent = static_cast<int>(wParam);
  m_pZoomLabel->SetText((std::to_wstring(percent) + L"%").c_str());
  m_pZoomLabel->SetVisible(percent != 100);
}

void CDuiFormGame::OnPageAddressChanged(WPARAM, LPARAM) { m_pHandler->ApplySiteZoom(); }

// Keys pressed in the game page, handed on by its client, and the choices of the window's menus.
void CDuiFormGame::OnCommand(WPARAM wParam, LPARAM) { RunCommand(LOWORD(wParam)); }

void CDuiFormGame::OnDevToolsAnswer(WPARAM, LPARAM lParam) { m_PageDevTools.OnAnswer(lParam); }

void CDuiFormGame::RunCommand(UINT id) {
  for (const CommandRow& row : kCommandRows) {
    if (row.id == id) return (this->*row.run)();
  }
}

// The page as the player sees it, without the title bar, at its size in device pixels.
void CDuiFormGame::TakeScreenshot() {
  CefRefPtr<CefDictionaryValue> params = CefDictionaryValue::Create();
  params->SetString("format", "png");
  m_PageDevTools.Run(m_pHandler->GetBrowser(), "Page.captureScreenshot", params,
                     [this](const DevToolsAnswer& answer) { SaveScreenshot(answer); });
}

// A folder that cannot take the file is named in the title bar and in the diagnostics; nothing
// else changes.
void CDuiFormGame::SaveScreenshot(const DevToolsAnswer& answer) {
  const std::vector<unsigned char> png = answer.success ? PngOf(answer) : std::vector<unsigned char>();
  if (png.empty()) {
    Report(L"the game page could not be captured", answer);
    return ShowStatus(L"The screenshot could not be taken", kFailureShownMs);
  }
  const ScreenshotFile::Outcome outcome = ScreenshotFile::Save(png);
  if (outcome.saved) return ShowStatus(L"Screenshot saved", kSavedShownMs);
  OutputDebugStringW(outcome.error.c_str());
  ShowStatus(outcome.error, kFailureShownMs);
}

// The engine's HTTP cache first, then the page's own caches and service workers, which would
// otherwise answer the reload with the old files; cookies and local storage stay, so the player
// stays logged in. The game reloads once both have answered.
void CDuiFormGame::ClearCacheAndReload() {
  m_PageDevTools.Run(m_pHandler->GetBrowser(), "Network.clearBrowserCache", nullptr,
                     [this](const DevToolsAnswer& answer) { ClearPageStorage(answer); });
}

// A page with no origin of its own (a file: page) keeps no such storage.
void CDuiFormGame::ClearPageStorage(const DevToolsAnswer& answer) {
  if (!answer.success) Report(L"the engine's cache could not be emptied", answer);
  CefRefPtr<CefBrowser> browser = m_pHandler->GetBrowser();
  if (!browser) return;
  const std::wstring origin = OriginOf(browser->GetMainFrame()->GetURL());
  CefRefPtr<CefDictionaryValue> params = CefDictionaryValue::Create();
  params->SetString("origin", origin);
  params->SetString("storageTypes", kCacheStorageAndWorkers);
  const auto reload = [this](const DevToolsAnswer& cleared) { ReloadAfterClearing(cleared); };
  if (origin.empty() || !m_PageDevTools.Run(browser, "Storage.clearDataForOrigin", params, reload))
    browser->ReloadIgnoreCache();
}

void CDuiFormGame::ReloadAfterClearing(const DevToolsAnswer& answer) {
  if (!answer.success) Report(L"the game page's caches could not be emptied", answer);
  CefRefPtr<CefBrowser> browser = m_pHandler->GetBrowser();
  if (browser) browser->ReloadIgnoreCache();
}

void CDuiFormGame::ShowStatus(const std::wstring& text, UINT milliseconds) {
  if (!m_pStatusLabel) return;
  m_pStatusLabel->SetText(text.c_str());
  m_pStatusLabel->SetVisible(true);
  SetTimer(m_hWnd, kStatusTimer, milliseconds, nullptr);
}

void CDuiFormGame::OnBossKeyButton() { FollowBossKey(BossKeyStates::Event::kButton); }

// The state moves before any action runs, so what an action sets off (the activation of a window
// shown again, the deactivation of one hidden) already meets the new state.
void CDuiFormGame::FollowBossKey(BossKeyStates::Event event) {
  const BossKeyStates::Actions actions = m_BossKey.On(event);
  for (const BossActionRow& row : kBossActionRows) {
    if (actions & row.action) (this->*row.run)();
  }
}

void CDuiFormGame::TellCopiesHide() { BossHotKey::TellCopies(kBossKeyHideAll); }

void CDuiFormGame::TellCopiesShow() { BossHotKey::TellCopies(kBossKeyShowAll); }

// Without a notification area the game is minimised instead of hidden, so its taskbar button can
// still bring it back.
void CDuiFormGame::Minimise() { ::ShowWindow(m_hWnd, SW_MINIMIZE); }

void CDuiFormGame::ShowFromBossKey() { ShowWindow(true, true); }

void CDuiFormGame::RemoveTrayIcon() { TrayHider::RemoveIcon(m_nid); }

void CDuiFormGame::ZoomIn() { m_pHandler->StepZoom(+1); }

void CDuiFormGame::ZoomOut() { m_pHandler->StepZoom(-1); }

void CDuiFormGame::ZoomReset() { m_pHandler->StepZoom(0); }

void CDuiFormGame::ToggleMute() {
  PlayerSettings().SetMute(!PlayerSettings().Mute());
  ShowMuteChoice();
  ApplySound();
}

// The button shows the player's choice, whoever made it: a click, the key, an earlier window.
void CDuiFormGame::ShowMuteChoice() {
  if (m_pMuteBtn) m_pMuteBtn->Selected(PlayerSettings().Mute(), false);
}

// A boss key that left the game's music playing would give the player away; a minimised game
// keeps its sound, as a minimised browser does.
void CDuiFormGame::ApplySound() { m_pHandler->SetAudioMuted(PlayerSettings().Mute() || m_BossKey.Hidden()); }

void CDuiFormGame::RequestLayout() { PostMessage(WM_GAME_LAYOUT, 0, 0); }

// Hidden or in full screen, an activation or a request asks for no layout pass: a pass would
// place the title bar of a window that shows none.
bool CDuiFormGame::MayLayOut() const { return m_pTopBg && !m_BossKey.Hidden() && !m_bFullScreen; }

// Saves the placement the game goes back to, covers the screen and hangs the bar at its top.
// Entering again while in full screen would overwrite that placement with the full-screen one.
void CDuiFormGame::EnterFullScreen() {
  if (m_bFullScreen) return;
  RECT rcWork = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
  m_bFullScreen = true;
  m_wpNormal.length = sizeof(m_wpNormal);
  GetWindowPlacement(m_hWnd, &m_wpNormal);
  // Placements are in work-area coordinates: this one is the whole screen.
  RECT rcScreen = ScreenRect();
  OffsetRect(&rcScreen, -rcWork.left, -rcWork.top);
  const WINDOWPLACEMENT wp = {sizeof(wp), 0, SW_SHOWNORMAL, {}, {}, rcScreen};
  SetWindowPlacement(m_hWnd, &wp);
  SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(kFullScreenStyle));
  UpdateLayout();
  m_pFullScreenWnd = new CDuiFormFullScreen;
  m_pFullScreenWnd->Open(m_hWnd, kGameWindowStyle);
}

// Only a window in full screen has a placement to go back to; a stray request is ignored. A page
// whose element covered the screen is told it no longer does.
void CDuiFormGame::LeaveFullScreen() {
  if (!m_bFullScreen) return;
  SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(kGameWindowStyle));
  m_bFullScreen = false;
  SetWindowPlacement(m_hWnd, &m_wpNormal);
  UpdateLayout();
  ApplyAlwaysOnTop();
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

void CDuiFormGame::HideToTray() {
  m_bTrayIcon = TrayHider::AddIcon(m_hWnd, m_nid);
  if (!m_bTrayIcon) return FollowBossKey(BossKeyStates::Event::kNoTray);
  ShowWindow(false, true);
}

// The place the player left the game in, kept wholly on a screen; the first time, or when that
// place no longer suits any screen, the window is centred on the work area.
void CDuiFormGame::OpenWhereItWasLeft() {
  const std::optional<GamePlace>& saved = PlayerSettings().GameWindow();
  const std::optional<RECT> work = saved ? WorkAreaUnder(saved->rect) : std::nullopt;
  const std::optional<RECT> place = saved ? KeepOnWorkArea(saved->rect, work ? &*work : nullptr) : std::nullopt;
  if (!place) return CenterOnWorkArea();
  SetWindowPos(m_hWnd, HWND_TOP, place->left, place->top, place->right - place->left, place->bottom - place->top,
               SWP_SHOWWINDOW);
  ShowWindow(true, true);
  ::UpdateWindow(m_hWnd);
  UpdateLayout();
  // The window that opens this one shows it once more, as a normal window: the maximise waits
  // for the queue, behind that show.
  if (saved->maximized) PostMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
}

// Full screen is no place of its own: the normal place under it is kept. A minimised game keeps
// the place it is restored to.
void CDuiFormGame::SavePlace() {
  WINDOWPLACEMENT wp = {};
  wp.length = sizeof(wp);
  if (m_bFullScreen) {
    wp = m_wpNormal;
  } else if (!GetWindowPlacement(m_hWnd, &wp)) {
    return;
  }
  // Placements are in the coordinates of the work area of the window's monitor.
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &info)) return;
  GamePlace place;
  place.rect = wp.rcNormalPosition;
  OffsetRect(&place.rect, info.rcWork.left, info.rcWork.top);
  place.maximized = wp.showCmd == SW_SHOWMAXIMIZED || (wp.flags & WPF_RESTORETOMAXIMIZED);
  PlayerSettings().SetGameWindow(place);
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

// The browser's window is there once the engine has made it; until then only the window itself is laid out.
void CDuiFormGame::UpdateLayout() {
  RECT rcClient = {};
  GetClientRect(m_hWnd, &rcClient);
  if (m_bFullScreen) {
    const RECT rcScreen = ScreenRect();
    SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, rcScreen.right, rcScreen.bottom, 0);
  } else {
    PlaceTitleBar(rcClient);
  }
  CefRefPtr<CefBrowser> browser = m_pHandler->GetBrowser();
  const HWND hBrowser = browser ? browser->GetHost()->GetWindowHandle() : NULL;
  if (hBrowser) FitBrowser(hBrowser, rcClient);
  InvalidateRect(m_hWnd, &rcClient, TRUE);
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
    const RECT rcScreen = ScreenRect();
    MoveWindow(hBrowser, 0, 0, rcScreen.right, rcScreen.bottom, TRUE);
    return;
  }
  MoveWindow(hBrowser, kBrowserMargins.left, kBrowserMargins.top,
             rcClient.right - kBrowserMargins.left - kBrowserMargins.right,
             rcClient.bottom - kBrowserMargins.top - kBrowserMargins.bottom, TRUE);
}
