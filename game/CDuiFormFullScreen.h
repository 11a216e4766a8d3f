// The bar that hangs at the top of the screen while the game window is in full screen; main
// thread only. The game window, its owner, creates it, closes it and deletes the object once the
// bar's window is gone (or with its own object, when the game window goes while in full screen).
#pragma once

#include "form/CXMLWnd.h"
#include "game/BarPosition.h"

class CDuiFormFullScreen : public CXMLWnd {
 public:
  CDuiFormFullScreen();
  ~CDuiFormFullScreen() override;

  // Creates the bar owned by the game window `hGameWnd`, in the game window's own creation style
  // `dwStyle`, at the top of the screen, and shows it. The bar never takes the activation: the
  // page keeps the keyboard, and a window manager keeps the full-screen game above its taskbar.
  void Open(HWND hGameWnd, DWORD dwStyle);

  void InitWindow() override;

 private:
  static const ClickRow kClickRows[];
  static const MessageRow kMessageRows[];
  // Tells the owner, the game window, that the player leaves full screen.
  void ExitFullScreen();
  void OnMouseMoved(WPARAM wParam, LPARAM lParam);
  void OnKeyPressed(WPARAM wParam, LPARAM lParam);
  void OnTimer(WPARAM wParam, LPARAM lParam);
  // Moves the bar into view or up out of it.
  void Place(BarPlace place);

  bool m_bShown = false;
};
