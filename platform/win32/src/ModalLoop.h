// The message loop a modal Win32 call runs inside itself (TrackPopupMenu's), on the calling GUI
// thread; it serves every window of the thread, and Qt's events through the wait. Stateless.
#pragma once

#include <functional>

namespace win32 {

class ModalLoop {
 public:
  // Translates and dispatches the thread's messages until `done` holds, checked after each message
  // and each turn of Qt's events. False when WM_QUIT came first; it is posted again for the outer loop.
  static bool Run(const std::function<bool()>& done);
  // Makes a loop waiting on this thread look at `done` again, after a change no message announced.
  static void Wake();
};

}  // namespace win32
