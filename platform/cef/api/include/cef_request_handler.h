// Navigation hooks of a browser, called on the window thread; the client
// owns the handler.
#ifndef CEF_INCLUDE_CEF_REQUEST_HANDLER_H_
#define CEF_INCLUDE_CEF_REQUEST_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_request.h"

class CefRequestHandler : public virtual CefBase {
 public:
  typedef cef_termination_status_t TerminationStatus;

  // Called for every navigation of every frame, redirect targets included
  // (is_redirect). Return true to cancel the navigation. A document the
  // program shows with CefFrame::LoadString is not a navigation to its
  // address and is not reported (frames inside it are). A navigation to a
  // file: address that a page of any other scheme starts is refused before it
  // is reported; the program's own loads may go anywhere. A navigation to a
  // scheme the engine cannot load (smb:, tel:, mailto:, x-foo: ...) ends
  // without a load, whatever started it: it is never handed to another
  // program, as no client here allows protocol execution.
  virtual bool OnBeforeBrowse(CefRefPtr<CefBrowser> /*browser*/, CefRefPtr<CefFrame> /*frame*/,
                              CefRefPtr<CefRequest> /*request*/, bool /*is_redirect*/) {
    return false;
  }
  // The renderer process that served the browser's pages has ended abnormally; the browser
  // shows nothing until it loads a page again. An orderly exit of a renderer is not reported.
  virtual void OnRenderProcessTerminated(CefRefPtr<CefBrowser> /*browser*/, TerminationStatus /*status*/) {}
};

#endif  // CEF_INCLUDE_CEF_REQUEST_HANDLER_H_
