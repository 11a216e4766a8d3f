// How this machine composes the engine's pages into windows; decided once on the main thread
// before the engine starts, holds no state.
#pragma once

#include "CommandLine.h"
#include "qt/QtBridge.h"

namespace cefqt {

class Compositing {
 public:
  // The graphics path the program's switches ask for, else the machine's: "--disable-gpu" draws in
  // software, "--ignore-gpu-blocklist" through OpenGL even on a software OpenGL driver (which the
  // engine otherwise refuses, as it refuses a machine without a GPU), and without either, OpenGL
  // where there is a GPU. Where this engine's renderers need its GPU service to draw canvases at
  // their speed, drawing in software keeps an OpenGL context beside it for that service. The window
  // layer is told, and each view's scene graph follows: the raster one where the windows draw in
  // software. Call before the application object and the first view exist.
  static win32qt::GraphicsPath ChoosePath(CommandLine& appended);
};

}  // namespace cefqt
