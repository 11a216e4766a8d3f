// The items of a context menu as a handler would edit them, shared through CefRefPtr. The engine
// builds its own menu and hands out none, so it carries no members.
#ifndef CEF_INCLUDE_CEF_MENU_MODEL_H_
#define CEF_INCLUDE_CEF_MENU_MODEL_H_

#include "include/cef_base.h"

class CefMenuModel : public virtual CefBase {};

#endif  // CEF_INCLUDE_CEF_MENU_MODEL_H_
