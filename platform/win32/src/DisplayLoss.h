// The X server going away ends the session, as a log-out does on Windows: the process ends with
// kDisplayLostExitCode, and what the browser engine holds (cookies, local storage) is written first.
// Install runs on the main thread once the QApplication exists; the layer keeps the handler for the
// process's life.
//
// Qt reports the lost connection and then calls exit(), whose static destructors would run while the
// engine's threads still use what they destroy. The report is where this layer takes over: it stops the
// engine in order on the main thread and ends the process without running those destructors.
#pragma once

namespace win32 {

// The exit code of a process whose display went away: the program's own, never a signal.
constexpr int kDisplayLostExitCode = 1;

class DisplayLoss {
 public:
  // Once, after the QApplication exists; later calls do nothing.
  static void Install();
};

}  // namespace win32
