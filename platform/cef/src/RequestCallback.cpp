// The callback handed with a request to OnBeforeResourceLoad; window thread.
#include "RequestCallback.h"

#include "CefLog.h"

namespace cefqt {

namespace {

void ReportLate(const char* call, const CefString& url) {
  CefLog(std::string("CefRequestCallback::") + call + " for " + url.ToString().substr(0, 200) +
         " changes nothing: the request was decided by OnBeforeResourceLoad's answer");
}

}  // namespace

void RequestCallback::Continue(bool /*allow*/) { ReportLate("Continue", url_); }

void RequestCallback::Cancel() { ReportLate("Cancel", url_); }

}  // namespace cefqt
