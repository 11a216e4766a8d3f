// WindowImplBase: a frameless skinned window built from a layout file, with sound default handling of every
// message; GUI thread only. It owns its paint manager (and through it the control tree).
#pragma once

#include "DialogBuilder.h"
#include "IDialogBuilderCallback.h"
#include "IMessageFilterUI.h"
#include "INotifyUI.h"
#include "NotifyPump.h"
#include "PaintManagerUI.h"
#include "WindowWnd.h"

namespace DuiLib {

// Joins a native window, a paint manager and a message map in one object, so a subclass supplies
// little beyond its layout and its handlers. Window messages enter through HandleMessage, and the
// On... methods share one signature so that a single pointer type can refer to them. Notifications
// enter through Notify, and map entries name the member functions that take them. A concrete
// subclass must define GetSkinFile, GetSkinFolder and the inherited GetWindowClassName, which stay
// pure here.
class WindowImplBase : public CWindowWnd,
                       public CNotifyPump,
                       public INotifyUI,
                       public IMessageFilterUI,
                       public IDialogBuilderCallback {
 public:
  WindowImplBase() = default;
  ~WindowImplBase() override = default;

  // Called once, inside Create, when the layout is attached.
  virtual void InitWindow() {}
  // Has the signature a map entry needs; being virtual, an entry naming it still runs a subclass's
  // override.
  virtual void OnClick(TNotifyUI& msg);
  virtual CDuiString GetSkinFile() = 0;
  virtual LRESULT ResponseDefaultKeyEvent(WPARAM wParam);
  virtual LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnNcActivate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnNcCalcSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnWindowPosChanging(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnNcPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnNcHitTest(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnGetMinMaxInfo(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnMouseWheel(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnMouseHover(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnChar(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  virtual LONG GetStyle();
  virtual CDuiString GetSkinFolder() = 0;

  void Notify(TNotifyUI& msg) override;
  // Reached through the paint manager only while this object is registered with
  // AddPreMessageFilter. Its bool& cannot bind to the BOOL& of the handlers above.
  LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  CControlUI* CreateControl(LPCTSTR pstrClass) override;

  // The macro ends in public:, so the access label after it is needed.
  DUI_DECLARE_MESSAGE_MAP()

 protected:
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

  // Destroyed before the CWindowWnd base, so if that base still has a window to destroy, the
  // control tree is already gone and overrides in this class no longer run.
  CPaintManagerUI m_PaintManager;

 private:
  using Handler = LRESULT (WindowImplBase::*)(UINT, WPARAM, LPARAM, BOOL&);
  // Calling through the returned member pointer dispatches virtually, so subclass overrides are
  // honoured.
  static Handler HandlerFor(UINT uMsg);
  LRESULT HitTestSizeBox(POINT pt, const RECT& rcClient) const;
  void ShowSysButtons(bool bMaximized);
};

}  // namespace DuiLib
