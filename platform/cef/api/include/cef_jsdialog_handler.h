// JavaScript dialog hooks of a browser, as the engine API declares them; shared through CefRefPtr
// and called on the window thread. A client that gives no handler gets the engine's own dialog,
// which is what every client here does.
#ifndef CEF_INCLUDE_CEF_JSDIALOG_HANDLER_H_
#define CEF_INCLUDE_CEF_JSDIALOG_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"

// The answer to a dialog the handler showed itself.
class CefJSDialogCallback : public virtual CefBase {
 public:
  virtual void Continue(bool success, const CefString& user_input) = 0;
};

// The engine's own dialog, which answers when no handler does: platform/cef/src/JsDialog.cpp, with
// DialogThrottle.cpp offering to stop a page's dialogs. The engine calls no handler a client gives
// here; it reports one line when a client gives one.
class CefJSDialogHandler : public virtual CefBase {
 public:
  typedef cef_jsdialog_type_t JSDialogType;

  // An alert, confirm or prompt of a page. false: the engine's own dialog asks the player.
  virtual bool OnJSDialog(CefRefPtr<CefBrowser> /*browser*/, const CefString& /*origin_url*/,
                          JSDialogType /*dialog_type*/, const CefString& /*message_text*/,
                          const CefString& /*default_prompt_text*/, CefRefPtr<CefJSDialogCallback> /*callback*/,
                          bool& /*suppress_message*/) {
    return false;
  }
  // A page asks whether it may be left. false: the engine answers itself, and lets the page go
  // whenever the player closes its window.
  virtual bool OnBeforeUnloadDialog(CefRefPtr<CefBrowser> /*browser*/, const CefString& /*message_text*/,
                                    bool /*is_reload*/, CefRefPtr<CefJSDialogCallback> /*callback*/) {
    return false;
  }
  // The page's pending dialogs go (it was loaded again or closed).
  virtual void OnResetDialogState(CefRefPtr<CefBrowser> /*browser*/) {}
  virtual void OnDialogClosed(CefRefPtr<CefBrowser> /*browser*/) {}
};

#endif  // CEF_INCLUDE_CEF_JSDIALOG_HANDLER_H_
