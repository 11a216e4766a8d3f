// Where the full-screen bar hangs for the work areas players have: centred on the work area's
// right edge, lowered with 33 rows showing, raised with only its bottom row at the screen's top;
// before its first raise at the screen's top edge, centred on the screen.
#include <gtest/gtest.h>

#include "game/BarPosition.h"
#include "RectOps.h"

namespace {

struct BarCase {
  const char* name;
  LONG workRight;
  RECT first;
  RECT lowered;
  RECT raised;
};

TEST(BarPosition, CentresTheBarOnTheWorkAreaRightEdge) {
  const BarCase cases[] = {
      {"1280 wide screen", 1280, {535, 0, 745, 34}, {535, -1, 745, 33}, {535, -33, 745, 1}},
      {"taskbar on the right", 1220, {505, 0, 715, 34}, {505, -1, 715, 33}, {505, -33, 715, 1}},
      {"odd width truncates toward zero", 1281, {535, 0, 745, 34}, {535, -1, 745, 33}, {535, -33, 745, 1}},
      {"exactly the bar's width", 210, {0, 0, 210, 34}, {0, -1, 210, 33}, {0, -33, 210, 1}},
      {"narrower than the bar: shifted left, then offset by half its left edge",
       150,
       {-90, 0, 120, 34},
       {-90, -1, 120, 33},
       {-90, -33, 120, 1}},
  };
  for (const BarCase& c : cases) {
    EXPECT_EQ(c.first, BarPosition(c.workRight, BarPlace::kFirst)) << c.name;
    EXPECT_EQ(c.lowered, BarPosition(c.workRight, BarPlace::kLowered)) << c.name;
    EXPECT_EQ(c.raised, BarPosition(c.workRight, BarPlace::kRaised)) << c.name;
  }
}

}  // namespace
