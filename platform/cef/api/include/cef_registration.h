// What an Add...Observer call hands back: while the caller holds it (through CefRefPtr, on the window
// thread) the observer stays registered; letting go of it removes the observer.
#ifndef CEF_INCLUDE_CEF_REGISTRATION_H_
#define CEF_INCLUDE_CEF_REGISTRATION_H_

#include "include/cef_base.h"

class CefRegistration : public virtual CefBase {};

#endif  // CEF_INCLUDE_CEF_REGISTRATION_H_
