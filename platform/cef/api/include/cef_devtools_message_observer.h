// Hears the results of a browser's DevTools protocol methods; called on the window thread, after the
// call that started the method has returned. The registration that AddDevToolsMessageObserver hands
// back keeps a reference to the observer.
#ifndef CEF_INCLUDE_CEF_DEVTOOLS_MESSAGE_OBSERVER_H_
#define CEF_INCLUDE_CEF_DEVTOOLS_MESSAGE_OBSERVER_H_

#include <cstddef>

#include "include/cef_base.h"

class CefBrowser;

class CefDevToolsMessageObserver : public virtual CefBase {
 public:
  // A raw protocol message; nothing calls it here (SendDevToolsMessage is not available).
  virtual bool OnDevToolsMessage(CefRefPtr<CefBrowser> /*browser*/, const void* /*message*/, size_t /*message_size*/) {
    return false;
  }
  // The outcome of ExecuteDevToolsMethod's call `message_id`: on success `result` is the UTF-8 JSON of
  // the method's result object, otherwise of the error object ({"code": ..., "message": ...}).
  virtual void OnDevToolsMethodResult(CefRefPtr<CefBrowser> /*browser*/, int /*message_id*/, bool /*success*/,
                                      const void* /*result*/, size_t /*result_size*/) {}
  virtual void OnDevToolsEvent(CefRefPtr<CefBrowser> /*browser*/, const CefString& /*method*/, const void* /*params*/,
                               size_t /*params_size*/) {}
  virtual void OnDevToolsAgentAttached(CefRefPtr<CefBrowser> /*browser*/) {}
  virtual void OnDevToolsAgentDetached(CefRefPtr<CefBrowser> /*browser*/) {}
};

#endif  // CEF_INCLUDE_CEF_DEVTOOLS_MESSAGE_OBSERVER_H_
