#include "GraphicsChoice.h"

#include "Diagnostics.h"
#include "PlayerEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace win32 {

namespace {

bool HasRenderNode() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

std::optional<win32qt::GraphicsPath>& Chosen() {
  static std::optional<win32qt::GraphicsPath> path;
  return path;
}

// Set at the first question: the window system's integration and the first window follow it.
std::optional<bool>& Fixed() {
  static std::optional<bool> software;
  return software;
}

bool ChosenSoftware() {
  if (Chosen()) return *Chosen() == win32qt::GraphicsPath::kSoftware;
  return !GraphicsChoice::HasGpu();
}

}  // namespace

// Asked by the window system's choice, the engine's switches and its scene graph: read once.
bool GraphicsChoice::HasGpu() {
  static const bool hasGpu = HasRenderNode();
  return hasGpu;
}

void GraphicsChoice::Choose(win32qt::GraphicsPath path) {
  Chosen() = path;
  if (!Fixed() || *Fixed() == ChosenSoftware()) return;
  Diagnose("GraphicsChoice", std::string("the engine draws ") + (ChosenSoftware() ? "in software" : "through OpenGL") +
                                 ", but the windows were already made to draw the other way");
}

// Without a GPU nothing the program shows draws through OpenGL: the engine's views draw through the
// raster scene graph. An OpenGL integration would still load the software OpenGL driver at the first
// window, and at start-up the engine would make a shared context on it for nothing. That context is
// destroyed last as the program stops, and when the X server has gone away (a session ending under
// the program) destroying it crashes inside the OpenGL library. The driver is also unloaded at exit
// with allocations of its own still held, which a leak checker cannot tell from the program's.
bool GraphicsChoice::DrawsInSoftware() {
  if (std::getenv("QT_QUICK_BACKEND")) return false;
  if (!Fixed()) Fixed() = ChosenSoftware();
  return *Fixed();
}

void GraphicsChoice::Apply() {
  if (!DrawsInSoftware()) return;
  PlayerEnvironment::Instance().SetForEngine("QT_XCB_GL_INTEGRATION", "none", false);
}

}  // namespace win32
