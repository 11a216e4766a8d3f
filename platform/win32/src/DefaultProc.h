// What DefWindowProcW does for each message; GUI thread only, acts on registry-owned records.
#pragma once

#include "Window.h"

namespace win32 {

// Holds no state of its own: handlers work on the Window passed in. They share one signature so
// that Handle can keep them in a table keyed by message; a new handler takes effect only once it
// is entered there or called by another.
class DefaultProc {
 public:
  // Returns the handler's result, or 0 for a message that has none.
  static LRESULT Handle(Window& window, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  using Handler = LRESULT (*)(Window&, WPARAM, LPARAM);
  static LRESULT OnNcCreate(Window& window, WPARAM wParam, LPARAM lParam);
  static LRESULT OnNcCalcSize(Window& window, WPARAM wParam, LPARAM lParam);
  static LRESULT OnClose(Window& window, WPARAM wParam, LPARAM lParam);
  static LRESULT OnPosChanged(Window& window, WPARAM wParam, LPARAM lParam);
  static LRESULT OnSysCommand(Window& window, WPARAM wParam, LPARAM lParam);
  // Not in the table: OnSysCommand calls it for SC_MOVE and SC_SIZE, with wParam unmasked because
  // the low four bits name the part held.
  static LRESULT OnMoveOrSize(Window& window, WPARAM wParam, LPARAM lParam);
  static LRESULT OnHitTest(Window& window, WPARAM wParam, LPARAM lParam);
  static LRESULT OnNcButtonDown(Window& window, WPARAM wParam, LPARAM lParam);
  static LRESULT OnNcDoubleClick(Window& window, WPARAM wParam, LPARAM lParam);
  static LRESULT OnSetCursor(Window& window, WPARAM wParam, LPARAM lParam);
  static LRESULT OnSetIcon(Window& window, WPARAM wParam, LPARAM lParam);
  static LRESULT OnGetIcon(Window& window, WPARAM wParam, LPARAM lParam);
  static LRESULT OnSetText(Window& window, WPARAM wParam, LPARAM lParam);
  static LRESULT OnGetText(Window& window, WPARAM wParam, LPARAM lParam);
  static LRESULT OnGetTextLength(Window& window, WPARAM wParam, LPARAM lParam);
  static LRESULT OnPaint(Window& window, WPARAM wParam, LPARAM lParam);
  static LRESULT OnEraseBackground(Window& window, WPARAM wParam, LPARAM lParam);
  // Shared by the messages whose default answer is plain consent.
  static LRESULT OnTrue(Window& window, WPARAM wParam, LPARAM lParam);
  static LRESULT OnMouseActivate(Window& window, WPARAM wParam, LPARAM lParam);
};

}  // namespace win32
