// A request handed to a request handler; window thread.
#include "Request.h"

#include <map>

#include "Utf.h"

namespace cefqt {

namespace {

// The engine numbers resource types as the engine API does, up to the navigation preloads.
static_assert(int(QWebEngineUrlRequestInfo::ResourceTypeXhr) == RT_XHR);
// Checks the far end of the shared numbering, which the plain cast in Resource relies on; a
// shifted value stops the build.
static_assert(int(QWebEngineUrlRequestInfo::ResourceTypeNavigationPreloadSubFrame) == RT_NAVIGATION_PRELOAD_SUB_FRAME);
// Both of the engine's navigation types count the same way.
static_assert(int(QWebEnginePage::NavigationTypeRedirect) == int(QWebEngineUrlRequestInfo::NavigationTypeRedirect));

CefString ToCef(const QUrl& url) { return FromQString(url.toString()); }

// The type decides first, whatever the frame: a reloaded subframe is TT_RELOAD. Only a type
// missing from the table falls back on the frame, giving TT_LINK for the main frame and
// TT_AUTO_SUBFRAME for others.
cef_transition_type_t Transition(QWebEngineUrlRequestInfo::NavigationType type, bool isMainFrame) {
  static const std::map<QWebEngineUrlRequestInfo::NavigationType, int> kTransitions{
      {QWebEngineUrlRequestInfo::NavigationTypeLink, TT_LINK},
      {QWebEngineUrlRequestInfo::NavigationTypeTyped, TT_EXPLICIT},
      {QWebEngineUrlRequestInfo::NavigationTypeFormSubmitted, TT_FORM_SUBMIT},
      {QWebEngineUrlRequestInfo::NavigationTypeBackForward, TT_LINK | TT_FORWARD_BACK_FLAG},
      {QWebEngineUrlRequestInfo::NavigationTypeReload, TT_RELOAD},
      {QWebEngineUrlRequestInfo::NavigationTypeRedirect, TT_LINK | TT_CLIENT_REDIRECT_FLAG},
  };
  const auto it = kTransitions.find(type);
  if (it != kTransitions.end()) return static_cast<cef_transition_type_t>(it->second);
  return isMainFrame ? TT_LINK : TT_AUTO_SUBFRAME;
}

cef_resource_type_t Resource(QWebEngineUrlRequestInfo::ResourceType type) {
  // Values past the engine's last numbered type have no counterpart to cast to, so they are passed
  // on as a general sub-resource.
  if (type > QWebEngineUrlRequestInfo::ResourceTypeLast) return RT_SUB_RESOURCE;
  return static_cast<cef_resource_type_t>(type);
}

bool IsNavigation(cef_resource_type_t type) { return type == RT_MAIN_FRAME || type == RT_SUB_FRAME; }

}  // namespace

// Builds the request from the little a navigation callback knows: no method or initiator is given,
// so the method is set to GET and the referrer stays unset.
CefRefPtr<Request> Request::ForNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame,
                                          const QUrl& pageUrl) {
  Fields fields;
  fields.url = ToCef(url);
  fields.method = L"GET";
  // A main frame navigation is its own first party, since it replaces the page; a subframe belongs
  // to the page around it.
  fields.firstParty = ToCef(isMainFrame ? url : pageUrl);
  fields.resource = isMainFrame ? RT_MAIN_FRAME : RT_SUB_FRAME;
  // The cast between the two enums is valid only while their numbers agree, which the assertion on
  // the redirect value guards.
  fields.transition = Transition(static_cast<QWebEngineUrlRequestInfo::NavigationType>(type), isMainFrame);
  return new Request(std::move(fields));
}

CefRefPtr<Request> Request::ForResource(const QWebEngineUrlRequestInfo& info) {
  Fields fields;
  fields.url = ToCef(info.requestUrl());
  fields.method = FromQString(QString::fromLatin1(info.requestMethod()));
  // The referrer is filled from the request's initiator, not from a Referer header.
  fields.referrer = ToCef(info.initiator());
  fields.firstParty = ToCef(info.firstPartyUrl());
  fields.resource = Resource(info.resourceType());
  const bool navigation = IsNavigation(fields.resource);
  // The navigation type is read only for main frame and subframe documents. An image or script
  // request gets TT_LINK whatever the engine reports there.
  fields.transition = navigation ? Transition(info.navigationType(), fields.resource == RT_MAIN_FRAME) : TT_LINK;
  return new Request(std::move(fields));
}

}  // namespace cefqt
