// A request as a request handler sees it: a navigation (OnBeforeBrowse) or any resource a page or
// worker loads (OnBeforeResourceLoad). Read-only; the engine creates one for one callback, on the
// window thread, and the callee may keep a reference.
#ifndef CEF_INCLUDE_CEF_REQUEST_H_
#define CEF_INCLUDE_CEF_REQUEST_H_

#include "include/cef_base.h"

class CefRequest : public virtual CefBase {
 public:
  typedef cef_resource_type_t ResourceType;
  typedef cef_transition_type_t TransitionType;

  virtual bool IsReadOnly() = 0;
  virtual CefString GetURL() = 0;
  virtual CefString GetMethod() = 0;
  // The origin of the document or worker that made the request ("http://host:port/"), whatever
  // referrer policy it asked for: the engine knows who asked even where the page sends no referrer.
  // Empty for the program's own loads, and in OnBeforeBrowse, where the engine does not say.
  virtual CefString GetReferrerURL() = 0;
  // The address of the top-level page the request is for (of a main-frame navigation: its target).
  virtual CefString GetFirstPartyForCookies() = 0;
  virtual ResourceType GetResourceType() = 0;
  // For navigations (RT_MAIN_FRAME, RT_SUB_FRAME); TT_LINK for every other resource.
  virtual TransitionType GetTransitionType() = 0;
};

#endif  // CEF_INCLUDE_CEF_REQUEST_H_
