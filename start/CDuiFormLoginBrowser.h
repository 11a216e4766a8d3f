// The login page window: an owned skinned window holding the login browser, on the main
// thread. The start window opens, moves and owns it; the browser belongs to g_handler's list.
#pragma once

#include "form/CXMLWnd.h"

class CDuiFormLoginBrowser : public CXMLWnd {
 public:
  explicit CDuiFormLoginBrowser(LPCTSTR pszXMLName);
  ~CDuiFormLoginBrowser() override;

  void InitWindow() override;

 private:
  static const MessageRow kMessageRows[];
  void CloseOwner(WPARAM wParam, LPARAM lParam);
};
