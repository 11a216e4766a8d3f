// A browser and its host side, used on the window thread. A browser is a
// child window of the window given in CefWindowInfo and dies with it; the
// browser keeps its client alive until OnBeforeClose has run.
#ifndef CEF_INCLUDE_CEF_BROWSER_H_
#define CEF_INCLUDE_CEF_BROWSER_H_

#include <vector>

#include "include/cef_base.h"
#include "include/cef_devtools_message_observer.h"
#include "include/cef_frame.h"
#include "include/cef_registration.h"
#include "include/cef_request_context.h"
#include "include/cef_values.h"

class CefBrowserHost;
class CefClient;

class CefBrowser : public virtual CefBase {
 public:
  virtual CefRefPtr<CefBrowserHost> GetHost() = 0;
  virtual bool CanGoBack() = 0;
  virtual void GoBack() = 0;
  virtual bool CanGoForward() = 0;
  virtual void GoForward() = 0;
  virtual bool IsLoading() = 0;
  virtual void Reload() = 0;
  // Reloads the page and everything it loads from the network, past the cache.
  virtual void ReloadIgnoreCache() = 0;
  virtual void StopLoad() = 0;
  // Unique among the browsers of this process, never 0.
  virtual int GetIdentifier() = 0;
  virtual bool IsSame(CefRefPtr<CefBrowser> that) = 0;
  virtual bool IsPopup() = 0;
  virtual CefRefPtr<CefFrame> GetMainFrame() = 0;
  virtual CefRefPtr<CefFrame> GetFocusedFrame() = 0;
};

class CefBrowserHost : public virtual CefBase {
 public:
  // Starts a browser as a child window of windowInfo.parent_window that loads
  // `url`. Asynchronous: the client's OnAfterCreated follows from the message
  // loop. False (with a reported line) when the engine is not running or the
  // window info names no parent window.
  static bool CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefString& url,
                            const CefBrowserSettings& settings, CefRefPtr<CefRequestContext> request_context);

  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  // Asks the client's DoClose; when it returns false the browser's top-level
  // window gets WM_CLOSE, and the browser closes when that window is destroyed.
  virtual void CloseBrowser(bool force_close) = 0;
  // true gives the keyboard to the page (at once when its window is active,
  // else when the window next becomes active); false does nothing.
  virtual void SetFocus(bool focus) = 0;
  // Takes the page out of its own full screen (the element it asked to show
  // over the whole view); nothing when it is not in it. The display handler's
  // OnFullscreenModeChange(false) follows.
  virtual void ExitFullscreen(bool will_cause_resize) = 0;
  // The browser's own child window (0 once it is destroyed).
  virtual HWND GetWindowHandle() = 0;
  virtual HWND GetOpenerWindowHandle() = 0;
  virtual CefRefPtr<CefClient> GetClient() = 0;
  // The page's zoom as a level: 0 is 100 %, each step of 1 a factor of 1.2 (the factor is
  // 1.2^level). The engine shows 25 % to 500 %.
  virtual double GetZoomLevel() = 0;
  virtual void SetZoomLevel(double zoomLevel) = 0;
  // true silences every sound of the browser's pages, those playing now and those that start
  // later, until false; it holds across navigations and a new renderer. A page cannot tell.
  virtual void SetAudioMuted(bool mute) = 0;
  virtual bool IsAudioMuted() = 0;
  // Runs a DevTools protocol method on the browser's page; its result reaches the observers added with
  // AddDevToolsMessageObserver, later, from the message loop. `message_id` 0 asks for the next free id.
  // The id the result will carry, or 0 when the browser is closed. Available methods:
  //   Page.captureScreenshot {format: "png"} -> {data: the page as drawn, base64 PNG, in device pixels}
  //   Network.clearBrowserCache -> {} once the engine's HTTP cache is empty (an engine that does not
  //     say when it is done answers as soon as the emptying has begun); cookies and storage stay,
  //     except in a browser whose engine keeps its profile in memory (no cache_path), which loses
  //     its cookies
  //   Storage.clearDataForOrigin {origin, storageTypes: "cache_storage,service_workers" or one of them}
  //     -> {} for the origin of the page the browser shows
  // Any other method fails with the protocol's "method not found" error (-32601).
  virtual int ExecuteDevToolsMethod(int message_id, const CefString& method, CefRefPtr<CefDictionaryValue> params) = 0;
  virtual CefRefPtr<CefRegistration> AddDevToolsMessageObserver(CefRefPtr<CefDevToolsMessageObserver> observer) = 0;
};

#endif  // CEF_INCLUDE_CEF_BROWSER_H_
