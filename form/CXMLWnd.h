// Base of every skinned window of the program; created, driven and destroyed on the main
// thread. The window object is owned by whoever opened it.
#pragma once

#include <span>
#include <string>

#include "UIlib.h"
#include "include/cef_client.h"

using namespace DuiLib;

class CXMLWnd : public WindowImplBase {
 public:
  explicit CXMLWnd(LPCTSTR pszXMLName);
  ~CXMLWnd() override;

  LPCTSTR GetWindowClassName() const override;
  CDuiString GetSkinFile() override;
  CDuiString GetSkinFolder() override;

  // A row of a window's click table: the control's name, compared exactly, and what it does.
  struct ButtonAction {
    const wchar_t* name;
    void (*action)();
  };

  // A row of a window's click table whose action needs the window.
  template <class Window>
  struct MemberButtonAction {
    const wchar_t* name;
    void (Window::*action)();
  };

  // A row of a window's message table, acted on after the library has handled the message.
  template <class Window>
  struct MessageAction {
    UINT uMsg;
    void (Window::*action)(WPARAM wParam, LPARAM lParam);
  };

 protected:
  // Runs the action of the first row named like the control that sent `msg`.
  static void RunButtonAction(const TNotifyUI& msg, std::span<const ButtonAction> actions);

  // Runs, on `window`, the action of the first row named like the control that sent `msg`.
  template <class Window>
  static void RunButtonAction(Window& window, const TNotifyUI& msg,
                              std::span<const MemberButtonAction<Window>> actions) {
    if (!msg.pSender) return;
    const CDuiString name = msg.pSender->GetName();
    for (const MemberButtonAction<Window>& button : actions) {
      if (name != button.name) continue;
      (window.*button.action)();
      return;
    }
  }

  // Asks the layout for every button of the table, so that a skin lacking one is reported by name
  // when the window opens rather than found out by a player whose click does nothing.
  void ReportMissingButtons(std::span<const ButtonAction> actions);

  // Runs the first row for `uMsg` on `window`; messages without a row are left alone.
  template <class Window>
  static void RunMessageAction(Window& window, std::span<const MessageAction<Window>> actions, UINT uMsg, WPARAM wParam,
                               LPARAM lParam) {
    for (const MessageAction<Window>& row : actions) {
      if (row.uMsg != uMsg) continue;
      (window.*row.action)(wParam, lParam);
      return;
    }
  }

  // Starts a browser on `url` as a visible child window at `rc`, with the local storage and
  // file access the portal's pages rely on. The engine reports the browser to `client` once it
  // exists.
  void CreateChildBrowser(CefRefPtr<CefClient> client, const RECT& rc, const std::wstring& url);

  CDuiString m_strLayoutFile;
};
