// The game window: a skinned top-level window owned by the start window, with the game browser
// below its title bar; main thread only. The start window creates it with new; the object
// deletes itself once its native window is gone, and holds the one reference to its client. Its
// parts (the boss key's states and hot key, the tray icon's hider, the wheel's zoom, the full-screen
// bar) are its own.
#pragma once

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <string>
#include <vector>

#include "client/SimpleHandler.h"
#include "form/CDuiFormMenu.h"
#include "form/CXMLWnd.h"
#include "game/BossHotKey.h"
#include "game/BossKeyStates.h"
#include "game/PageDevTools.h"
#include "game/WheelZoom.h"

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
  // What the window does for one of the boss key's actions.
  struct BossActionRow {
    BossKeyStates::Action action;
    void (CDuiFormGame::*run)();
  };

  static const std::vector<ClickRow> kClickRows;
  static const MessageRow kMessageRows[];
  static const BossActionRow kBossActionRows[];
  // What the window does for a command its page's client hands it (IDM_GAME_*).
  struct CommandRow {
    WORD id;
    void (CDuiFormGame::*run)();
  };
  static const CommandRow kCommandRows[];

  void BeforeSysCommand(WPARAM wParam, LPARAM lParam);
  void OnMove(WPARAM wParam, LPARAM lParam);
  void OnSized(WPARAM wParam, LPARAM lParam);
  void OnActivate(WPARAM wParam, LPARAM lParam);
  void OnLayoutRequest(WPARAM wParam, LPARAM lParam);
  void OnFocused(WPARAM wParam, LPARAM lParam);
  void OnDestroyed(WPARAM wParam, LPARAM lParam);
  void OnKeyPressed(WPARAM wParam, LPARAM lParam);
  void OnExitFullScreen(WPARAM wParam, LPARAM lParam);
  void OnPageFullScreen(WPARAM wParam, LPARAM lParam);
  void OnTrayNotify(WPARAM wParam, LPARAM lParam);
  void OnHotKey(WPARAM wParam, LPARAM lParam);
  void OnBossKeyMessage(WPARAM wParam, LPARAM lParam);
  void OnTimer(WPARAM wParam, LPARAM lParam);
  void OnWheelTurned(WPARAM wParam, LPARAM lParam);
  void OnZoomChanged(WPARAM wParam, LPARAM lParam);
  void OnPageAddressChanged(WPARAM wParam, LPARAM lParam);
  void OnCommand(WPARAM wParam, LPARAM lParam);
  void OnDevToolsAnswer(WPARAM wParam, LPARAM lParam);
  void RunCommand(UINT id);

  void TakeScreenshot();
  void SaveScreenshot(const DevToolsAnswer& answer);
  void ClearCacheAndReload();
  void ClearPageStorage(const DevToolsAnswer& answer);
  void ReloadAfterClearing(const DevToolsAnswer& answer);
  // Shows `text` in the title bar for `milliseconds`.
  void ShowStatus(const std::wstring& text, UINT milliseconds);

  void OpenMenu();
  std::vector<CDuiFormMenu::Item> MenuItems() const;
  void ToggleAlwaysOnTop();
  void ApplyAlwaysOnTop();
  void OpenTrayMenu();
  void ShowFromTrayMenu();
  void Quit();

  void OnBossKeyButton();
  // Moves the boss key on by `event` and carries out what it asks, in the order of its actions.
  void FollowBossKey(BossKeyStates::Event event);
  void TellCopiesHide();
  void TellCopiesShow();
  void Minimise();
  void ShowFromBossKey();
  void RemoveTrayIcon();

  void ZoomIn();
  void ZoomOut();
  void ZoomReset();
  void ToggleMute();
  void ShowMuteChoice();
  // The game is silent while the player wants it muted or the boss key hides it.
  void ApplySound();

  // Asks for a layout pass once the messages already queued have been handled.
  void RequestLayout();
  bool MayLayOut() const;
  void EnterFullScreen();
  void LeaveFullScreen();
  void CloseFullScreenBar();
  void HideToTray();
  void OpenWhereItWasLeft();
  void SavePlace();
  void CenterOnWorkArea();
  void UpdateLayout();
  void PlaceTitleBar(const RECT& rcClient);
  void FitBrowser(HWND hBrowser, const RECT& rcClient);

  const HWND m_hOwnerWnd;
  const std::wstring m_strUrl;
  NOTIFYICONDATAW m_nid = {};
  bool m_bTrayIcon = false;
  bool m_bFullScreen = false;
  WINDOWPLACEMENT m_wpNormal = {};
  CDuiFormFullScreen* m_pFullScreenWnd = nullptr;
  CefRefPtr<SimpleHandler> m_pHandler;
  CControlUI* m_pTopBg = nullptr;
  CControlUI* m_pZoomLabel = nullptr;
  CControlUI* m_pStatusLabel = nullptr;
  COptionUI* m_pMuteBtn = nullptr;
  BossKeyStates m_BossKey;
  BossHotKey m_BossHotKey;
  WheelZoom m_WheelZoom;
  PageDevTools m_PageDevTools;
};
