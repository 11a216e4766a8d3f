// PostMessageW(HWND_BROADCAST, ...): every top-level window of this process and, for a registered
// message, of the user's other processes on the same X display. Post runs on any thread; Listen
// and the delivery of messages from other processes run on the GUI thread. Each process keeps one
// unmapped receiver window on the X root for the process's life; the X server owns it.
//
// A registered message crosses by its name, since each process numbers its names itself, with
// the user's secret beside it: a process of another user, or another program, cannot make this
// process act. It is sent only to receivers whose process the X server says is the user's, so the
// secret never reaches anyone else. wParam and lParam cross as 32-bit values.
#pragma once

#include <windows.h>

namespace win32 {

class MessageBroadcast {
 public:
  // Once, after the QApplication exists: the receiver window other processes send to.
  static void Listen();
  // False, with the last error set, when a registered message's wParam or lParam does not fit in
  // 32 bits; the message then goes nowhere.
  static bool Post(UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace win32
