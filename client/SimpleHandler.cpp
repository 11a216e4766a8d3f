/*
 * Answers the engine's callbacks for the browsers of the login page and the game, and gives the
 * windows calls to mute, zoom and route keys. The callbacks check that they run on the engine's UI
 * thread, except OnBeforeResourceLoad and the handler getters; browser_list_mutex_ guards the
 * browser list they share with the window-side calls. Navigations and requests pass the file and
 * site rules first, while failed loads and ended renderers lead to a reload or a built page under
 * the same address. Zoom and key commands leave the callbacks as posted messages; game entry is
 * sent synchronously instead.
 */
#include "client/SimpleHandler.h"

#include <windows.h>

#include "include/cef_app.h"
#include "include/wrapper/cef_helpers.h"
#include "client/ErrorPage.h"
#include "client/GameEntry.h"
#include "client/GameMarker.h"
#include "client/GameSites.h"
#include "client/LocalFileRule.h"
#include "client/PageZoom.h"
#include "client/ProgramMessages.h"
#include "client/SimpleDragHandler.h"
#include "client/SiteRule.h"
#include "client/SystemBrowser.h"
#include "config/ConfigurationValues.h"

// The login page's client; DoClose recognises it by comparing its own address with this pointer.
CefRefPtr<SimpleHandler> g_handler(new SimpleHandler);

namespace {

// WM_COMMAND's notification code for a command that came from a key.
const WORD kFromAccelerator = 1;

// The game's own sites, for every client: the login page's, the operator's site addresses' and
// those of the game addresses their pages lead to.
GameSites& TheGameSites() {
  // Built once, on the first call from whichever thread; C++ makes other threads wait until the
  // construction is done.
  static GameSites sites({LOGIN_PAGE_URL, OFFICIAL_SITE_URL, RECHARGE_PAGE_URL});
  return sites;
}

// A page's request refused by one of the program's rules, named with the page that made it.
void ReportRefused(const std::wstring& address, const std::wstring& from, const wchar_t* why) {
  // Each address is cut to 200 characters, so a long data: address cannot flood the debug output;
  // a shorter one stays whole.
  const std::wstring line = L"refused " + address.substr(0, 200) + L" from " + from.substr(0, 200) + L": " + why;
  OutputDebugStringW(line.c_str());
}

}  // namespace

CefRefPtr<CefDisplayHandler> SimpleHandler::GetDisplayHandler() { return this; }

CefRefPtr<CefLifeSpanHandler> SimpleHandler::GetLifeSpanHandler() { return this; }

CefRefPtr<CefLoadHandler> SimpleHandler::GetLoadHandler() { return this; }

CefRefPtr<CefRequestHandler> SimpleHandler::GetRequestHandler() { return this; }

CefRefPtr<CefKeyboardHandler> SimpleHandler::GetKeyboardHandler() { return this; }

CefRefPtr<CefDragHandler> SimpleHandler::GetDragHandler() {
  // One stateless instance serves both clients, so asking for the handler again allocates nothing.
  static const CefRefPtr<CefDragHandler> kRefuseFiles(new SimpleDragHandler);
  return kRefuseFiles;
}

void SimpleHandler::OnTitleChange(CefRefPtr<CefBrowser> browser, const CefString& title) {
  CEF_REQUIRE_UI_THREAD();
  SetWindowTextW(browser->GetHost()->GetWindowHandle(), title.ToWString().c_str());
}

void SimpleHandler::OnFullscreenModeChange(CefRefPtr<CefBrowser> /*browser*/, bool fullscreen) {
  CEF_REQUIRE_UI_THREAD();
  // One copy serves the test and the post, so a change of target between the two cannot turn a
  // checked window into a null one.
  const HWND target = full_screen_keys_target_;
  if (target) PostMessageW(target, WM_PAGE_FULLSCREEN, fullscreen ? 1 : 0, 0);
}

bool SimpleHandler::OnBeforePopup(CefRefPtr<CefBrowser> /*browser*/, CefRefPtr<CefFrame> /*frame*/,
                                  const CefString& target_url, const CefString& /*target_frame_name*/,
                                  WindowOpenDisposition /*target_disposition*/, bool user_gesture,
                                  const CefPopupFeatures& /*popupFeatures*/, CefWindowInfo& /*windowInfo*/,
                                  CefRefPtr<CefClient>& /*client*/, CefBrowserSettings& /*settings*/,
                                  bool* /*no_javascript_access*/) {
  CEF_REQUIRE_UI_THREAD();
  // A page may call window.open in a loop as it loads; only the player's own click, once,
  // reaches the system browser.
  if (user_gesture) OpenPopupTarget(target_url.ToWString());
  // True cancels the pop-up in every case, whether or not its address was passed on, so no page
  // gets a browser window of its own.
  return true;
}

void SimpleHandler::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  CEF_REQUIRE_UI_THREAD();
  // Adding the browser and reading audio_muted_ share one lock with SetAudioMuted: a mute arriving
  // now either finds the browser in the list or has already set the flag read here.
  std::lock_guard<std::mutex> lock(browser_list_mutex_);
  browser_list_.push_back(browser);
  // Before its first page can make a sound.
  if (audio_muted_) browser->GetHost()->SetAudioMuted(true);
  // A window that got the keyboard before its browser existed had no page to hand it on to then.
  const HWND host = GetParent(browser->GetHost()->GetWindowHandle());
  if (host && GetFocus() == host) browser->GetHost()->SetFocus(true);
}

// A page's window.close() reaches here too. The login page window lives as long as the start
// window and closing it ends the program, which no web page may do: the login client keeps its
// browser. The game client lets the engine close the game window as its close button does.
bool SimpleHandler::DoClose(CefRefPtr<CefBrowser> /*browser*/) {
  CEF_REQUIRE_UI_THREAD();
  // True stops the engine's default close, false lets it go on.
  return this == g_handler.get();
}

void SimpleHandler::OnBeforeClose(CefRefPtr<CefBrowser> browser) {
  CEF_REQUIRE_UI_THREAD();
  bool now_empty = false;
  {
    std::lock_guard<std::mutex> lock(browser_list_mutex_);
    for (auto it = browser_list_.begin(); it != browser_list_.end(); ++it) {
      // IsSame compares the browsers themselves, as two CefRefPtrs to one browser may hold
      // different wrapper objects.
      if ((*it)->IsSame(browser)) {
        browser_list_.erase(it);
        break;
      }
    }
    now_empty = browser_list_.empty();
  }
  // Both keep records per browser id, which would otherwise pile up as browsers come and go.
  reload_guard_.Forget(browser->GetIdentifier());
  retry_schedule_.Forget(browser->GetIdentifier());
  if (now_empty) cef_quit_message_loop();
}

void SimpleHandler::OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int /*httpStatusCode*/) {
  CEF_REQUIRE_UI_THREAD();
  // A subframe that finishes says nothing about whether the main page came back, so it must not
  // touch the retry count.
  if (!frame->IsMain()) return;
  retry_schedule_.PageLoaded(browser->GetIdentifier());
}

void SimpleHandler::OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
                                const CefString& errorText, const CefString& failedUrl) {
  CEF_REQUIRE_UI_THREAD();
  // A cancelled load ends with this code too, for instance one that OnBeforeBrowse refused or a
  // newer navigation replaced; an error page would then cover a page that is still fine.
  if (errorCode == ERR_ABORTED) return;
  const std::wstring address = failedUrl.ToWString();
  // NextWaitSeconds counts a failure on each call, so it is called once per failed load and before
  // the error page loads, whose end reaches PageLoaded. ERR_NAME_NOT_RESOLVED is in the network
  // list and gets a wait; an error outside it gets 0, and the page then offers the Retry button
  // without a timer.
  const int retry_seconds =
      IsNetworkDown(errorCode) ? retry_schedule_.NextWaitSeconds(browser->GetIdentifier(), address) : 0;
  const std::string page = BuildErrorPage(address, errorText.ToWString(), errorCode, retry_seconds);
  // Loaded under the failed address, so the address the browser reports stays the one that was
  // wanted.
  frame->LoadString(CefString(page), failedUrl);
}

bool SimpleHandler::OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> /*frame*/,
                                   CefRefPtr<CefRequest> request, bool /*is_redirect*/) {
  CEF_REQUIRE_UI_THREAD();
  const std::wstring address = request->GetURL().ToWString();
  // The main frame's address is used even when a subframe navigates, so a file: target is judged
  // by the top-level page.
  const std::wstring current = browser->GetMainFrame()->GetURL().ToWString();
  if (!LocalFileRule::AllowsNavigation(current, address, request->GetTransitionType())) {
    ReportRefused(address, current, L"only a file: page may open a file: address");
    return true;
  }
  // Comes after the file rule, so a refused address never announces a game. SendMessageW returns
  // only once the window has handled the message, which keeps the pointer into the local string
  // valid.
  if (ContainsGameMarker(address))
    SendMessageW(g_hMainWnd, WM_ENTER_GAME, 0, reinterpret_cast<LPARAM>(address.c_str()));
  // The navigation goes on even when the game window was just told of it.
  return false;
}

CefRequestHandler::ReturnValue SimpleHandler::OnBeforeResourceLoad(CefRefPtr<CefBrowser> /*browser*/,
                                                                   CefRefPtr<CefFrame> /*frame*/,
                                                                   CefRefPtr<CefRequest> request,
                                                                   CefRefPtr<CefRequestCallback> /*callback*/) {
  const std::wstring address = request->GetURL().ToWString();
  const std::wstring referrer = request->GetReferrerURL().ToWString();
  const std::wstring first_party = request->GetFirstPartyForCookies().ToWString();
  const cef_resource_type_t type = request->GetResourceType();
  // Must precede SiteRule::Check, which is handed the same set: a game address opened from the
  // login page then counts as a game site for its very first request. Only frame loads are noted,
  // so an image whose address carries "client=2" adds no site.
  if (type == RT_MAIN_FRAME || type == RT_SUB_FRAME) TheGameSites().NoteNavigation(address, referrer);
  if (!LocalFileRule::AllowsRequest(address, referrer, first_party)) {
    // With an empty referrer the first party is named instead, so the report still tells which
    // page was involved.
    ReportRefused(address, referrer.empty() ? first_party : referrer, L"only a file: page may open a file: address");
    return RV_CANCEL;
  }
  const SiteRule::Verdict verdict = SiteRule::Check(address, referrer, first_party, type, TheGameSites());
  if (verdict == SiteRule::Verdict::kAllowed) return RV_CONTINUE;
  ReportRefused(address, referrer, SiteRule::Reason(verdict));
  return RV_CANCEL;
}

void SimpleHandler::OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser, TerminationStatus /*status*/) {
  CEF_REQUIRE_UI_THREAD();
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  const CefString address = frame->GetURL();
  // Without an address there is nothing to reload and nothing for the crash page's button to lead
  // to.
  if (address.empty()) return;
  // Allow counts the reload it grants, so ask only when a reload really follows. With 3 reloads
  // per 60 s, ends at 0, 10 and 20 s reload the page and one at 30 s brings the crash page.
  if (reload_guard_.Allow(browser->GetIdentifier(), ReloadGuard::Clock::now())) {
    frame->LoadURL(address);
    return;
  }
  frame->LoadString(CefString(BuildCrashPage(address.ToWString())), address);
}

void SimpleHandler::SetAudioMuted(bool mute) {
  std::lock_guard<std::mutex> lock(browser_list_mutex_);
  // The flag outlives the loop: OnAfterCreated applies it to browsers created later.
  audio_muted_ = mute;
  for (const CefRefPtr<CefBrowser>& browser : browser_list_) browser->GetHost()->SetAudioMuted(mute);
}

CefRefPtr<CefBrowser> SimpleHandler::GetBrowser() {
  std::lock_guard<std::mutex> lock(browser_list_mutex_);
  if (browser_list_.empty()) return nullptr;
  // The oldest browser still open. The returned reference keeps the object alive after the lock is
  // gone, but not the browser from closing; callers must expect null.
  return browser_list_.front();
}

// Null turns off the forwarding of Escape and F11, the screenshot and mute keys and the page
// full-screen message alike.
void SimpleHandler::ForwardFullScreenKeysTo(HWND hWnd) { full_screen_keys_target_ = hWnd; }

void SimpleHandler::SaveScreenshotsWith(const std::optional<HotKey>& key) {
  // Modifiers go into the upper 32 bits and the key code into the lower, so both change in a
  // single store: MOD_CONTROL (2) with VK_F12 (0x7B) gives 0x000000020000007B. Zero stands for no
  // key.
  screenshot_key_ = key ? (static_cast<uint64_t>(key->modifiers) << 32) | key->key : 0;
}

bool SimpleHandler::IsScreenshotKey(const CefKeyEvent& event) const {
  const uint64_t packed = screenshot_key_;
  if (!packed) return false;
  const HotKey key{static_cast<UINT>(packed >> 32), static_cast<UINT>(packed & 0xFFFFFFFFu)};
  return BrowserKeys::IsPress(key, event.windows_key_code, event.modifiers);
}

bool SimpleHandler::OnPreKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event, CefEventHandle /*os_event*/,
                                  bool* /*is_keyboard_shortcut*/) {
  CEF_REQUIRE_UI_THREAD();
  // One press also brings character and key-up events, which would run the command again.
  if (event.type != KEYEVENT_RAWKEYDOWN) return false;
  const HWND target = full_screen_keys_target_;
  const bool fullScreenKey = event.windows_key_code == VK_ESCAPE || event.windows_key_code == VK_F11;
  // Tested before the full-screen keys, so a screenshot key set to F11 takes a screenshot rather
  // than leaving full screen.
  if (target && IsScreenshotKey(event)) return PostCommand(target, IDM_GAME_SCREENSHOT);
  // Without a target, Escape and F11 get no special treatment and are looked up like other keys.
  if (!target || !fullScreenKey)
    return RunBrowserKey(browser, BrowserKeys::CommandFor(event.windows_key_code, event.modifiers));
  PostMessageW(target, WM_KEYDOWN, static_cast<WPARAM>(event.windows_key_code), 0);
  // F11 is kept from the page, while Escape reaches both the window and the page, which may have
  // something of its own to close.
  return event.windows_key_code == VK_F11;
}

// Mute and zoom belong to the game window: in the login page window the page keeps those keys.
bool SimpleHandler::RunBrowserKey(CefRefPtr<CefBrowser> browser, BrowserCommand command) {
  switch (command) {
    case BrowserCommand::kNone: return false;
    // Reloading needs no window, so it works in the login page too.
    case BrowserCommand::kReload: browser->Reload(); return true;
    case BrowserCommand::kReloadIgnoringCache: browser->ReloadIgnoreCache(); return true;
    case BrowserCommand::kMute: return PostCommand(full_screen_keys_target_, IDM_GAME_MUTE);
    case BrowserCommand::kZoomIn: return PostCommand(zoom_target_, IDM_GAME_ZOOM_IN);
    case BrowserCommand::kZoomOut: return PostCommand(zoom_target_, IDM_GAME_ZOOM_OUT);
    case BrowserCommand::kZoomReset: return PostCommand(zoom_target_, IDM_GAME_ZOOM_RESET);
  }
  // Reached only by a value outside the cases above; the key then stays with the page.
  return false;
}

bool SimpleHandler::PostCommand(HWND target, WORD command) {
  // False hands the key back to the page, which is how a client without a target window leaves
  // these keys alone.
  if (!target) return false;
  // The command sits in the low word and the key mark in the high one: 40001 (0x9C41) becomes
  // 0x00019C41.
  PostMessageW(target, WM_COMMAND, MAKEWPARAM(command, kFromAccelerator), 0);
  return true;
}

void SimpleHandler::ZoomPagesFor(HWND hWnd) { zoom_target_ = hWnd; }

// Call it on the main thread, as PageZoom requires; a zoom key gets there by way of the command
// posted to the window.
void SimpleHandler::StepZoom(int direction) {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  const HWND target = zoom_target_;
  if (browser && target) PageZoom::Step(browser, direction, target);
}

void SimpleHandler::OnAddressChange(CefRefPtr<CefBrowser> /*browser*/, CefRefPtr<CefFrame> frame,
                                    const CefString& /*url*/) {
  CEF_REQUIRE_UI_THREAD();
  const HWND target = zoom_target_;
  // The message carries no address: ApplySiteZoom reads the current one when it runs, so after
  // several quick navigations a late message still zooms for the page then shown.
  if (target && frame->IsMain()) PostMessageW(target, WM_PAGE_ADDRESS_CHANGED, 0, 0);
}

void SimpleHandler::ApplySiteZoom() {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  const HWND target = zoom_target_;
  if (browser && target) PageZoom::Apply(browser, browser->GetMainFrame()->GetURL(), target);
}
