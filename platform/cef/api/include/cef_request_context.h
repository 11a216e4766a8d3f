// A browser's request context, on the window thread and shared through
// CefRefPtr. Every browser shares the engine's one profile, so callers pass
// NULL and the interface carries no members.
#ifndef CEF_INCLUDE_CEF_REQUEST_CONTEXT_H_
#define CEF_INCLUDE_CEF_REQUEST_CONTEXT_H_

#include "include/cef_base.h"

class CefRequestContext : public virtual CefBase {};

#endif  // CEF_INCLUDE_CEF_REQUEST_CONTEXT_H_
