/*
 * Reports events with the monotonic clock's time in front, in seconds with six decimals, when
 * TESSVANE_TIMELINE is set, even to an empty value.
 */
#include "qt/Timeline.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "qt/DiagnosticSink.h"

namespace win32qt {

bool TimelineEnabled() {
  // Read once, so later changes have no effect.
  static const bool enabled = std::getenv("TESSVANE_TIMELINE") != nullptr;
  return enabled;
}

void Mark(std::string_view event) {
  if (!TimelineEnabled()) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%lld.%06ld ", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000);
  Report("timeline", std::string(seconds).append(event));
}

}  // namespace win32qt
