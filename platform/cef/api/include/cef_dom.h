// A node of a page's document in its renderer process, shared through CefRefPtr. No program code
// runs in renderer processes, so the engine hands out none and it carries no members.
#ifndef CEF_INCLUDE_CEF_DOM_H_
#define CEF_INCLUDE_CEF_DOM_H_

#include "include/cef_base.h"

class CefDOMNode : public virtual CefBase {};

#endif  // CEF_INCLUDE_CEF_DOM_H_
