/*
 * Shifts one fixed rectangle sideways to suit the width and upwards to suit the place.
 */
#include "game/BarPosition.h"

namespace {

const RECT kBarRect = {0, 0, 210, 34};

LONG VerticalOffset(const RECT& rc, BarPlace place) {
  switch (place) {
    case BarPlace::kFirst: return 0;
    case BarPlace::kLowered: return -1;
    // A height of 34 gives 0 - 34 + 1 = -33.
    case BarPlace::kRaised: return rc.top - rc.bottom + 1;
  }
  return 0;
}

}  // namespace

RECT BarPosition(LONG right, BarPlace place) {
  RECT rc = kBarRect;
  if (rc.right > right) OffsetRect(&rc, right - rc.right, 0);
  // With right = 1920, (1920 - 210 + 0) / 2 = 855, so the bar spans 855 to 1065.
  OffsetRect(&rc, (right - rc.right + rc.left) / 2, VerticalOffset(rc, place));
  return rc;
}
