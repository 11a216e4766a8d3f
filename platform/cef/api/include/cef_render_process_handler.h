// Renderer-process hooks, shared through CefRefPtr. No program code runs in
// renderer processes, so the interface carries no members.
#ifndef CEF_INCLUDE_CEF_RENDER_PROCESS_HANDLER_H_
#define CEF_INCLUDE_CEF_RENDER_PROCESS_HANDLER_H_

#include "include/cef_base.h"

class CefRenderProcessHandler : public virtual CefBase {};

#endif  // CEF_INCLUDE_CEF_RENDER_PROCESS_HANDLER_H_
