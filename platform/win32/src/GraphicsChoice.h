// Whether this machine's windows draw through OpenGL, and whether an OpenGL driver is loaded at all;
// chosen on the main thread before the QApplication exists (the engine layer names the path it
// takes) and fixed at the first question, for the program and for every test that makes windows
// alike. Holds the render-node reading and the choice.
#pragma once

#include "qt/QtBridge.h"

namespace win32 {

class GraphicsChoice {
 public:
  // Whether the machine has a GPU render node that OpenGL (and Chromium's GPU process) can drive.
  static bool HasGpu();
  // The path the engine takes; without a choice, OpenGL where there is a GPU and software
  // elsewhere. Said when it comes after the windows' path was fixed and differs from it.
  static void Choose(win32qt::GraphicsPath path);
  // Whether everything shown draws in software: on either software path, unless the environment
  // names a Qt Quick scene graph (QT_QUICK_BACKEND), which may need OpenGL.
  static bool DrawsInSoftware();
  // Whether an OpenGL driver is loaded into the process: on every path but the plain software one,
  // or as the environment's integration (QT_XCB_GL_INTEGRATION) says.
  static bool LoadsOpenGl();
  // On the path that needs no OpenGL at all, loads no OpenGL integration into the window system,
  // unless the environment names one (QT_XCB_GL_INTEGRATION). Call before the QApplication is made.
  static void Apply();
};

}  // namespace win32
