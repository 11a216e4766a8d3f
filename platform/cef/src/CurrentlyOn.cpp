// CefCurrentlyOn: which of the engine's threads the caller is on; any thread.
#include "include/cef_task.h"

#include "Engine.h"

bool CefCurrentlyOn(CefThreadId threadId) { return threadId == TID_UI && cefqt::Engine::Instance().IsWindowThread(); }
