// A request handed to a request handler: a navigation for OnBeforeBrowse or a resource for
// OnBeforeResourceLoad. Made and read on the window thread; shared through CefRefPtr, read-only.
#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInfo>

#include "include/cef_request.h"

namespace cefqt {

class Request : public CefRequest {
 public:
  struct Fields {
    CefString url;
    CefString method;
    CefString referrer;
    CefString firstParty;
    ResourceType resource = RT_SUB_RESOURCE;
    TransitionType transition = TT_LINK;
  };

  explicit Request(Fields fields) : fields_(std::move(fields)) {}

  // A navigation of a frame of the page showing `pageUrl`, as the page's navigation hook reports it.
  static CefRefPtr<Request> ForNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame,
                                          const QUrl& pageUrl);
  // A request the engine's interceptor sees.
  static CefRefPtr<Request> ForResource(const QWebEngineUrlRequestInfo& info);

  bool IsReadOnly() override { return true; }
  CefString GetURL() override { return fields_.url; }
  CefString GetMethod() override { return fields_.method; }
  CefString GetReferrerURL() override { return fields_.referrer; }
  CefString GetFirstPartyForCookies() override { return fields_.firstParty; }
  ResourceType GetResourceType() override { return fields_.resource; }
  TransitionType GetTransitionType() override { return fields_.transition; }

 private:
  Fields fields_;

  IMPLEMENT_REFCOUNTING(Request);
};

}  // namespace cefqt
