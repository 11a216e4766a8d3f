// Navigation and resource hooks of a browser, called on the window thread; the client owns the
// handler.
#ifndef CEF_INCLUDE_CEF_REQUEST_HANDLER_H_
#define CEF_INCLUDE_CEF_REQUEST_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_request.h"

// The later answer to a request a handler kept waiting. The engine decides each request as the
// handler returns (there is no RV_CONTINUE_ASYNC), so a call reports one line and changes nothing.
class CefRequestCallback : public virtual CefBase {
 public:
  virtual void Continue(bool allow) = 0;
  virtual void Cancel() = 0;
};

class CefRequestHandler : public virtual CefBase {
 public:
  typedef cef_return_value_t ReturnValue;
  typedef cef_termination_status_t TerminationStatus;

  // Called for every navigation of every frame, redirect targets included
  // (is_redirect). Return true to cancel the navigation. A document the
  // program shows with CefFrame::LoadString is not a navigation to its
  // address and is not reported (frames inside it are). A navigation to a
  // scheme the engine cannot load (smb:, tel:, mailto:, x-foo: ...) ends
  // without a load, whatever started it: it is never handed to another
  // program, as no client here allows protocol execution.
  virtual bool OnBeforeBrowse(CefRefPtr<CefBrowser> /*browser*/, CefRefPtr<CefFrame> /*frame*/,
                              CefRefPtr<CefRequest> /*request*/, bool /*is_redirect*/) {
    return false;
  }
  // Called before anything a page or a worker loads is requested: navigations of every frame (after
  // OnBeforeBrowse), redirect targets, sub-resources, fetch and XMLHttpRequest, web sockets, and
  // the loads of dedicated, shared and service workers. RV_CANCEL refuses the request (a fetch
  // fails, a frame shows nothing). The engine does not say which browser or frame a request
  // belongs to (a shared or service worker serves pages of any browser), so `browser` and `frame`
  // are null and the request is put to the handler of every client with an open browser: one
  // RV_CANCEL refuses it. Called on the engine's IO thread in CEF; here on the window thread.
  virtual ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser> /*browser*/, CefRefPtr<CefFrame> /*frame*/,
                                           CefRefPtr<CefRequest> /*request*/,
                                           CefRefPtr<CefRequestCallback> /*callback*/) {
    return RV_CONTINUE;
  }
  // The renderer process that served the browser's pages has ended abnormally; the browser
  // shows nothing until it loads a page again. An orderly exit of a renderer is not reported.
  virtual void OnRenderProcessTerminated(CefRefPtr<CefBrowser> /*browser*/, TerminationStatus /*status*/) {}
};

#endif  // CEF_INCLUDE_CEF_REQUEST_HANDLER_H_
