// How this machine composes the engine's pages into windows; decided once on the main thread
// before the engine starts, holds no state.
#pragma once

namespace cefqt {

class Compositing {
 public:
  // Chooses the scene graph that draws each view's frames into its window: the raster one where
  // the window layer draws in software. Call before the application object and the first view exist.
  static void ChooseSceneGraph();
};

}  // namespace cefqt
