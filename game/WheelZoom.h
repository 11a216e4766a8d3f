// Adds up the wheel's turns into the whole notches that zoom the game; pure, any thread. The game
// window owns one for its wheel.
#pragma once

class WheelZoom {
 public:
  // Adds a turn of `delta` (WHEEL_DELTA a notch; a touchpad's turns are smaller) and returns the
  // whole notches now completed: positive away from the player, negative toward.
  int Turn(int delta);

 private:
  int m_nRest = 0;  // turns not yet a whole notch
};
