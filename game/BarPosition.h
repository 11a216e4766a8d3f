// Where the full-screen bar sits for a given work area; pure, any thread.
#pragma once

#include <windows.h>

// Where the bar is: where it first appears, lowered into view, or raised out of it.
enum class BarPlace {
  kFirst,    // at the screen's top edge, all of it showing, until its first raise
  kLowered,  // all but its top row showing
  kRaised,   // only its bottom row showing, at screen row 0
};

// The bar's rectangle, centred on the right edge `right` (the work area's, or the screen's for its
// first place); a bar wider than that edge is shifted left so that its right edge meets it.
RECT BarPosition(LONG right, BarPlace place);
