// Which of the engine's threads the caller is on; any thread may ask.
#ifndef CEF_INCLUDE_CEF_TASK_H_
#define CEF_INCLUDE_CEF_TASK_H_

// The engine's threads a caller can ask about. The UI thread is the thread that initialised the
// engine, which is also the program's window thread: the engine calls the program's handlers there.
typedef enum {
  TID_UI,
} cef_thread_id_t;

typedef cef_thread_id_t CefThreadId;

// True when the calling thread is `threadId`; false for every thread before CefInitialize.
bool CefCurrentlyOn(CefThreadId threadId);

#endif  // CEF_INCLUDE_CEF_TASK_H_
