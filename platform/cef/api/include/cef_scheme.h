// Registrar of custom schemes, on the window thread and shared through
// CefRefPtr. The engine registers none, so the interface carries no members.
#ifndef CEF_INCLUDE_CEF_SCHEME_H_
#define CEF_INCLUDE_CEF_SCHEME_H_

#include "include/cef_base.h"

class CefSchemeRegistrar : public virtual CefBase {};

#endif  // CEF_INCLUDE_CEF_SCHEME_H_
