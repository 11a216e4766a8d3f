// The JavaScript objects of a renderer process, shared through CefRefPtr. No program code runs in
// renderer processes, so the engine hands out none and they carry no members.
#ifndef CEF_INCLUDE_CEF_V8_H_
#define CEF_INCLUDE_CEF_V8_H_

#include "include/cef_base.h"

class CefV8Context : public virtual CefBase {};
class CefV8Exception : public virtual CefBase {};
class CefV8StackTrace : public virtual CefBase {};

#endif  // CEF_INCLUDE_CEF_V8_H_
