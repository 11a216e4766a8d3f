// CefCurrentlyOn: which of the engine's threads the caller is on; any thread. The engine's UI thread
// is where this layer runs the program's callbacks: the window thread inside a callback, not the
// window thread as such, which under the real engine's multi-threaded loop is another thread.
#include "include/cef_task.h"

#include "Engine.h"
#include "qt/QtBridge.h"

bool CefCurrentlyOn(CefThreadId threadId) {
  return threadId == TID_UI && cefqt::Engine::Instance().IsWindowThread() && win32qt::InEngineCallback();
}
