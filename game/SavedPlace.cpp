#include "game/SavedPlace.h"

namespace {

// The offset that brings [low, high) within [workLow, workHigh), which is at least as long.
LONG ShiftInto(LONG low, LONG high, LONG workLow, LONG workHigh) {
  if (low < workLow) return workLow - low;
  if (high > workHigh) return workHigh - high;
  return 0;
}

}  // namespace

std::optional<RECT> KeepOnWorkArea(const RECT& saved, const RECT* workArea) {
  if (!workArea) return std::nullopt;
  const RECT& work = *workArea;
  if (saved.right - saved.left > work.right - work.left || saved.bottom - saved.top > work.bottom - work.top) {
    return std::nullopt;
  }
  RECT rc = saved;
  OffsetRect(&rc, ShiftInto(rc.left, rc.right, work.left, work.right),
             ShiftInto(rc.top, rc.bottom, work.top, work.bottom));
  return rc;
}
