// COptionUI: a button that holds a state, selected or not, and wears its own looks while selected; a
// click flips the state and then notifies "click", so the click's handler already reads the new state.
// GUI thread only; the layout's tree owns the control.
#pragma once

#include "ButtonUI.h"

namespace DuiLib {

// Notified by an option whose state changed, after the change.
#define DUI_MSGTYPE_SELECTCHANGED L"selectchanged"

class COptionUI : public CButtonUI {
 public:
  LPCTSTR GetClass() const override;
  bool Activate() override;

  bool IsSelected() const { return m_bSelected; }
  // Sets the state; a change repaints the option and, when bTriggerEvent is set, notifies "selectchanged".
  void Selected(bool bSelected, bool bTriggerEvent = true);

  void SetSelectedImage(LPCTSTR pstrImage);
  void SetSelectedHotImage(LPCTSTR pstrImage);

 protected:
  bool ApplyAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintStatusImage(HDC hDC) override;

 private:
  CDuiString m_sSelectedImage;
  CDuiString m_sSelectedHotImage;
  bool m_bSelected = false;
};

}  // namespace DuiLib
