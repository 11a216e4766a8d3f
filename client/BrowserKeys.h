// The keys a player presses in a page that the program acts on instead of the page: reload, zoom
// and mute, as browsers have them. A table and a lookup; pure, any thread.
#pragma once

#include <cstdint>

enum class BrowserCommand { kNone, kReload, kReloadIgnoringCache, kZoomIn, kZoomOut, kZoomReset, kMute };

class BrowserKeys {
 public:
  // The command of a key press (a virtual-key code and the engine's EVENTFLAG_ modifiers).
  static BrowserCommand CommandFor(int windowsKeyCode, uint32_t modifiers);
};
