// Base of every skinned window of the program; created, driven and destroyed on the main thread,
// which every message handled checks in the builds that check threads. The window object is owned
// by whoever opened it; its click and message tables are static tables of the derived window.
#pragma once

#include <span>
#include <string>

#include "UIlib.h"
#include "include/cef_client.h"

using namespace DuiLib;

class CXMLWnd : public WindowImplBase {
 public:
  // What a click row does, on the window whose control was clicked.
  using ClickAction = void (*)(CXMLWnd& window);
  // What a message row does, on the window that got the message.
  using MessageAction = void (*)(CXMLWnd& window, WPARAM wParam, LPARAM lParam);

  // A row of a window's click table: the control's name, compared exactly, and what it does.
  struct ClickRow {
    const wchar_t* name;
    ClickAction action;
  };

  // Where a message row stands to the library's own handling of the message.
  enum class Turn {
    // The library first, then the row; the library's answer stands.
    kAfterLibrary,
    // The row first, then the library, whose answer stands: for a message the library may end the
    // window with, after which the object is gone.
    kBeforeLibrary,
    // The row alone; the library never sees the message, and the answer is 0.
    kInsteadOfLibrary,
    // The library first, then the row if it has an action; the answer is 0.
    kAfterLibraryAnswerZero,
  };

  // A row of a window's message table, for the messages uMsg to uLastMsg (uMsg alone when 0).
  struct MessageRow {
    UINT uMsg;
    MessageAction action = nullptr;
    Turn turn = Turn::kAfterLibrary;
    UINT uLastMsg = 0;
  };

  CXMLWnd(LPCTSTR pszXMLName, std::span<const ClickRow> clickRows, std::span<const MessageRow> messageRows);
  ~CXMLWnd() override;

  LPCTSTR GetWindowClassName() const override;
  CDuiString GetSkinFile() override;
  CDuiString GetSkinFolder() override;

  // Runs the window's message row for uMsg around the library's handling, as the row's turn says.
  // Called on another thread than the window's, it stops the program in the builds that check
  // threads (see include/wrapper/cef_helpers.h).
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) final;
  // Runs the action of the first click row named like the control that sent `msg`, then always
  // passes the click on to the library, matched or not.
  void OnClick(TNotifyUI& msg) final;

  DUI_DECLARE_MESSAGE_MAP()

 protected:
  // A member function of a window class as a click row's action.
  template <auto Method>
  static void Member(CXMLWnd& window) {
    (static_cast<WindowOf<Method>&>(window).*Method)();
  }

  // A member function of a window class as a message row's action.
  template <auto Method>
  static void Member(CXMLWnd& window, WPARAM wParam, LPARAM lParam) {
    (static_cast<WindowOf<Method>&>(window).*Method)(wParam, lParam);
  }

  // Asks the layout for every button of the click table, so that a skin lacking one is reported by
  // name when the window opens rather than found out by a player whose click does nothing.
  void ReportMissingButtons();

  // Starts a browser on `url` as a visible child window at `rc`, with the local storage and
  // file access the portal's pages rely on. The engine reports the browser to `client` once it
  // exists.
  void CreateChildBrowser(CefRefPtr<CefClient> client, const RECT& rc, const std::wstring& url);

  CDuiString m_strLayoutFile;

 private:
  template <class Method>
  struct WindowOfMethod;
  template <class Window, class Result, class... Args>
  struct WindowOfMethod<Result (Window::*)(Args...)> {
    using type = Window;
  };
  template <auto Method>
  using WindowOf = typename WindowOfMethod<decltype(Method)>::type;

  void RequireWindowThread(UINT uMsg) const;
  const ClickRow* FindClickRow(const TNotifyUI& msg) const;
  const MessageRow* FindMessageRow(UINT uMsg) const;

  std::span<const ClickRow> m_clickRows;
  std::span<const MessageRow> m_messageRows;
};
