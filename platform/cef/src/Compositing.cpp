// How this machine composes the engine's pages into windows; main thread only.
#include "Compositing.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

#include "EngineVersion.h"

namespace cefqt {

namespace {

using win32qt::GraphicsPath;

GraphicsPath PathAskedFor(CommandLine& appended) {
  if (appended.HasSwitch("disable-gpu")) return GraphicsPath::kSoftware;
  if (appended.HasSwitch("ignore-gpu-blocklist")) return GraphicsPath::kOpenGl;
  return win32qt::HasGpu() ? GraphicsPath::kOpenGl : GraphicsPath::kSoftware;
}

// The renderers of this engine reach for its GPU service whenever a page copies a canvas: without one
// they ask again at every copy, and a game of many sprites spends its frames asking. With the service
// running on OpenGL (the machine's software driver where there is no GPU) while frames are still
// composed in software, the same games draw as in a browser tab, and the light ones cost no more.
GraphicsPath ForThisEngine(GraphicsPath path) {
  if (CEFQT_CANVAS_ASKS_FOR_A_GPU_CHANNEL && path == GraphicsPath::kSoftware)
    return GraphicsPath::kSoftwareBesideOpenGl;
  return path;
}

}  // namespace

// Without a GPU, Chromium composes each frame in software and hands it over as an image. Drawn
// through Qt Quick's OpenGL scene graph, that image is uploaded to a software OpenGL, drawn into
// the view's framebuffer, read back and composed with the window again: on a 1437 x 866 game,
// four fifths of the CPU of every frame, and half the frame rate. The raster scene graph draws the
// image straight into the window's backing store. The same copies sat on the way into the game:
// each new window's OpenGL context, and each of its first compositions, before the game page's
// request could leave.
GraphicsPath Compositing::ChoosePath(CommandLine& appended) {
  const GraphicsPath path = ForThisEngine(PathAskedFor(appended));
  win32qt::ChooseGraphicsPath(path);
  if (win32qt::DrawsInSoftware()) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  return path;
}

}  // namespace cefqt
