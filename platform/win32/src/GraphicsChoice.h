// Whether this machine's windows draw through OpenGL; chosen on the main thread before the
// QApplication exists (the engine layer names the path it takes) and fixed at the first question,
// for the program and for every test that makes windows alike. Holds the render-node reading and the
// choice.
#pragma once

#include "qt/QtBridge.h"

namespace win32 {

class GraphicsChoice {
 public:
  // Whether the machine has a GPU render node that OpenGL (and Chromium's GPU process) can drive.
  static bool HasGpu();
  // The path the engine takes; without a choice, OpenGL where there is a GPU. Said when it comes
  // after the windows' path was fixed and differs from it.
  static void Choose(win32qt::GraphicsPath path);
  // Whether everything shown draws in software: on that path, unless the environment names a Qt
  // Quick scene graph (QT_QUICK_BACKEND), which may need OpenGL.
  static bool DrawsInSoftware();
  // Drawing in software, loads no OpenGL integration into the window system, unless the
  // environment names one (QT_XCB_GL_INTEGRATION). Call before the QApplication is made.
  static void Apply();
};

}  // namespace win32
