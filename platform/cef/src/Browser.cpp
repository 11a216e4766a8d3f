// One browser and its host side; window thread only.
#include "Browser.h"

#include <QMetaObject>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineView>
#include <cmath>
#include <cstdio>
#include <map>

#include "CefLog.h"
#include "ContextMenu.h"
#include "DragGate.h"
#include "Engine.h"
#include "Frame.h"
#include "FullScreenGrant.h"
#include "HandlerOf.h"
#include "KeyRelay.h"
#include "LoadTimeResize.h"
#include "ZoomWheel.h"
#include "PageSettings.h"
#include "PermissionAnswerer.h"
#include "PopupOpener.h"
#include "Request.h"
#include "Utf.h"
#include "qt/QtBridge.h"
#include "qt/Timeline.h"

namespace cefqt {

namespace {

// Hosts one web view inside a native parent window and translates between the client's handler
// interfaces and Qt WebEngine. Attach must succeed before Start, because it creates the view and
// page and wires their signals. Start then queues the client's creation callback and the first
// load. Page signals pass through the On... methods, which look up the matching client handler at
// each event and do without it when there is none. Every ending of the window arrives in
// OnWindowDestroyed, which tells the client, drops it and leaves the engine's registry. Until then
// the closeAsked_ and closed_ flags keep the closing steps from running twice.
int NextBrowserId() {
  static int next = 0;
  return ++next;
}

// How soon after the browser came back from the engine's blocked page it stays there.
constexpr qint64 kBlockedReturnSpanMs = 10000;

// A zoom level n scales the page by 1.2 to the power n.
constexpr double kZoomBase = 1.2;

CefString ToCef(const QUrl& url) { return FromQString(url.toString()); }

std::string DescribeWindow(HWND hwnd) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", static_cast<void*>(hwnd));
  return text;
}

// A step of browser `id` on the timeline, when the timeline is on.
void MarkStep(const char* step, int id) {
  if (win32qt::TimelineEnabled()) win32qt::Mark(std::string("cef ") + step + " " + std::to_string(id));
}

}  // namespace

// The id is taken here, so a browser whose Attach is refused still uses one up and the ids of open
// browsers can have gaps.
Browser::Browser(CefRefPtr<CefClient> client, bool popup, HWND opener)
    : client_(client), opener_(opener), id_(NextBrowserId()), popup_(popup) {}

bool Browser::Attach(QWebEngineProfile* profile, const CefWindowInfo& info, const CefBrowserSettings& settings) {
  auto* view = new QWebEngineView();
  auto* page = new WebPage(profile, view);
  ApplyBrowserSettings(settings, page->settings());
  view->setPage(page);
  // RECT wants corners, not sizes: x 10 with width 300 gives left 10 and right 310.
  const RECT rect{info.x, info.y, info.x + info.width, info.y + info.height};
  hwnd_ = win32qt::AdoptChildWidget(view, info.parent_window, info.style | WS_CHILD, rect);
  if (!hwnd_) {
    CefLog("browser window refused by its parent window " + DescribeWindow(info.parent_window));
    // Nothing is connected to the view yet, so deleting it here sends the client no close
    // callbacks. view_ and page_ stay null, which makes later calls on this browser end in
    // RefuseClosed.
    delete view;
    return false;
  }
  view_ = view;
  page_ = page;
  const CefString name(&info.window_name);
  if (!name.empty()) SetWindowTextW(hwnd_, name.c_str());
  Wire();
  return true;
}

void Browser::Wire() {
  page_->SetNavigationCallback([this](const QUrl& url, QWebEnginePage::NavigationType type, bool main) {
    return OnNavigation(url, type, main);
  });
  QObject::connect(page_, &QWebEnginePage::loadingChanged, page_,
                   [this](const QWebEngineLoadingInfo& info) { OnLoadingChanged(info); });
  QObject::connect(page_, &QWebEnginePage::titleChanged, page_,
                   [this](const QString& title) { OnTitleChanged(title); });
  QObject::connect(page_, &QWebEnginePage::urlChanged, page_, [this](const QUrl& url) { OnUrlChanged(url); });
  QObject::connect(page_, &QWebEnginePage::fullScreenRequested, page_,
                   [this](QWebEngineFullScreenRequest request) { OnFullScreenRequested(request); });
  QObject::connect(page_, &QWebEnginePage::newWindowRequested, page_,
                   [this](QWebEngineNewWindowRequest& request) { PopupOpener(this, client_).Handle(request); });
  QObject::connect(page_, &QWebEnginePage::renderProcessTerminated, page_,
                   [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                     OnRenderProcessTerminated(status, exitCode);
                   });
  // A page's window.close() closes the browser as CloseBrowser does: the client's DoClose decides.
  QObject::connect(page_, &QWebEnginePage::windowCloseRequested, page_, [this] {
    if (WindowAlive()) CloseBrowser(false);
  });
  QObject::connect(view_, &QObject::destroyed, [this] { OnWindowDestroyed(); });
  KeyRelay::Watch(view_, this);
  ZoomWheel::Watch(view_, this);
  DragGate::Watch(view_, this);
  LoadTimeResize::Install(page_);
  PermissionAnswerer::Watch(view_, page_);
  ContextMenu::Install(view_);
}

void Browser::Start(const QUrl& url) {
  CefRefPtr<Browser> self(this);
  QMetaObject::invokeMethod(
      page_,
      [self, url] {
        const auto handler = HandlerOf(self->client_, &CefClient::GetLifeSpanHandler);
        if (handler) handler->OnAfterCreated(self.get());
        MarkStep("load", self->id_);
        if (!url.isEmpty() && self->page_) self->page_->load(url);
      },
      Qt::QueuedConnection);
}

void Browser::Destroy() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  // After DestroyWindow the view may still be waiting for its deleteLater. Deleting it now runs
  // OnWindowDestroyed within this call rather than a turn of the loop later. If the view has
  // already gone, the QPointer is null and nothing is deleted twice.
  if (view_) delete view_.data();
}

CefString Browser::CurrentUrl() const { return page_ ? ToCef(page_->url()) : CefString(); }

// The page outlives its window by a turn of the loop (the view goes with deleteLater); a browser
// whose window is gone is closing, and its client hears nothing more from its page.
bool Browser::WindowAlive() const { return hwnd_ && IsWindow(hwnd_); }

// Returns true when the caller must stop. It tests the page rather than closed_, so it also covers
// a browser that was never attached.
bool Browser::RefuseClosed(const char* call) const {
  if (page_) return false;
  CefLog(std::string(call) + " on closed browser " + std::to_string(id_));
  return true;
}

void Browser::PostLoad(const CefString& url) {
  if (RefuseClosed("LoadURL")) return;
  const QUrl target(ToQString(url));
  if (!target.isValid()) {
    CefLog("LoadURL with an invalid address: " + url.ToString());
    return;
  }
  // The load begins only after the current callback has returned to the event loop. With the page
  // as context object, the raw pointer in the lambda can't be used after the page is deleted.
  QMetaObject::invokeMethod(
      page_, [page = page_.data(), target] { page->load(target); }, Qt::QueuedConnection);
}

void Browser::PostLoadString(const CefString& html, const CefString& url) {
  if (RefuseClosed("LoadString")) return;
  const QUrl base(ToQString(url));
  // Both texts are converted now because the caller's references need not outlive this call.
  const QString markup = ToQString(html);
  QMetaObject::invokeMethod(
      page_,
      [this, page = page_.data(), markup, base] {
        // Set just before setHtml, not when the call is posted, so that a data: navigation already
        // under way can't use up the flag meant for this document.
        stringPending_ = true;
        page->setHtml(markup, base);
      },
      Qt::QueuedConnection);
}

void Browser::RunJavaScript(const CefString& code) {
  if (RefuseClosed("ExecuteJavaScript")) return;
  // Handed over at once, unlike the loads: a script sent straight after PostLoad reaches the page
  // before that load has begun.
  page_->runJavaScript(ToQString(code));
}

// The document of a LoadString call arrives as a data: navigation; it is the
// program's own content, not a visit to its address, so it is not reported.
bool Browser::OnNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
  if (!WindowAlive()) return false;
  if (isMainFrame && stringPending_ && url.scheme() == QLatin1String("data")) {
    stringPending_ = false;
    return true;
  }
  const auto handler = HandlerOf(client_, &CefClient::GetRequestHandler);
  if (!handler) return true;
  CefRefPtr<Browser> self(this);
  const CefString address = ToCef(url);
  CefRefPtr<CefFrame> frame = isMainFrame ? Frame::Main(self) : Frame::Sub(self, address);
  const bool redirect = type == QWebEnginePage::NavigationTypeRedirect;
  MarkStep("OnBeforeBrowse begin", id_);
  const bool cancel = handler->OnBeforeBrowse(
      this, frame, Request::ForNavigation(url, type, isMainFrame, page_->url()).get(), redirect);
  MarkStep("OnBeforeBrowse end", id_);
  return !cancel;
}

void Browser::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  if (!WindowAlive()) return;
  using Handler = void (Browser::*)(const QWebEngineLoadingInfo&);
  static const std::map<QWebEngineLoadingInfo::LoadStatus, Handler> kHandlers{
      {QWebEngineLoadingInfo::LoadStartedStatus, &Browser::OnLoadStarted},
      {QWebEngineLoadingInfo::LoadSucceededStatus, &Browser::OnLoadSucceeded},
      {QWebEngineLoadingInfo::LoadFailedStatus, &Browser::OnLoadFailed},
      {QWebEngineLoadingInfo::LoadStoppedStatus, &Browser::OnLoadFailed},
  };
  const auto it = kHandlers.find(info.status());
  if (it == kHandlers.end()) return;
  CefRefPtr<Browser> self(this);
  (this->*(it->second))(info);
  const auto handler = HandlerOf(client_, &CefClient::GetLoadHandler);
  if (handler) handler->OnLoadingStateChange(this, loading_, CanGoBack(), CanGoForward());
}

void Browser::OnLoadStarted(const QWebEngineLoadingInfo& info) {
  MarkStep("load started", id_);
  loading_ = true;
  showingString_ = info.url().scheme() == QLatin1String("data");
  const auto handler = HandlerOf(client_, &CefClient::GetLoadHandler);
  if (handler) handler->OnLoadStart(this, Frame::Main(this));
}

void Browser::OnLoadSucceeded(const QWebEngineLoadingInfo& info) {
  MarkStep("load finished", id_);
  loading_ = false;
  const bool hasStatus = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
  const auto handler = HandlerOf(client_, &CefClient::GetLoadHandler);
  if (handler) handler->OnLoadEnd(this, Frame::Main(this), hasStatus ? info.errorCode() : 200);
}

// Only network errors count: an HTTP status page is a successful load for the program.
void Browser::OnLoadFailed(const QWebEngineLoadingInfo& info) {
  loading_ = false;
  if (showingString_ || info.errorCode() >= 0) return;
  if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) return;
  const auto handler = HandlerOf(client_, &CefClient::GetLoadHandler);
  if (!handler) return;
  handler->OnLoadError(this, Frame::Main(this), static_cast<cef_errorcode_t>(info.errorCode()),
                       FromQString(info.errorString()), ToCef(info.url()));
}

void Browser::OnRenderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
  static const std::map<QWebEnginePage::RenderProcessTerminationStatus, cef_termination_status_t> kStatus{
      {QWebEnginePage::AbnormalTerminationStatus, TS_ABNORMAL_TERMINATION},
      {QWebEnginePage::CrashedTerminationStatus, TS_PROCESS_CRASHED},
      {QWebEnginePage::KilledTerminationStatus, TS_PROCESS_WAS_KILLED},
  };
  loading_ = false;
  const auto it = kStatus.find(status);
  if (it == kStatus.end() || !WindowAlive()) return;
  CefLog("renderer of browser " + std::to_string(id_) + " ended (status " + std::to_string(it->second) +
         ", exit code " + std::to_string(exitCode) + ")");
  const auto handler = HandlerOf(client_, &CefClient::GetRequestHandler);
  if (handler) handler->OnRenderProcessTerminated(this, it->second);
}

void Browser::OnTitleChanged(const QString& title) {
  if (!WindowAlive()) return;
  const auto handler = HandlerOf(client_, &CefClient::GetDisplayHandler);
  if (handler) handler->OnTitleChange(this, FromQString(title));
}

void Browser::OnUrlChanged(const QUrl& url) {
  if (!WindowAlive() || LeaveBlockedPage(url)) return;
  const auto handler = HandlerOf(client_, &CefClient::GetDisplayHandler);
  if (handler) handler->OnAddressChange(this, Frame::Main(this), ToCef(url));
}

// The engine answers a navigation to one of its own addresses that it refuses only once the page
// has been left, with a blank page of its own in the place of the page's. That happens when the
// page's guard could not see the navigation (a frame of another site, in a renderer of its own,
// moving the top frame): the browser loads the page it left again, as if it had stayed. A page
// that does so again at once stays blank, so that it cannot keep the browser loading.
bool Browser::LeaveBlockedPage(const QUrl& url) {
  if (url != QUrl(QStringLiteral("about:blank#blocked"))) {
    if (!url.isEmpty()) lastPageUrl_ = url;
    return false;
  }
  const bool again = returnedFromBlock_.isValid() && returnedFromBlock_.elapsed() < kBlockedReturnSpanMs;
  if (lastPageUrl_.isEmpty() || again) {
    CefLog("browser " + std::to_string(id_) + " was taken to the engine's blocked page again: it stays there");
    return false;
  }
  CefLog("browser " + std::to_string(id_) + " was taken to the engine's blocked page: it loads " +
         lastPageUrl_.toString().left(200).toStdString() + " again");
  returnedFromBlock_.start();
  QMetaObject::invokeMethod(
      page_, [page = page_.data(), back = lastPageUrl_] { page->load(back); }, Qt::QueuedConnection);
  return true;
}

// The element fills the view whether or not the client makes the view cover the screen, as a
// browser tab does; a request of a closing browser's page is refused. The client hears of a request
// to enter first, so that its window covers the screen by the time the page is granted it.
void Browser::OnFullScreenRequested(QWebEngineFullScreenRequest& request) {
  if (!WindowAlive() || !view_) {
    request.reject();
    return;
  }
  const auto handler = HandlerOf(client_, &CefClient::GetDisplayHandler);
  if (!request.toggleOn()) {
    request.accept();
    pageFullScreen_ = false;
    if (handler) handler->OnFullscreenModeChange(this, false);
    return;
  }
  if (handler) handler->OnFullscreenModeChange(this, true);
  page_->FollowScreen(view_->screen());
  CefRefPtr<Browser> self(this);
  FullScreenGrant::Await(view_, request, [self] { self->pageFullScreen_ = true; });
}

bool Browser::AskDoClose() {
  closeAsked_ = true;
  const auto handler = HandlerOf(client_, &CefClient::GetLifeSpanHandler);
  return handler && handler->DoClose(this);
}

void Browser::OnWindowDestroyed() {
  if (closed_) return;
  CefRefPtr<Browser> self(this);
  if (!closeAsked_) AskDoClose();
  closed_ = true;
  hwnd_ = nullptr;
  const auto handler = HandlerOf(client_, &CefClient::GetLifeSpanHandler);
  if (handler) handler->OnBeforeClose(this);
  client_ = nullptr;
  Engine::Instance().Forget(this);
}

void Browser::CloseBrowser(bool /*force_close*/) {
  if (closed_ || closeAsked_) return;
  if (AskDoClose()) return;
  // The view is only a child window, so the close request goes to the top-level window around it.
  // It is posted, so that window handles it after this call has returned.
  PostMessageW(GetAncestor(hwnd_, GA_ROOT), WM_CLOSE, 0, 0);
}

bool Browser::IsSame(CefRefPtr<CefBrowser> that) { return that && that->GetIdentifier() == id_; }

CefRefPtr<CefFrame> Browser::GetMainFrame() { return Frame::Main(this); }

bool Browser::CanGoBack() { return page_ && page_->history()->canGoBack(); }

bool Browser::CanGoForward() { return page_ && page_->history()->canGoForward(); }

void Browser::Trigger(QWebEnginePage::WebAction action, const char* call) {
  if (RefuseClosed(call)) return;
  page_->triggerAction(action);
}

void Browser::SetFocus(bool focus) {
  if (!focus || !view_) return;
  view_->setFocus();
}

void Browser::ExitFullscreen(bool /*will_cause_resize*/) {
  // pageFullScreen_ isn't cleared here: leaving comes back as a request with toggleOn false, and
  // OnFullScreenRequested clears it.
  if (!page_ || !pageFullScreen_) return;
  page_->triggerAction(QWebEnginePage::ExitFullScreen);
}

// The inverse of SetZoomLevel: factor 1.44 gives log(1.44) / log(1.2) = 2, and factor 1 gives
// level 0.
double Browser::GetZoomLevel() { return page_ ? std::log(page_->zoomFactor()) / std::log(kZoomBase) : 0.0; }

void Browser::SetZoomLevel(double zoomLevel) {
  if (RefuseClosed("SetZoomLevel")) return;
  // Level 1 gives 1.2 and level -1 about 0.83. Qt's valid factors run from 0.25 to 5.0, so level 8
  // (about 4.30) fits and level 9 (about 5.16) doesn't.
  page_->setZoomFactor(std::pow(kZoomBase, zoomLevel));
}

void Browser::SetAudioMuted(bool mute) {
  if (RefuseClosed("SetAudioMuted")) return;
  page_->setAudioMuted(mute);
}

bool Browser::IsAudioMuted() { return page_ && page_->isAudioMuted(); }

}  // namespace cefqt
