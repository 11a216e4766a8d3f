// A browser client that records every callback; window thread only.
#include "RecordingClient.h"

namespace {

// Raised and lowered only by the constructor and destructor, so a client that something still
// references stays visible through Alive.
int g_alive = 0;

// Counts how deep callbacks nest, so a test sees work that ran re-entrantly.
class DepthScope {
 public:
  // Holds a reference to the client's own counter, so the client has to outlive the scope. The
  // destructor restores the depth on every way out of a callback.
  explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
  ~DepthScope() { --depth_; }

 private:
  int& depth_;
};

}  // namespace

RecordingClient::RecordingClient() { ++g_alive; }
RecordingClient::~RecordingClient() { --g_alive; }
int RecordingClient::Alive() { return g_alive; }

// Gives copies in the order of arrival, so the result stays valid while new events are recorded.
// It is empty when nothing matched, and callers check that before using back().
std::vector<RecordingClient::Event> RecordingClient::EventsOf(const std::string& kind) const {
  std::vector<Event> found;
  for (const Event& event : events_)
    if (event.kind == kind) found.push_back(event);
  return found;
}

// The depth is read before the calling callback opens its DepthScope. An outermost event therefore
// gets 0, and one that arrives while a hook is running gets 1. A null browser is recorded with id
// 0.
void RecordingClient::Record(Event event, CefRefPtr<CefBrowser> browser) {
  event.browserId = browser ? browser->GetIdentifier() : 0;
  event.depth = depth_;
  events_.push_back(event);
}

void RecordingClient::OnAddressChange(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& url) {
  Record({.kind = "OnAddressChange", .url = url.ToString(), .mainFrame = frame->IsMain()}, browser);
}

void RecordingClient::OnTitleChange(CefRefPtr<CefBrowser> browser, const CefString& title) {
  Record({.kind = "OnTitleChange", .text = title.ToString()}, browser);
}

bool RecordingClient::OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> /*frame*/,
                                    const CefString& target_url, const CefString& /*target_frame_name*/,
                                    WindowOpenDisposition target_disposition, bool user_gesture,
                                    const CefPopupFeatures& /*popupFeatures*/, CefWindowInfo& windowInfo,
                                    CefRefPtr<CefClient>& /*client*/, CefBrowserSettings& /*settings*/,
                                    bool* /*no_javascript_access*/) {
  Record({.kind = "OnBeforePopup", .url = target_url.ToString(), .code = target_disposition, .flag = user_gesture},
         browser);
  // Opened after Record, so this event keeps its own depth and only what happens inside the hook
  // counts as nested.
  DepthScope scope(depth_);
  // Returning true cancels the popup, so without a hook no popup window opens.
  return onBeforePopup ? onBeforePopup(target_url.ToString(), windowInfo) : true;
}

void RecordingClient::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  Record({.kind = "OnAfterCreated"}, browser);
  DepthScope scope(depth_);
  // Keeps the first browser even when popups later report through the same client; browsers_
  // collects them all. Both are updated before the hook runs, so the hook can already use them.
  if (!browser_) browser_ = browser;
  browsers_.push_back(browser);
  if (onAfterCreated) onAfterCreated(browser);
}

bool RecordingClient::DoClose(CefRefPtr<CefBrowser> browser) {
  Record({.kind = "DoClose"}, browser);
  DepthScope scope(depth_);
  // False lets the close go on, and WM_CLOSE then goes to the top-level window. A hook that
  // returns true stops it there.
  return onDoClose ? onDoClose(browser) : false;
}

// The references taken in OnAfterCreated are not dropped here, so the client still holds its
// browsers after they close.
void RecordingClient::OnBeforeClose(CefRefPtr<CefBrowser> browser) { Record({.kind = "OnBeforeClose"}, browser); }

void RecordingClient::OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
                                  const CefString& errorText, const CefString& failedUrl) {
  Record({.kind = "OnLoadError",
          .url = failedUrl.ToString(),
          .text = errorText.ToString(),
          .code = errorCode,
          .mainFrame = frame->IsMain()},
         browser);
}

void RecordingClient::OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser, TerminationStatus status) {
  Record({.kind = "OnRenderProcessTerminated", .code = status}, browser);
}

bool RecordingClient::OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                     CefRefPtr<CefRequest> request, bool is_redirect) {
  // Taken once, so the recorded event and the hook see the same address.
  const std::string url = request->GetURL().ToString();
  Record({.kind = "OnBeforeBrowse", .url = url, .flag = is_redirect, .mainFrame = frame->IsMain()}, browser);
  DepthScope scope(depth_);
  // False lets the navigation continue. The event is recorded first, so a navigation that the hook
  // cancels is counted too.
  return onBeforeBrowse ? onBeforeBrowse(browser, frame, url) : false;
}
