#include "GraphicsChoice.h"

#include "Diagnostics.h"
#include "PlayerEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace win32 {

namespace {

using win32qt::GraphicsPath;

bool HasRenderNode() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

std::optional<GraphicsPath>& Chosen() {
  static std::optional<GraphicsPath> path;
  return path;
}

GraphicsPath ChosenOrMachines() {
  if (Chosen()) return *Chosen();
  return GraphicsChoice::HasGpu() ? GraphicsPath::kOpenGl : GraphicsPath::kSoftware;
}

// Set at the first question: the window system's integration and the first window follow it.
std::optional<GraphicsPath>& Fixed() {
  static std::optional<GraphicsPath> path;
  return path;
}

GraphicsPath FixedPath() {
  if (!Fixed()) Fixed() = ChosenOrMachines();
  return *Fixed();
}

const char* Named(GraphicsPath path) {
  switch (path) {
    case GraphicsPath::kSoftware: return "in software";
    case GraphicsPath::kSoftwareBesideOpenGl: return "in software beside an OpenGL context";
    case GraphicsPath::kOpenGl: return "through OpenGL";
  }
  return "?";
}

}  // namespace

// Asked by the window system's choice, the engine's switches and its scene graph: read once.
bool GraphicsChoice::HasGpu() {
  static const bool hasGpu = HasRenderNode();
  return hasGpu;
}

void GraphicsChoice::Choose(GraphicsPath path) {
  Chosen() = path;
  if (!Fixed() || *Fixed() == path) return;
  Diagnose("GraphicsChoice",
           std::string("the engine draws ") + Named(path) + ", but the windows were made to draw " + Named(*Fixed()));
}

bool GraphicsChoice::DrawsInSoftware() {
  if (std::getenv("QT_QUICK_BACKEND")) return false;
  return FixedPath() != GraphicsPath::kOpenGl;
}

// Without a GPU nothing the program shows draws through OpenGL: the engine's views draw through the
// raster scene graph. An OpenGL integration would still load the software OpenGL driver at the first
// window, and at start-up the engine would make a shared context on it for nothing. That context is
// destroyed last as the program stops, and when the X server has gone away (a session ending under
// the program) destroying it crashes inside the OpenGL library. The driver is also unloaded at exit
// with allocations of its own still held, which a leak checker cannot tell from the program's.
bool GraphicsChoice::LoadsOpenGl() {
  if (const char* integration = std::getenv("QT_XCB_GL_INTEGRATION")) return std::string(integration) != "none";
  return FixedPath() != GraphicsPath::kSoftware || std::getenv("QT_QUICK_BACKEND");
}

void GraphicsChoice::Apply() {
  if (LoadsOpenGl()) return;
  PlayerEnvironment::Instance().SetForEngine("QT_XCB_GL_INTEGRATION", "none", false);
}

}  // namespace win32
