// The start window, hub of the window flow; lives on the main thread for the whole run and
// is deleted by the entry function. It owns the login page window object; the game window
// object it creates deletes itself when its window is gone.
#pragma once

#include <vector>

#include "form/CXMLWnd.h"

class CDuiFormGame;
class CDuiFormLoginBrowser;

class CDuiFormLogin : public CXMLWnd {
 public:
  explicit CDuiFormLogin(LPCTSTR pszXMLName);
  ~CDuiFormLogin() override;

  void InitWindow() override;

 private:
  static const std::vector<ClickRow> kClickRows;
  static const MessageRow kMessageRows[];
  void OpenLoginBrowser();
  void PlaceLoginBrowser();
  void OnMoved(WPARAM wParam, LPARAM lParam);
  void OnEnterGame(WPARAM wParam, LPARAM lParam);
  void OnGameClosed(WPARAM wParam, LPARAM lParam);
  void OnEndProgram(WPARAM wParam, LPARAM lParam);
  void ResetLoginPage();

  CDuiFormLoginBrowser* m_pLoginBrowser = nullptr;
  // Set while the player plays; never deleted here.
  CDuiFormGame* m_pGameWnd = nullptr;
};
