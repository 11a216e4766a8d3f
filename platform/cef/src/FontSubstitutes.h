// Points the engine at the program's font configuration, which resolves the faces that portals made
// for Windows and macOS name as those systems resolve them (see fonts/fonts.conf); main thread,
// before the engine starts. Owns nothing.
#pragma once

#include <filesystem>

namespace cefqt {

class FontSubstitutes {
 public:
  // Uses `folder`/fonts/fonts.conf, the file installed beside the program; a configuration the
  // player chose (FONTCONFIG_FILE) is kept. A missing file is reported, and the pages then get the
  // system's resolution alone.
  static void Apply(const std::filesystem::path& folder);
};

}  // namespace cefqt
