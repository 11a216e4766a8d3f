// The keys a player presses in a page that the program acts on instead of the page: reload, zoom
// and mute, as browsers have them, and the player's screenshot key. A table and lookups; pure, any
// thread.
#pragma once

#include <cstdint>

#include "config/HotKeyName.h"

enum class BrowserCommand { kNone, kReload, kReloadIgnoringCache, kZoomIn, kZoomOut, kZoomReset, kMute };

class BrowserKeys {
 public:
  // The command of a key press (a virtual-key code and the engine's EVENTFLAG_ modifiers).
  static BrowserCommand CommandFor(int windowsKeyCode, uint32_t modifiers);
  // Whether a key press is `hotKey`, with exactly its Shift, Ctrl and Alt. A page never hears the
  // Win key, so a key with Win is never pressed there.
  static bool IsPress(const HotKey& hotKey, int windowsKeyCode, uint32_t modifiers);
};
