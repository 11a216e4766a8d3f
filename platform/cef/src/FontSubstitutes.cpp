#include "FontSubstitutes.h"

#include "CefLog.h"
#include "qt/QtBridge.h"

namespace cefqt {

// Fontconfig reads the variable once, when the browser process first asks it for a font (the
// toolkit does as the application starts), and the engine's helper processes inherit it; programs
// started for the player get the player's own value.
void FontSubstitutes::Apply(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "fonts" / "fonts.conf";
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    CefLog(file.string() + " is missing: pages get the system's fonts alone, without the faces portals name");
    return;
  }
  win32qt::SetEngineEnvironment("FONTCONFIG_FILE", file.string(), false);
}

}  // namespace cefqt
