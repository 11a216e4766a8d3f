// The X server going away ends the session, as a log-out does on Windows: the process ends with
// kDisplayLostExitCode, and what the browser engine holds (cookies, local storage) is written first.
// Install runs on the main thread once the QApplication exists; Watch on any thread; the layer keeps
// the handlers for the process's life.
//
// The loss shows in two places. Qt's event loop finds the connection gone on the main thread and
// reports it before calling exit(), whose static destructors would run while the engine's threads
// still use what they destroy. An Xlib call finds it on whatever thread made the call, often inside
// GLX: on the main thread, which then never returns to it, or on the engine's GPU thread, whose call
// fails and returns, since the engine's stop needs that thread. Either way the main thread stops the
// engine in order and ends the process without those destructors. Where an OpenGL driver is loaded,
// the main thread runs only the routines given to it (the engine layer saves the player's data in one)
// and not the toolkit's, whose stop of the engine destroys the engine's OpenGL contexts on its GPU
// thread: the OpenGL library crashes there once the display is gone.
#pragma once

// Xlib's Display, declared here so that Xlib's macros stay out of the files that include this one.
struct _XDisplay;

namespace win32 {

// The exit code of a process whose display went away: the program's own, never a signal.
constexpr int kDisplayLostExitCode = 1;

class DisplayLoss {
 public:
  // Once, after the QApplication exists; later calls do nothing.
  static void Install();
  // An Xlib connection of the layer's own: losing it ends the session like losing Qt's.
  static void Watch(_XDisplay* display);
  // Main thread, before the engine starts: `routine` runs on the main thread when the display went
  // away, before the process ends, whatever the graphics path.
  static void BeforeEnding(void (*routine)());
};

}  // namespace win32
