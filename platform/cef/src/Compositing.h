// How this machine composes the engine's pages into windows; decided once on the main thread
// before the engine starts, holds no state.
#pragma once

namespace cefqt {

class Compositing {
 public:
  // Chooses the scene graph that draws each view's frames into its window: the raster one on a
  // machine without a GPU (where the window layer loads no OpenGL either), unless the environment
  // (QT_QUICK_BACKEND) names one. Call before the application object and the first view exist.
  static void ChooseSceneGraph();
};

}  // namespace cefqt
