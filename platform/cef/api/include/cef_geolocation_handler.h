// Geolocation permission hooks of a browser, as the engine API declares them; shared through
// CefRefPtr and called on the window thread. A client that gives no handler gets the engine's own
// answers, which is what every client here does.
#ifndef CEF_INCLUDE_CEF_GEOLOCATION_HANDLER_H_
#define CEF_INCLUDE_CEF_GEOLOCATION_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"

// The answer to a request the handler took on.
class CefGeolocationCallback : public virtual CefBase {
 public:
  virtual void Continue(bool allow) = 0;
};

// The engine's own answers to every permission a page asks for, given at once without asking the
// player: platform/cef/src/PermissionAnswerer.cpp (location, notifications, camera, microphone,
// screen capture, clipboard reading and MIDI refused; pointer lock granted right after the player's
// click or key press). The engine calls no handler a client gives here; it reports one line when a
// client gives one.
class CefGeolocationHandler : public virtual CefBase {
 public:
  // A page asks for the player's location. false: the request is refused at once.
  virtual bool OnRequestGeolocationPermission(CefRefPtr<CefBrowser> /*browser*/, const CefString& /*requesting_url*/,
                                              int /*request_id*/, CefRefPtr<CefGeolocationCallback> /*callback*/) {
    return false;
  }
  // The page no longer waits for the answer to `request_id`.
  virtual void OnCancelGeolocationPermission(CefRefPtr<CefBrowser> /*browser*/, int /*request_id*/) {}
};

#endif  // CEF_INCLUDE_CEF_GEOLOCATION_HANDLER_H_
