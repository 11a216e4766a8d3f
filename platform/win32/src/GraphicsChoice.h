// Whether this machine's windows draw through OpenGL; decided once on the main thread before the
// QApplication exists, for the program and for every test that makes windows alike. Holds no state
// but the render-node reading.
#pragma once

namespace win32 {

class GraphicsChoice {
 public:
  // Whether the machine has a GPU render node that OpenGL (and Chromium's GPU process) can drive.
  static bool HasGpu();
  // Whether everything shown draws in software: without a GPU, unless the environment names a
  // Qt Quick scene graph (QT_QUICK_BACKEND), which may need OpenGL.
  static bool DrawsInSoftware();
  // Drawing in software, loads no OpenGL integration into the window system, unless the
  // environment names one (QT_XCB_GL_INTEGRATION). Call before the QApplication is made.
  static void Apply();
};

}  // namespace win32
