// Whether this machine's windows draw through OpenGL; decided once on the main thread before the
// QApplication exists, for the program and for every test that makes windows alike. Holds no state
// but the render-node reading.
#pragma once

namespace win32 {

class GraphicsChoice {
 public:
  // Whether the machine has a GPU render node that OpenGL (and Chromium's GPU process) can drive.
  static bool HasGpu();
  // Without a GPU, loads no OpenGL integration into the window system, unless the environment
  // names one (QT_XCB_GL_INTEGRATION) or names a Qt Quick scene graph that may need it
  // (QT_QUICK_BACKEND). Call before the QApplication is made.
  static void Apply();
};

}  // namespace win32
