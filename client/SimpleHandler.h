// The client of the embedded browsers: the engine calls its handlers on the engine's UI thread,
// which each handler checks first, and windows call the methods marked "Main thread" on theirs.
// A handler reaches the windows and the player's settings only by SendMessageW (the game entry)
// or PostMessageW to a window; what both threads touch is guarded (the browser list) or atomic.
// Reference counted; each browser in the list holds one reference to its browser, and the engine
// holds the client while browsers live.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>

#include "include/cef_client.h"
#include "include/cef_context_menu_handler.h"
#include "include/cef_display_handler.h"
#include "include/cef_geolocation_handler.h"
#include "include/cef_jsdialog_handler.h"
#include "include/cef_life_span_handler.h"
#include "include/cef_load_handler.h"
#include "include/cef_render_process_handler.h"
#include "include/cef_request_handler.h"
#include "client/BrowserKeys.h"
#include "client/ReloadGuard.h"
#include "client/RetrySchedule.h"

// The JS dialog, geolocation, render-process and context menu interfaces are never handed to the
// engine (their getters stay null), so each keeps the engine's default that its header declares.
class SimpleHandler : public CefClient,
                      public CefDisplayHandler,
                      public CefLifeSpanHandler,
                      public CefLoadHandler,
                      public CefRequestHandler,
                      public CefJSDialogHandler,
                      public CefGeolocationHandler,
                      public CefRenderProcessHandler,
                      public CefContextMenuHandler,
                      public CefKeyboardHandler {
 public:
  SimpleHandler() = default;

  // CefClient
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override;
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override;
  CefRefPtr<CefLoadHandler> GetLoadHandler() override;
  CefRefPtr<CefRequestHandler> GetRequestHandler() override;
  CefRefPtr<CefKeyboardHandler> GetKeyboardHandler() override;
  // Files dragged onto a page are refused (SimpleDragHandler).
  CefRefPtr<CefDragHandler> GetDragHandler() override;

  // CefDisplayHandler
  // A page of another site (or the first page) comes at the zoom the player chose for its site.
  void OnAddressChange(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& url) override;
  void OnTitleChange(CefRefPtr<CefBrowser> browser, const CefString& title) override;
  // The page's own full screen becomes the full screen of the window given to
  // ForwardFullScreenKeysTo (WM_PAGE_FULLSCREEN); without one the element fills the view alone.
  void OnFullscreenModeChange(CefRefPtr<CefBrowser> browser, bool fullscreen) override;

  // CefLifeSpanHandler
  bool OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& target_url,
                     const CefString& target_frame_name, WindowOpenDisposition target_disposition, bool user_gesture,
                     const CefPopupFeatures& popupFeatures, CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client,
                     CefBrowserSettings& settings, bool* no_javascript_access) override;
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
  bool DoClose(CefRefPtr<CefBrowser> browser) override;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;

  // CefLoadHandler
  // A page that shows again ends the waits of its retries.
  void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int httpStatusCode) override;
  // Shows the error page, except for aborted loads; when the network was down, the page loads the
  // address again by itself, after waits that grow while it keeps failing.
  void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
                   const CefString& errorText, const CefString& failedUrl) override;

  // CefRequestHandler
  // Tells the start window of game entry; a page's navigation that the local-file rule refuses is
  // cancelled first.
  bool OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request,
                      bool is_redirect) override;
  // Refuses what the local-file rule and the site rule refuse, and notes the game's own sites as
  // game addresses lead to them. Any thread: the engine may call it off its UI thread.
  ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                   CefRefPtr<CefRequest> request, CefRefPtr<CefRequestCallback> callback) override;
  // Brings the page back in a fresh renderer: the address the browser last showed or was
  // loading (the login page in the login browser, the game in the game browser), until the
  // reload guard says the page keeps failing; then a page that says so, with a Reload link.
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser, TerminationStatus status) override;

  // CefKeyboardHandler
  // F5 reloads the page, Ctrl+F5 and Shift+F5 past the cache; the zoom keys zoom where zooming is
  // on (ZoomPagesFor).
  bool OnPreKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event, CefEventHandle os_event,
                     bool* is_keyboard_shortcut) override;

  // The oldest browser still open, or null. Main thread.
  CefRefPtr<CefBrowser> GetBrowser();

  // Escape and F11 pressed in this client's pages also reach `hWnd` as WM_KEYDOWN, so a window in
  // full screen can always be left; F11 stays away from the page. Ctrl+M reaches it instead of
  // the page, as the command IDM_GAME_MUTE, and the pages' own full-screen requests as
  // WM_PAGE_FULLSCREEN. Set before the browser is created, on the main thread.
  void ForwardFullScreenKeysTo(HWND hWnd);
  // The player's screenshot key pressed in this client's pages reaches the window given to
  // ForwardFullScreenKeysTo as the command IDM_GAME_SCREENSHOT, instead of the page; none when
  // null. Set before the browser is created, on the main thread, which the settings belong to.
  void SaveScreenshotsWith(const std::optional<HotKey>& key);

  // This client's pages zoom with the zoom keys, per site, and `hWnd` hears each change as
  // WM_ZOOM_CHANGED. Set before the browser is created, on the main thread.
  void ZoomPagesFor(HWND hWnd);
  // Zooms the page one step (+1 in, -1 out, 0 back to 100 %); nothing when zooming is off or there
  // is no page. Main thread.
  void StepZoom(int direction);
  // Gives the page the zoom kept for its site, once it is told WM_PAGE_ADDRESS_CHANGED. Main thread.
  void ApplySiteZoom();
  // Silences every browser of this client, and those it gets later, until called with false.
  // Main thread.
  void SetAudioMuted(bool mute);

 private:
  // The engine's thread appends and erases while the main thread reads.
  std::mutex browser_list_mutex_;
  std::list<CefRefPtr<CefBrowser>> browser_list_;
  // Runs a browser key's command; false when the key is not one or its command is off here.
  bool RunBrowserKey(CefRefPtr<CefBrowser> browser, BrowserCommand command);
  bool IsScreenshotKey(const CefKeyEvent& event) const;
  // Hands a key's command to the game window; false when no game window takes the keys.
  static bool PostCommand(HWND target, WORD command);

  std::atomic<HWND> full_screen_keys_target_ = nullptr;
  std::atomic<HWND> zoom_target_ = nullptr;
  // The screenshot key's modifiers in the high half and its key in the low one; 0 for none.
  std::atomic<uint64_t> screenshot_key_ = 0;
  // Guarded by browser_list_mutex_, so a browser that arrives while it changes gets the new value.
  bool audio_muted_ = false;
  ReloadGuard reload_guard_;
  RetrySchedule retry_schedule_;

  IMPLEMENT_REFCOUNTING(SimpleHandler);
};

// The client of the login page browser, made before the entry point runs.
extern CefRefPtr<SimpleHandler> g_handler;
