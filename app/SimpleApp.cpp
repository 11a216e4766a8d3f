#include "app/SimpleApp.h"

#include <utility>

#include "config/Settings.h"

namespace {

// The same switches go to the browser process and every sub-process; the last two
// are obsolete in today's engine and are passed on all the same.
const char* const kSwitches[] = {
    "--disable-web-security",
    "--enable-system-flash",
    "--enable-npapi",
};

// The player's graphics path, as the engine's own switches name it: drawing without the GPU, or with
// it whatever the engine's list of refused drivers says (a software OpenGL driver is on that list).
// The browser process decides for the engine's other processes and hands them what they need.
const std::pair<Settings::GraphicsPath, const char*> kGraphicsSwitches[] = {
    {Settings::GraphicsPath::kSoftware, "--disable-gpu"},
    {Settings::GraphicsPath::kOpenGl, "--ignore-gpu-blocklist"},
};

}  // namespace

void SimpleApp::OnBeforeCommandLineProcessing(const CefString& process_type, CefRefPtr<CefCommandLine> command_line) {
  for (const char* name : kSwitches) command_line->AppendSwitch(CefString(name));
  if (!process_type.empty()) return;
  for (const auto& [path, name] : kGraphicsSwitches) {
    if (PlayerSettings().Graphics() == path) command_line->AppendSwitch(CefString(name));
  }
}

CefRefPtr<CefBrowserProcessHandler> SimpleApp::GetBrowserProcessHandler() { return this; }
