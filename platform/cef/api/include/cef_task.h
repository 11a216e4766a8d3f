// Which of the engine's threads the caller is on; any thread may ask.
#ifndef CEF_INCLUDE_CEF_TASK_H_
#define CEF_INCLUDE_CEF_TASK_H_

// The engine's threads a caller can ask about. The engine runs its message loop on a UI thread of its
// own, as the real engine's multi-threaded loop does, and calls the program's handlers there: a
// handler reaches the program's windows, and what they own (the player's settings), only through
// SendMessageW or PostMessageW to a window, or through state documented as safe from any thread.
// This layer runs the handlers on the thread that initialised it, the program's window thread, as
// that UI thread: inside a handler, GetCurrentThreadId() names the UI thread and not the window
// thread, so the program's window-thread checks catch a handler that breaks the rule.
typedef enum {
  TID_UI,
} cef_thread_id_t;

typedef cef_thread_id_t CefThreadId;

// True when the calling thread is `threadId`: inside one of the engine's calls to the program's
// handlers; false for every thread before CefInitialize.
bool CefCurrentlyOn(CefThreadId threadId);

#endif  // CEF_INCLUDE_CEF_TASK_H_
