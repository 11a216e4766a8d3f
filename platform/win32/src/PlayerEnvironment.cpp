// The environment of the programs started for the player; see PlayerEnvironment.h.
#include "PlayerEnvironment.h"

#include <cstdlib>

extern char** environ;

namespace win32 {

PlayerEnvironment& PlayerEnvironment::Instance() {
  static PlayerEnvironment environment;
  return environment;
}

void PlayerEnvironment::SetForEngine(const std::string& name, const std::string& value, bool replace) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only the first call for a name records, so a second one cannot mistake the engine's value for
  // the player's. An empty optional means the variable was not set at all.
  if (!players_.count(name)) {
    const char* existing = std::getenv(name.c_str());
    players_[name] = existing ? std::optional<std::string>(existing) : std::nullopt;
  }
  setenv(name.c_str(), value.c_str(), replace ? 1 : 0);
}

std::vector<std::string> PlayerEnvironment::ForPlayerPrograms() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    // Recorded names are skipped here and added below from the record; one the player never had is
    // thus left out.
    if (!players_.count(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : players_)
    if (value) entries.push_back(name + "=" + *value);
  return entries;
}

}  // namespace win32
