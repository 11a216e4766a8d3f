// A global hot key written as the player writes it in the settings file ("Ctrl+Alt+B", "none"):
// modifier names and one key name joined by '+', any case. A plain value type: any thread.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

struct HotKey {
  UINT modifiers = 0;  // MOD_CONTROL, MOD_ALT, MOD_SHIFT, MOD_WIN
  UINT key = 0;        // the virtual-key code
};

class HotKeyName {
 public:
  // What a name means: a hot key, "none" (no hot key at all), or an error saying what is wrong.
  struct Parsed {
    std::optional<HotKey> hotKey;
    std::wstring error;  // empty when the name is good
  };

  // Keys are the letters, the digits and F1-F12; a letter or digit needs Ctrl, Alt or Win, so the hot
  // key never takes a key the player types into other programs.
  static Parsed Parse(const std::wstring& name);
  // The name a menu shows for a hot key Parse gave: "Ctrl+Alt+B", "F12"; Parse reads it back.
  static std::wstring Name(const HotKey& hotKey);
};
