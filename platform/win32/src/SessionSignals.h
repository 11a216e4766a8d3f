// Turns the signals that end a session on this system (SIGTERM, SIGINT, SIGHUP) into what Windows
// does when a program is asked to end: WM_CLOSE to its top-level windows. Install and delivery run
// on the GUI thread; the signal handler only writes to a pipe the layer owns for the process's life.
// (The X server going away is DisplayLoss's: no window can be closed once the display is gone.)
#pragma once

namespace win32 {

class SessionSignals {
 public:
  // Once, after the QApplication exists; later calls do nothing.
  static void Install();

 private:
  static void Deliver(int signal);
  // Posts WM_CLOSE to every top-level window without an owner; false when there is none.
  static bool CloseTopLevelWindows();
};

}  // namespace win32
