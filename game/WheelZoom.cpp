#include "game/WheelZoom.h"

#include <windows.h>

// The rest keeps its sign, so turns back and forth cancel as the player's hand expects.
int WheelZoom::Turn(int delta) {
  m_nRest += delta;
  const int notches = m_nRest / WHEEL_DELTA;
  m_nRest -= notches * WHEEL_DELTA;
  return notches;
}
