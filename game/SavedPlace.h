// Where the game window comes back to: the place the player left it in, kept whole on a work area;
// pure, any thread.
#pragma once

#include <windows.h>

#include <optional>

// `saved` (screen coordinates) moved the least way that puts it wholly on `workArea`, the work area
// of the monitor it covers most; nothing when it no longer fits there (larger than the work area,
// after the resolution dropped) or covers no monitor (`workArea` null: the monitor was unplugged),
// so the window takes its first place instead.
std::optional<RECT> KeepOnWorkArea(const RECT& saved, const RECT* workArea);
