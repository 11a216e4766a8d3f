// The game window: a skinned top-level window owned by the start window, with the game browser
// below its title bar; main thread only. The start window creates it with new; the object
// deletes itself once its native window is gone, and holds the one reference to its client.
#pragma once

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <string>
#include <vector>

#include "client/SimpleHandler.h"
#include "form/CXMLWnd.h"

class CDuiFormFullScreen;

class CDuiFormGame : public CXMLWnd {
 public:
  // The window reports its closing to `hOwnerWnd`, the start window, and its browser starts on
  // `strUrl`.
  CDuiFormGame(HWND hOwnerWnd, std::wstring strUrl);
  ~CDuiFormGame() override;

  // Creates the window, owned by the window given when the object was made.
  HWND Open();

  void InitWindow() override;

 protected:
  void OnFinalMessage(HWND hWnd) override;

 private:
  static const std::vector<ClickRow> kClickRows;
  static const MessageRow kMessageRows[];
  bool IsLaidOut() const;
  // Asks for a layout pass once the messages already queued have been handled.
  void RequestLayout();
  void BeforeSysCommand(WPARAM wParam, LPARAM lParam);
  void OnMove(WPARAM wParam, LPARAM lParam);
  void OnSized(WPARAM wParam, LPARAM lParam);
  void OnActivate(WPARAM wParam, LPARAM lParam);
  void EndBossMinimise();
  void OnFocused(WPARAM wParam, LPARAM lParam);
  void OnDestroyed(WPARAM wParam, LPARAM lParam);
  void OnKeyPressed(WPARAM wParam, LPARAM lParam);
  void OnExitFullScreen(WPARAM wParam, LPARAM lParam);
  void OnPageFullScreen(WPARAM wParam, LPARAM lParam);
  void OnTrayNotify(WPARAM wParam, LPARAM lParam);
  void OnHotKey(WPARAM wParam, LPARAM lParam);
  void OnWheelTurned(WPARAM wParam, LPARAM lParam);
  void OnZoomChanged(WPARAM wParam, LPARAM lParam);
  void RegisterBossHotKey();
  // True when this window now holds the boss key's hot key.
  bool TakeBossHotKey();
  void OnTimer(WPARAM wParam, LPARAM lParam);
  void FollowBossKey(WPARAM call);
  void OnBossKeyMessage(WPARAM wParam, LPARAM lParam);
  void OnCommand(WPARAM wParam, LPARAM lParam);
  void OnBossKey();
  void SetBossHidden(bool bHidden);
  void ToggleMute();
  void ShowMuteChoice();
  // The game is silent while the player wants it muted or the boss key hides it.
  void ApplySound();
  void EnterFullScreen();
  void LeaveFullScreen();
  void CloseFullScreenBar();
  void HideToTray();
  void RestoreFromTray();
  void CenterOnWorkArea();
  void UpdateLayout();
  void PlaceTitleBar(const RECT& rcClient);
  void FitBrowser(HWND hBrowser, const RECT& rcClient);

  const HWND m_hOwnerWnd;
  const std::wstring m_strUrl;
  NOTIFYICONDATAW m_nid = {};
  bool m_bTrayIcon = false;
  bool m_bBossHidden = false;
  bool m_bHoldsBossHotKey = false;
  bool m_bBossHotKeyWithACopy = false;  // another copy of the player's answered that it holds the key
  bool m_bBossHotKeyReported = false;
  bool m_bFullScreen = false;
  WINDOWPLACEMENT m_wpNormal = {};
  CDuiFormFullScreen* m_pFullScreenWnd = nullptr;
  CefRefPtr<SimpleHandler> m_pHandler;
  CControlUI* m_pTopBg = nullptr;
  CControlUI* m_pZoomLabel = nullptr;
  int m_nZoomWheel = 0;  // wheel turns with Ctrl held, not yet a whole notch
  COptionUI* m_pMuteBtn = nullptr;
};
