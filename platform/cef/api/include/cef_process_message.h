// A message between the browser and renderer processes, on the window thread
// and shared through CefRefPtr. The engine sends none, so the interface
// carries no members.
#ifndef CEF_INCLUDE_CEF_PROCESS_MESSAGE_H_
#define CEF_INCLUDE_CEF_PROCESS_MESSAGE_H_

#include "include/cef_base.h"

class CefProcessMessage : public virtual CefBase {};

#endif  // CEF_INCLUDE_CEF_PROCESS_MESSAGE_H_
