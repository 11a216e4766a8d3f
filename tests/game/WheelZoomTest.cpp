// The wheel's turns as a mouse and a touchpad give them: whole notches zoom at once, smaller turns
// add up, and turns back and forth cancel.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "game/WheelZoom.h"

namespace {

struct WheelCase {
  const char* name;
  std::vector<int> turns;
  std::vector<int> notches;  // what each turn completes
};

TEST(WheelZoom, TurnsAddUpToWholeNotches) {
  const WheelCase cases[] = {
      {"a mouse's notches", {WHEEL_DELTA, WHEEL_DELTA, -WHEEL_DELTA}, {1, 1, -1}},
      {"a fast spin", {3 * WHEEL_DELTA}, {3}},
      {"a touchpad's small turns", {40, 40, 40, 40}, {0, 0, 1, 0}},
      {"back and forth cancel", {100, -100, 100, -100}, {0, 0, 0, 0}},
      {"a rest carries into the next notch", {-250, -110}, {-2, -1}},
      {"a turn back undoes part of a rest", {100, -40, 60}, {0, 0, 1}},
  };
  for (const WheelCase& c : cases) {
    WheelZoom wheel;
    std::vector<int> notches;
    for (int turn : c.turns) notches.push_back(wheel.Turn(turn));
    EXPECT_EQ(c.notches, notches) << c.name;
  }
}

}  // namespace
