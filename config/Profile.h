// The profile this copy of the program runs: the default one, or a named one with a data folder,
// windows and tray icon of its own beside the default. Chosen once by the entry function on the
// main thread before any window or engine exists; only read afterwards, from any thread.
#pragma once

#include <cstddef>
#include <string>

class Profile {
 public:
  static constexpr size_t kMaxNameLength = 32;

  // 1 to 32 ASCII letters, digits, '-' or '_', not starting with '-': a name that is one plain
  // folder name everywhere, cannot climb out of the folder that holds the profiles, and is never
  // read as a switch by the toolkit or the engine, which see the same command line.
  static bool IsValidName(const std::wstring& name);
  // An empty name is the default profile.
  static void Select(const std::wstring& name);
  static const std::wstring& Name();
  // `text` as this profile's windows and icon show it: unchanged for the default profile,
  // "text (name)" for a named one, so a player with two accounts open tells them apart.
  static std::wstring Marked(const std::wstring& text);

 private:
  static std::wstring& Selected();
};
