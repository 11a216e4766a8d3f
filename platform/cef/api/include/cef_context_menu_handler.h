// Context menu hooks of a browser, on the window thread and shared through
// CefRefPtr. The engine always shows its own menu, so the interface carries
// no members: Back, Forward and Reload, and in a text field Cut, Copy, Paste
// and Select all (on selected text elsewhere Copy and Select all). Nothing that
// would save, print or show the page's source.
#ifndef CEF_INCLUDE_CEF_CONTEXT_MENU_HANDLER_H_
#define CEF_INCLUDE_CEF_CONTEXT_MENU_HANDLER_H_

#include "include/cef_base.h"

class CefContextMenuHandler : public virtual CefBase {};

#endif  // CEF_INCLUDE_CEF_CONTEXT_MENU_HANDLER_H_
