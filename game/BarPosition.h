// Where the full-screen bar sits for a given work area; pure geometry, any thread.
#pragma once

#include <windows.h>

// The bar's rectangle, centred on the work area's right edge `workRight` (a bar wider than that
// edge is shifted left so its right edge meets it), with `lowered` showing all but its top row and
// raised showing only its bottom row, at screen row 0.
RECT BarPosition(LONG workRight, bool lowered);
