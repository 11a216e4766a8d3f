// The boss key's hot key, one for all the player's running copies: taking it, trying again while
// another copy holds it, and the word the copies send each other; main thread. The game window owns
// it and hands it the messages of its rows.
#pragma once

#include <windows.h>

#include "client/ProgramMessages.h"

class BossHotKey {
 public:
  // The registered message the copies' game windows send each other (a BossKeyCall in wParam).
  static UINT Message();

  // Tells the game windows of every copy, this one's too, to follow a press of the hot key.
  static void TellCopies(BossKeyCall call);

  // Takes the player's hot key for `hWnd`; held elsewhere, asks the copies who holds it and tries
  // again until this window can take it. No hot key chosen: nothing.
  void Register(HWND hWnd);

  // Gives the key back and stops trying, as the window goes.
  void Release();

  // Whether a WM_HOTKEY with this id is the boss key's.
  static bool IsHotKey(WPARAM id);

  // A WM_TIMER: the try again, when `id` is its timer.
  void OnTimer(WPARAM id);

  // The copies' questions and answers about who holds the key (kBossKeyWhoHolds, kBossKeyHeld).
  void OnCopyMessage(WPARAM call);

 private:
  bool Take();
  void ReportTakenByAnotherProgram();

  HWND m_hWnd = NULL;
  bool m_bHolds = false;
  bool m_bHeldByACopy = false;  // another copy of the player's answered that it holds the key
  bool m_bReported = false;
};
