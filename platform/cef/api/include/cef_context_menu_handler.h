// Context menu hooks of a browser, as the engine API declares them; shared through CefRefPtr and
// called on the window thread. A client that gives no handler gets the engine's own menu, which is
// what every client here does.
#ifndef CEF_INCLUDE_CEF_CONTEXT_MENU_HANDLER_H_
#define CEF_INCLUDE_CEF_CONTEXT_MENU_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_keyboard_handler.h"
#include "include/cef_menu_model.h"

// What was under the pointer; the engine hands out none.
class CefContextMenuParams : public virtual CefBase {};

// The choice in a menu the handler showed itself.
class CefRunContextMenuCallback : public virtual CefBase {
 public:
  virtual void Continue(int command_id, cef_event_flags_t event_flags) = 0;
  virtual void Cancel() = 0;
};

// The engine's own menu, shown when no handler changes it: platform/cef/src/ContextMenu.cpp (Back,
// Forward and Reload; Cut, Copy, Paste and Select all in a text field, Copy and Select all on
// selected text; nothing that saves, prints or shows the page's source). The engine calls no
// handler a client gives here; it reports one line when a client gives one.
class CefContextMenuHandler : public virtual CefBase {
 public:
  typedef cef_event_flags_t EventFlags;

  // Before the menu shows; the default leaves `model` as the engine made it.
  virtual void OnBeforeContextMenu(CefRefPtr<CefBrowser> /*browser*/, CefRefPtr<CefFrame> /*frame*/,
                                   CefRefPtr<CefContextMenuParams> /*params*/, CefRefPtr<CefMenuModel> /*model*/) {}
  // false: the engine shows the menu itself.
  virtual bool RunContextMenu(CefRefPtr<CefBrowser> /*browser*/, CefRefPtr<CefFrame> /*frame*/,
                              CefRefPtr<CefContextMenuParams> /*params*/, CefRefPtr<CefMenuModel> /*model*/,
                              CefRefPtr<CefRunContextMenuCallback> /*callback*/) {
    return false;
  }
  // false: the engine carries out the chosen item.
  virtual bool OnContextMenuCommand(CefRefPtr<CefBrowser> /*browser*/, CefRefPtr<CefFrame> /*frame*/,
                                    CefRefPtr<CefContextMenuParams> /*params*/, int /*command_id*/,
                                    EventFlags /*event_flags*/) {
    return false;
  }
  virtual void OnContextMenuDismissed(CefRefPtr<CefBrowser> /*browser*/, CefRefPtr<CefFrame> /*frame*/) {}
};

#endif  // CEF_INCLUDE_CEF_CONTEXT_MENU_HANDLER_H_
