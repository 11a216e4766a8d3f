/*
 * Computes the bar's rectangle from a fixed size of 210 by 34.
 */
#include "game/BarPosition.h"

namespace {

const RECT kBarRect = {0, 0, 210, 34};

}  // namespace

RECT BarPosition(LONG workRight, bool lowered) {
  RECT rc = kBarRect;
  if (rc.right > workRight) OffsetRect(&rc, workRight - rc.right, 0);
  // Raised, dy is 0 - 34 + 1 = -33, which leaves one row on screen.
  const LONG dy = lowered ? -1 : rc.top - rc.bottom + 1;
  OffsetRect(&rc, (workRight - rc.right + rc.left) / 2, dy);
  return rc;
}
