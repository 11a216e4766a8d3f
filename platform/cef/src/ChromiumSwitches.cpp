// The switches handed to Chromium in the browser process; main thread only.
#include "ChromiumSwitches.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

#include "EngineVersion.h"
#include "qt/QtBridge.h"

namespace cefqt {

namespace {

const char kDisableFeatures[] = "--disable-features=";

}  // namespace

void ChromiumSwitches::Add(const std::vector<std::string>& switches) {
  switches_.insert(switches_.end(), switches.begin(), switches.end());
}

void ChromiumSwitches::AddFromSettings(const CefSettings& settings, win32qt::GraphicsPath path) {
  const CefString locale(&settings.locale);
  if (!locale.empty()) switches_.push_back("--lang=" + locale.ToString());
  if (settings.single_process) switches_.push_back("--single-process");
  if (settings.remote_debugging_port > 0)
    switches_.push_back("--remote-debugging-port=" + std::to_string(settings.remote_debugging_port));
  AddForGraphics(path);
  // A new view's renderer holds input back until it counts its first frame as shown. In this
  // engine that hold was seen to outlast the frame on the screen: a page that draws once and then
  // stands still (a game's title screen) lost the player's first click, every time on a quiet
  // machine. What the player clicks is what the screen shows, so input reaches the page at once.
  switches_.push_back("--allow-pre-commit-input");
  if (CEFQT_SITE_PER_PROCESS && !settings.single_process) IsolateSites();
}

// Without a render node (a virtual display, a VM) Chromium's GPU process has nothing to drive;
// software compositing is then the reliable path, and the player may choose it anywhere. Beside an
// OpenGL context, the engine's GPU service runs on it (named as this engine takes it under the raster
// scene graph), and everything the pages show is still drawn in software: frames are
// composed into images, canvases stay in memory, and WebGL stays off as on the software path.
void ChromiumSwitches::AddForGraphics(win32qt::GraphicsPath path) {
  using win32qt::GraphicsPath;
  // The program's "--disable-gpu" asked for drawing in software, which this path gives its own way.
  if (path == GraphicsPath::kSoftwareBesideOpenGl) std::erase(switches_, std::string("--disable-gpu"));
  const std::pair<GraphicsPath, std::vector<std::string>> kSwitches[] = {
      {GraphicsPath::kSoftware, {"--disable-gpu"}},
      {GraphicsPath::kSoftwareBesideOpenGl,
       {CEFQT_GPU_SERVICE_NAMED_BY_USE_GL ? "--use-gl=angle" : "--enable-webgl-software-rendering",
        "--disable-gpu-compositing", "--disable-accelerated-2d-canvas", "--disable-webgl"}},
  };
  for (const auto& [when, switches] : kSwitches) {
    if (when == path) Add(switches);
  }
  // Through OpenGL with no render node, this engine's composed frames cannot reach Qt: they are
  // composed in software and drawn through OpenGL from there, while WebGL and the canvases keep it.
  if (CEFQT_GPU_COMPOSITING_NEEDS_GBM && path == GraphicsPath::kOpenGl && !win32qt::HasGpu())
    Add({"--disable-gpu-compositing"});
}

// Every site in renderer processes of its own, as Chromium and CEF do by default on the desktop and
// Qt WebEngine does not: under the program's --disable-web-security a renderer lets each of its
// documents at every other it holds, so a frame of another site must not be held by the same one.
// Chromium then keeps a spare renderer started at all times, which would cost a process with
// nothing in it.
void ChromiumSwitches::IsolateSites() {
  switches_.push_back("--site-per-process");
  switches_.push_back("--disable-features=SpareRendererForSitePerProcess");
}

// The engine reads a switch given twice by its last value alone, so features disabled in the
// player's own flags and here go into one list.
void ChromiumSwitches::Export() const {
  const char* existing = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
  std::string flags, disabled;
  std::istringstream words(existing ? existing : "");
  std::vector<std::string> all;
  for (std::string word; words >> word;) all.push_back(word);
  all.insert(all.end(), switches_.begin(), switches_.end());
  for (const auto& item : all) {
    if (item.rfind(kDisableFeatures, 0) == 0) {
      disabled += (disabled.empty() ? "" : ",") + item.substr(std::strlen(kDisableFeatures));
      continue;
    }
    flags += (flags.empty() ? "" : " ") + item;
  }
  if (!disabled.empty()) flags += (flags.empty() ? "" : " ") + std::string(kDisableFeatures) + disabled;
  win32qt::SetEngineEnvironment("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

}  // namespace cefqt
