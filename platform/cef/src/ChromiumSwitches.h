// The switches handed to Chromium in the browser process; built and exported
// on the main thread before the engine starts, owns its list.
#pragma once

#include <string>
#include <vector>

#include "include/internal/cef_types_wrappers.h"
#include "qt/QtBridge.h"

namespace cefqt {

class ChromiumSwitches {
 public:
  void Add(const std::vector<std::string>& switches);
  // Language, process model (sites isolated), debugging port and what the graphics path needs.
  void AddFromSettings(const CefSettings& settings, win32qt::GraphicsPath path);
  // What drawing on `path` needs of the engine.
  void AddForGraphics(win32qt::GraphicsPath path);
  // Appends the switches to QTWEBENGINE_CHROMIUM_FLAGS, which the engine reads when it starts.
  void Export() const;

 private:
  void IsolateSites();

  std::vector<std::string> switches_;
};

}  // namespace cefqt
