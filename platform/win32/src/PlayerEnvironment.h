// The environment of the programs started for the player (the desktop's opener, their browser):
// this process's, with each variable set only for the browser engine given back the value the
// player's environment had, or taken out. Variables are set on the main thread before the engine
// starts; the environment for a program may be asked for from any thread. Owns its record.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace win32 {

class PlayerEnvironment {
 public:
  static PlayerEnvironment& Instance();

  // Sets `name` in this process (keeping a value already there unless `replace`) and remembers
  // what the player's environment held, the first time the name is set.
  void SetForEngine(const std::string& name, const std::string& value, bool replace);
  // "NAME=value" entries for a program started for the player.
  std::vector<std::string> ForPlayerPrograms() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::optional<std::string>> players_;
};

}  // namespace win32
