// Gives the heap's free pages back to the system after a top-level window closes; main thread
// only; the layer owns the one timer for the process's life.
//
// glibc adapts its mmap threshold to the buffers the program frees, so the window-sized buffers the
// engine draws into every frame are reused from the heap instead of being mapped, zeroed and
// unmapped each time (that cost the game twice the CPU per frame). The price is that buffers of a
// closed window stay resident behind live data; a trim once the engine has let them go returns
// them, which keeps the process flat across game entries.
#pragma once

namespace win32 {

class HeapTrim {
 public:
  // A top-level window was destroyed: trim once its view's buffers are free. Calls within the
  // delay make one trim.
  static void AfterWindowClosed();
};

}  // namespace win32
