// The game window's saved place against the screens a player may have by the next launch: kept as
// it was, moved wholly onto the work area, or given up for the first place.
#include <gtest/gtest.h>

#include <optional>

#include "RectOps.h"
#include "game/SavedPlace.h"

namespace {

const RECT kWork = {0, 0, 1920, 1040};  // a 1920 x 1080 monitor with its taskbar at the bottom
const RECT kWorkBeside = {1920, 0, 3200, 1024};

struct PlaceCase {
  const char* name;
  RECT saved;
  const RECT* work;
  std::optional<RECT> place;
};

TEST(SavedPlace, StaysWhereThePlayerLeftItWhileItFitsTheWorkArea) {
  const PlaceCase cases[] = {
      {"wholly on the work area", {100, 50, 1540, 950}, &kWork, RECT{100, 50, 1540, 950}},
      {"exactly the work area", kWork, &kWork, kWork},
      {"over the left edge", {-300, 50, 1140, 950}, &kWork, RECT{0, 50, 1440, 950}},
      {"under the taskbar", {100, 400, 1540, 1300}, &kWork, RECT{100, 140, 1540, 1040}},
      {"over the top and right edges", {1000, -20, 2440, 880}, &kWork, RECT{480, 0, 1920, 900}},
      {"on the second monitor, partly off its right edge",
       {2400, 100, 3300, 700},
       &kWorkBeside,
       RECT{2300, 100, 3200, 700}},
      {"the monitor it was on is gone", {2400, 100, 3300, 700}, nullptr, std::nullopt},
  };
  for (const PlaceCase& c : cases) {
    EXPECT_EQ(c.place, KeepOnWorkArea(c.saved, c.work)) << c.name;
  }
}

TEST(SavedPlace, AWindowLargerThanTheWorkAreaTakesTheFirstPlace) {
  const RECT smallWork = {0, 0, 1280, 770};  // the resolution dropped to 1280 x 800
  EXPECT_EQ(std::nullopt, KeepOnWorkArea(RECT{0, 0, 1440, 900}, &smallWork));
  EXPECT_EQ(std::nullopt, KeepOnWorkArea(RECT{0, 0, 1200, 800}, &smallWork)) << "too tall only";
}

}  // namespace
