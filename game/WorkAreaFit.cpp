/*
 * Clamps the size to the area first, so the leftover space it halves is never negative.
 */
#include "game/WorkAreaFit.h"

#include <algorithm>

RECT FitInWorkArea(const RECT& workArea, SIZE wanted) {
  const LONG areaWidth = std::max<LONG>(0, workArea.right - workArea.left);
  const LONG areaHeight = std::max<LONG>(0, workArea.bottom - workArea.top);
  const LONG width = std::min(wanted.cx, areaWidth);
  const LONG height = std::min(wanted.cy, areaHeight);
  // Width 800 in an area from 0 to 1001 gives left 100, leaving 101 on the right.
  const LONG left = workArea.left + (areaWidth - width) / 2;
  const LONG top = workArea.top + (areaHeight - height) / 2;
  return RECT{left, top, left + width, top + height};
}
