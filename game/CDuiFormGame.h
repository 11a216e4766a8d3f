// The game window: a skinned top-level window owned by the start window, with the game browser
// below its title bar; main thread only. The start window creates it with new; the object
// deletes itself once its native window is gone, and holds the one reference to its client.
#pragma once

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <string>

#include "client/SimpleHandler.h"
#include "windows/CXMLWnd.h"

class CDuiFormFullScreen;

// Posted to the owner once the game window is gone, whichever way it was closed; wParam and
// lParam are 0.
#define WM_GAME_CLOSED (WM_USER + 1003)
// Sent by the notification area for mouse events on the boss key's icon; lParam is the mouse
// message.
#define WM_TRAY_NOTIFY (WM_USER + 1005)

class CDuiFormGame : public CXMLWnd {
 public:
  CDuiFormGame();
  ~CDuiFormGame() override;

  // Stores the address, then creates the window; the browser starts on the stored address.
  HWND CreateWithUrl(HWND hOwnerWnd, std::wstring strUrl);
  // Stores the address again; does not navigate.
  void SetUrl(std::wstring strUrl);

  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void InitWindow() override;
  void OnClick(TNotifyUI& msg) override;
  LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

  DUI_DECLARE_MESSAGE_MAP()

  // The start window; written by the creator, told when this window is gone.
  HWND m_hOwnerWnd = NULL;

 protected:
  void OnFinalMessage(HWND hWnd) override;

 private:
  bool IsLaidOut() const;
  void OnMove(WPARAM wParam, LPARAM lParam);
  void OnSize(WPARAM wParam, LPARAM lParam);
  void OnActivate(WPARAM wParam, LPARAM lParam);
  void OnSetFocus(WPARAM wParam, LPARAM lParam);
  void OnDestroyed(WPARAM wParam, LPARAM lParam);
  void OnKeyDown(WPARAM wParam, LPARAM lParam);
  void OnExitFullScreen(WPARAM wParam, LPARAM lParam);
  void OnTrayNotify(WPARAM wParam, LPARAM lParam);
  void OnHotKey(WPARAM wParam, LPARAM lParam);
  void OnBossKey();
  void EnterFullScreen();
  void LeaveFullScreen();
  void CloseFullScreenBar();
  void HideToTray();
  void RestoreFromTray();
  void CenterOnWorkArea();
  void UpdateLayout();
  void PlaceTitleBar(const RECT& rcClient);
  void FitBrowser(HWND hBrowser, const RECT& rcClient);

  std::wstring m_strUrl;
  NOTIFYICONDATAW m_nid = {};
  bool m_bTrayIcon = false;
  bool m_bBossHidden = false;
  bool m_bFullScreen = false;
  WINDOWPLACEMENT m_wpNormal = {};
  CDuiFormFullScreen* m_pFullScreenWnd = nullptr;
  CefRefPtr<SimpleHandler> m_pHandler;
  CControlUI* m_pTopBg = nullptr;
};
