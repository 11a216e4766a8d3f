// How this machine composes the engine's pages into windows; main thread only.
#include "Compositing.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "qt/QtBridge.h"

namespace cefqt {

namespace {

bool HasRenderNode() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

}  // namespace

// Asked by the switches and by the scene graph's choice: the folder is read once.
bool Compositing::HasGpu() {
  static const bool hasGpu = HasRenderNode();
  return hasGpu;
}

// Without a GPU, Chromium composes each frame in software and hands it over as an image. Drawn
// through Qt Quick's OpenGL scene graph, that image is uploaded to a software OpenGL, drawn into
// the view's framebuffer, read back and composed with the window again: on a 1437 x 866 game,
// four fifths of the CPU of every frame, and half the frame rate. The raster scene graph draws the
// image straight into the window's backing store. The same copies sat on the way into the game:
// each new window's OpenGL context, and each of its first compositions, before the game page's
// request could leave.
//
// Nothing draws through OpenGL then, yet the engine would still make a shared OpenGL context at
// start-up, loading the software OpenGL for nothing. Worse, that context is destroyed last as the
// engine stops, and when the X server has gone away (a session ending under the program) destroying
// it crashes inside the OpenGL library. Without an OpenGL integration that context is never made.
void Compositing::ChooseSceneGraph() {
  if (HasGpu() || std::getenv("QT_QUICK_BACKEND")) return;
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  win32qt::SetEngineEnvironment("QT_XCB_GL_INTEGRATION", "none", false);
}

}  // namespace cefqt
