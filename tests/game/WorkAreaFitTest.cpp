// Where the game window goes on the work areas players have: centred, and never larger than
// the work area, so its title bar stays within reach.
#include <gtest/gtest.h>

#include "RectOps.h"
#include "game/WorkAreaFit.h"

namespace {

struct FitCase {
  const char* name;
  RECT work;
  RECT expected;
};

TEST(WorkAreaFit, CentresAndShrinksTheGameWindowToTheWorkArea) {
  const SIZE game = {1440, 900};
  const FitCase cases[] = {
      {"full HD, taskbar below", {0, 0, 1920, 1040}, {240, 70, 1680, 970}},
      {"exactly the window's size", {0, 0, 1440, 900}, {0, 0, 1440, 900}},
      {"odd room truncates toward the origin", {0, 0, 1601, 975}, {80, 37, 1520, 937}},
      {"taskbar on the left", {60, 0, 1920, 1080}, {270, 90, 1710, 990}},
      {"taskbar on top", {0, 40, 1920, 1080}, {240, 110, 1680, 1010}},
      {"second monitor to the right", {1920, 0, 3840, 1080}, {2160, 90, 3600, 990}},
      {"monitor above, negative top", {0, -1200, 1920, 0}, {240, -1050, 1680, -150}},
      {"smaller than the window", {0, 0, 1280, 774}, {0, 0, 1280, 774}},
      {"narrower only", {0, 0, 1366, 1040}, {0, 70, 1366, 970}},
      {"lower only", {0, 0, 1920, 728}, {240, 0, 1680, 728}},
      {"smaller and off the origin", {100, 30, 1124, 768}, {100, 30, 1124, 768}},
      {"empty", {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const FitCase& c : cases) EXPECT_EQ(c.expected, FitInWorkArea(c.work, game)) << c.name;
}

}  // namespace
