// Keeps Xlib calls on a connection whose X server went away from waiting forever or crashing; called
// from inside Xlib's I/O error handler, on the thread Xlib runs it on. A lost connection's request
// buffer is the layer's from then on, kept for the process's life.
//
// Xlib (1.7 and later) runs the handler with the display's user lock taken for the failing thread and
// the display's internal lock, which the failing call held, released; when the handler returns, the
// call unwinds, releases the internal lock once more, and the user lock stays taken: from then on
// every other thread's call on that connection waits for it. Later calls fail without sending, but a
// request that finds no room in the output buffer, as a connection that handed its socket back to
// xcb has none, gets a null request to fill in, and the library that asked for it crashes there.
#pragma once

// Xlib's Display, declared here so that Xlib's macros stay out of the files that include this one.
struct _XDisplay;

namespace win32 {

class XlibLostConnection {
 public:
  // First in the handler: later requests on the connection go into a buffer that is never sent, and
  // the user lock goes back, so that other threads' calls fail at once instead of waiting.
  static void Release(_XDisplay* display);
  // Last before the handler returns to the failed call: takes the internal lock again, which the call
  // releases as it unwinds; without it that release would free another thread's hold on the display.
  static void ReturnToCall(_XDisplay* display);
};

}  // namespace win32
