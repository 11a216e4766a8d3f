// Geolocation permission hooks of a browser, on the window thread and shared
// through CefRefPtr. The engine answers every permission request of a page at
// once, without asking the player: geolocation, notifications, camera,
// microphone, screen capture, clipboard reading and MIDI are denied; pointer
// lock is granted right after a click or key press in the page (Escape
// releases it). So the interface carries no members.
#ifndef CEF_INCLUDE_CEF_GEOLOCATION_HANDLER_H_
#define CEF_INCLUDE_CEF_GEOLOCATION_HANDLER_H_

#include "include/cef_base.h"

class CefGeolocationHandler : public virtual CefBase {};

#endif  // CEF_INCLUDE_CEF_GEOLOCATION_HANDLER_H_
