// Which thread a caller is: the real thread, by which this layer keeps its message queues and
// windows, and the thread the program is told it is on (GetCurrentThreadId), which differs while
// the engine layer runs one of the program's callbacks. Any thread; the state is the calling
// thread's own.
#pragma once

#include <windows.h>

namespace win32 {

class ThreadIdentity {
 public:
  // The calling thread itself.
  static DWORD Real();
  // The thread the program is on: the real one, or the engine's UI thread during a callback.
  static DWORD Seen();

  // Callbacks nest; each Enter has its Leave.
  static void EnterEngineCallback();
  static void LeaveEngineCallback();

  // A window procedure runs as its window's thread, as under Windows: the callback depth is put
  // aside for the call and given back after.
  static int SuspendEngineCallbacks();
  static void ResumeEngineCallbacks(int depth);
};

}  // namespace win32
