// How this machine composes the engine's pages into windows; main thread only.
#include "Compositing.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace cefqt {

namespace {

win32qt::GraphicsPath PathAskedFor(CommandLine& appended) {
  using win32qt::GraphicsPath;
  if (appended.HasSwitch("disable-gpu")) return GraphicsPath::kSoftware;
  if (appended.HasSwitch("ignore-gpu-blocklist")) return GraphicsPath::kOpenGl;
  return win32qt::HasGpu() ? GraphicsPath::kOpenGl : GraphicsPath::kSoftware;
}

}  // namespace

// Without a GPU, Chromium composes each frame in software and hands it over as an image. Drawn
// through Qt Quick's OpenGL scene graph, that image is uploaded to a software OpenGL, drawn into
// the view's framebuffer, read back and composed with the window again: on a 1437 x 866 game,
// four fifths of the CPU of every frame, and half the frame rate. The raster scene graph draws the
// image straight into the window's backing store. The same copies sat on the way into the game:
// each new window's OpenGL context, and each of its first compositions, before the game page's
// request could leave.
win32qt::GraphicsPath Compositing::ChoosePath(CommandLine& appended) {
  const win32qt::GraphicsPath path = PathAskedFor(appended);
  win32qt::ChooseGraphicsPath(path);
  if (win32qt::DrawsInSoftware()) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  return path;
}

}  // namespace cefqt
