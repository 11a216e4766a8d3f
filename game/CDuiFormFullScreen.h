// The bar that hangs at the top of the screen while the game window is in full screen; main
// thread only. The game window creates it and closes it; the object is never deleted, so a late
// message to it still finds a live object.
#pragma once

#include "form/CXMLWnd.h"

// Posted by the bar to the game window to leave full screen; wParam and lParam are 0.
#define WM_EXIT_FULLSCREEN (WM_USER + 1006)

class CDuiFormFullScreen : public CXMLWnd {
 public:
  CDuiFormFullScreen();
  ~CDuiFormFullScreen() override;

  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void InitWindow() override;
  void OnClick(TNotifyUI& msg) override;
  LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

  DUI_DECLARE_MESSAGE_MAP()

  // The game window; written by it right after creation, told when the player leaves full screen.
  HWND m_hOwnerWnd = NULL;

 private:
  void OnKeyDown(WPARAM wParam, LPARAM lParam);
  void OnTimer(WPARAM wParam, LPARAM lParam);
  // Moves the bar into view (33 rows showing) or up out of it (its bottom row showing).
  void Place(bool lowered);

  bool m_bShown = false;
};
