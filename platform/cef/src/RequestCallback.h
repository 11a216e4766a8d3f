// The callback handed with a request to OnBeforeResourceLoad; window thread, shared through
// CefRefPtr. The engine has decided the request once the handler returns, so a call is reported.
#pragma once

#include "include/cef_request_handler.h"

namespace cefqt {

class RequestCallback : public CefRequestCallback {
 public:
  explicit RequestCallback(const CefString& url) : url_(url) {}

  void Continue(bool allow) override;
  void Cancel() override;

 private:
  CefString url_;

  IMPLEMENT_REFCOUNTING(RequestCallback);
};

}  // namespace cefqt
