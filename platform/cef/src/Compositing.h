// How this machine composes the engine's pages into windows; decided once on the main thread
// before the engine starts, holds no state.
#pragma once

namespace cefqt {

class Compositing {
 public:
  // Whether the machine has a GPU render node that Chromium's GPU process can drive.
  static bool HasGpu();
  // Chooses the scene graph that draws each view's frames into its window: the raster one on a
  // machine without a GPU, unless the environment (QT_QUICK_BACKEND) names one; with it, no OpenGL
  // at all unless the environment (QT_XCB_GL_INTEGRATION) names one. Call before the application
  // object and the first view exist.
  static void ChooseSceneGraph();
};

}  // namespace cefqt
