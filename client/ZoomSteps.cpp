/*
 * Steps through a fixed table of percentages and converts a percentage to the engine's logarithmic
 * zoom level.
 */
#include "client/ZoomSteps.h"

#include <cmath>
#include <iterator>

namespace {

struct Step {
  int percent;
  double factor;
};

// Next takes the first match from either end, so the rows must stay in ascending order: 105 goes
// up to 110 and down to 100.
const Step kSteps[] = {
    {25, 0.25},  {33, 1.0 / 3}, {50, 0.5},   {67, 2.0 / 3}, {75, 0.75}, {80, 0.8},  {90, 0.9},  {100, 1.0}, {110, 1.1},
    {125, 1.25}, {150, 1.5},    {175, 1.75}, {200, 2.0},    {250, 2.5}, {300, 3.0}, {400, 4.0}, {500, 5.0},
};

}  // namespace

int ZoomSteps::Next(int percent, int direction) {
  if (direction == 0) return 100;
  if (direction > 0) {
    for (const Step& step : kSteps)
      if (step.percent > percent) return step.percent;
    return std::prev(std::end(kSteps))->percent;
  }
  for (auto step = std::rbegin(kSteps); step != std::rend(kSteps); ++step)
    if (step->percent < percent) return step->percent;
  return kSteps[0].percent;
}

double ZoomSteps::LevelOf(int percent) {
  double factor = percent / 100.0;
  for (const Step& step : kSteps)
    if (step.percent == percent) factor = step.factor;
  // 100 gives level 0 and 120 gives 1; percent must be above 0 for the logarithm to be finite.
  return std::log(factor) / std::log(1.2);
}
