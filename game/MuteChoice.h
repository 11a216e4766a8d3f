// The player's choice to silence the game, kept while the program runs so that every game window
// opens with it, however often the player goes back to the login page; main thread only. The
// value is the program's, not a window's: game windows read and write it.
#pragma once

class MuteChoice {
 public:
  static bool Muted();
  static void SetMuted(bool muted);
};
