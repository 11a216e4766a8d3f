// Geolocation permission hooks of a browser, on the window thread and shared
// through CefRefPtr. The engine denies every geolocation request, so the
// interface carries no members.
#ifndef CEF_INCLUDE_CEF_GEOLOCATION_HANDLER_H_
#define CEF_INCLUDE_CEF_GEOLOCATION_HANDLER_H_

#include "include/cef_base.h"

class CefGeolocationHandler : public virtual CefBase {};

#endif  // CEF_INCLUDE_CEF_GEOLOCATION_HANDLER_H_
