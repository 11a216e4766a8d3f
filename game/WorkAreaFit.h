// Where a window of a wanted size goes on a work area; pure, any thread.
#pragma once

#include <windows.h>

// Centred in `workArea`, and shrunk to it on a side where it is larger, so the whole window and
// its title bar stay within the player's reach. The result is a window rectangle in screen
// coordinates; centring truncates toward the work area's top-left corner.
RECT FitInWorkArea(const RECT& workArea, SIZE wanted);
