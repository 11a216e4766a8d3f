// Timestamped marks of the steps from launch to the login page and from a click to the game page,
// read by the benchmark's timelines. Any thread; the marks go through the one diagnostics sink.
#pragma once

#include <string_view>

namespace win32qt {

// Whether TESSVANE_TIMELINE was set when the process started; read once.
bool TimelineEnabled();

// With the timeline on, reports "timeline: <seconds> <event>", the seconds read from CLOCK_MONOTONIC
// (the clock a benchmark driver reads too) with microseconds. Off, a mark costs one test of a flag.
void Mark(std::string_view event);

}  // namespace win32qt
