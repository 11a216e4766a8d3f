// One browser (CefBrowser and its CefBrowserHost); window thread only. The
// host window owns the view (and the view its page); the engine's registry
// owns a reference to the browser until OnBeforeClose, and the browser owns
// a reference to its client until then.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QUrl>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

#include "DevToolsAgent.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "WebPage.h"

class QWebEngineView;
class QWebEngineProfile;

namespace cefqt {

class Browser : public CefBrowser, public CefBrowserHost {
 public:
  Browser(CefRefPtr<CefClient> client, bool popup, HWND opener);

  // Creates the view as a child window of info.parent_window; false (reported) when refused.
  bool Attach(QWebEngineProfile* profile, const CefWindowInfo& info, const CefBrowserSettings& settings);
  // Posts OnAfterCreated and then the load of `url` (none when empty).
  void Start(const QUrl& url);
  // Destroys the browser's window now (engine shutdown); the close callbacks follow.
  void Destroy();

  WebPage* Page() const { return page_; }
  bool IsOpen() const { return !closed_; }
  // The page's own element covers the view (its full screen was granted and not left yet).
  bool PageFullScreen() const { return pageFullScreen_; }
  CefString CurrentUrl() const;
  void PostLoad(const CefString& url);
  void PostLoadString(const CefString& html, const CefString& url);
  void RunJavaScript(const CefString& code);

  CefRefPtr<CefBrowserHost> GetHost() override { return this; }
  bool CanGoBack() override;
  void GoBack() override { Trigger(QWebEnginePage::Back, "GoBack"); }
  bool CanGoForward() override;
  void GoForward() override { Trigger(QWebEnginePage::Forward, "GoForward"); }
  bool IsLoading() override { return loading_; }
  void Reload() override { Trigger(QWebEnginePage::Reload, "Reload"); }
  void ReloadIgnoreCache() override { Trigger(QWebEnginePage::ReloadAndBypassCache, "ReloadIgnoreCache"); }
  void StopLoad() override { Trigger(QWebEnginePage::Stop, "StopLoad"); }
  int GetIdentifier() override { return id_; }
  bool IsSame(CefRefPtr<CefBrowser> that) override;
  bool IsPopup() override { return popup_; }
  CefRefPtr<CefFrame> GetMainFrame() override;
  CefRefPtr<CefFrame> GetFocusedFrame() override { return GetMainFrame(); }

  CefRefPtr<CefBrowser> GetBrowser() override { return this; }
  void CloseBrowser(bool force_close) override;
  void SetFocus(bool focus) override;
  void ExitFullscreen(bool will_cause_resize) override;
  HWND GetWindowHandle() override { return hwnd_; }
  HWND GetOpenerWindowHandle() override { return opener_; }
  CefRefPtr<CefClient> GetClient() override { return client_; }
  double GetZoomLevel() override;
  void SetZoomLevel(double zoomLevel) override;
  void SetAudioMuted(bool mute) override;
  bool IsAudioMuted() override;
  int ExecuteDevToolsMethod(int message_id, const CefString& method, CefRefPtr<CefDictionaryValue> params) override {
    return devTools_.Execute(message_id, method, params);
  }
  CefRefPtr<CefRegistration> AddDevToolsMessageObserver(CefRefPtr<CefDevToolsMessageObserver> observer) override {
    return devTools_.AddObserver(observer);
  }

 private:
  void Wire();
  bool OnNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame);
  void OnLoadingChanged(const QWebEngineLoadingInfo& info);
  void OnLoadStarted(const QWebEngineLoadingInfo& info);
  void OnLoadSucceeded(const QWebEngineLoadingInfo& info);
  void OnLoadFailed(const QWebEngineLoadingInfo& info);
  void OnRenderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);
  void OnTitleChanged(const QString& title);
  void OnUrlChanged(const QUrl& url);
  bool LeaveBlockedPage(const QUrl& url);
  void OnFullScreenRequested(QWebEngineFullScreenRequest& request);
  void OnWindowDestroyed();
  bool AskDoClose();
  bool WindowAlive() const;
  bool RefuseClosed(const char* call) const;
  void Trigger(QWebEnginePage::WebAction action, const char* call);

  CefRefPtr<CefClient> client_;
  QPointer<QWebEngineView> view_;
  QPointer<WebPage> page_;
  HWND hwnd_ = nullptr;
  HWND opener_;
  int id_;
  bool popup_;
  bool closeAsked_ = false;
  bool closed_ = false;
  bool loading_ = false;
  // The page's own element covers the view (requestFullscreen accepted, not yet left).
  bool pageFullScreen_ = false;
  // The document in the main frame came from LoadString: its loads report no errors.
  bool showingString_ = false;
  // A LoadString document was handed to the page and its navigation is still to come.
  bool stringPending_ = false;
  DevToolsAgent devTools_{*this};
  // The main frame's last address other than the engine's blocked page, and when the browser last
  // came back from that page to it.
  QUrl lastPageUrl_;
  QElapsedTimer returnedFromBlock_;

  IMPLEMENT_REFCOUNTING(Browser);
};

}  // namespace cefqt
