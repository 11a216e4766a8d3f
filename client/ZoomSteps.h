// The zoom levels the browsers step through with their zoom keys, 25 % to 500 %, as percentages;
// pure functions, any thread.
#pragma once

class ZoomSteps {
 public:
  // The step after `percent` in `direction` (+1 larger, -1 smaller; 0 back to 100 %). A percentage
  // between two steps goes to the next one in that direction; the ends stay where they are.
  static int Next(int percent, int direction);
  // The engine's zoom level for a percentage (1.2 to the level is the factor); the steps that are
  // thirds (33 %, 67 %) are exact thirds.
  static double LevelOf(int percent);
};
