// CButtonUI: a label that reacts to the mouse (hot, pushed, disabled looks) and notifies "click" when pressed
// and released over itself; GUI thread only.
#pragma once

#include "LabelUI.h"

namespace DuiLib {

class CButtonUI : public CLabelUI {
 public:
  LPCTSTR GetClass() const override;
  // Fixed at true, so the answer does not depend on whether the button is enabled.
  bool IsInteractive() const override { return true; }
  bool Activate() override;
  void SetEnabled(bool bEnabled = true) override;
  void DoEvent(TEventUI& event) override;

  bool IsHot() const { return m_bHot; }
  // Needs both flags: a press that is still held while the pointer is outside does not count as
  // pushed.
  bool IsPushed() const { return m_bCaptured && m_bPointerInside; }

  // The four image setters differ only in the member they hand to SetLook, so the handling of a
  // changed image stays in one place.
  void SetNormalImage(LPCTSTR pstrImage) { SetLook(m_sNormalImage, pstrImage); }
  void SetHotImage(LPCTSTR pstrImage) { SetLook(m_sHotImage, pstrImage); }
  void SetPushedImage(LPCTSTR pstrImage) { SetLook(m_sPushedImage, pstrImage); }
  void SetDisabledImage(LPCTSTR pstrImage) { SetLook(m_sDisabledImage, pstrImage); }
  void SetHotBkColor(DWORD dwColor);
  void SetPushedBkColor(DWORD dwColor);

 protected:
  bool ApplyAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintBkColor(HDC hDC) override;
  void PaintStatusImage(HDC hDC) override;
  DWORD CurrentTextColor() const override;

 private:
  void SetLook(CDuiString& look, LPCTSTR pstrImage);
  void OnButtonDown(const TEventUI& event);
  void OnButtonUp(const TEventUI& event);
  void OnMouseMove(const TEventUI& event);
  void SetHot(bool bHot);
  bool Contains(POINT pt) const;

  CDuiString m_sNormalImage;
  CDuiString m_sHotImage;
  CDuiString m_sPushedImage;
  CDuiString m_sDisabledImage;
  DWORD m_dwHotBkColor = 0;
  DWORD m_dwPushedBkColor = 0;
  // Unlike the background colours, the two text colours have no setter, so only the class's own
  // code can change them.
  DWORD m_dwHotTextColor = 0;
  DWORD m_dwPushedTextColor = 0;
  // IsHot reads this flag alone and IsPushed the other two, so the getters do not rule out both
  // being true at once.
  bool m_bHot = false;
  bool m_bCaptured = false;
  bool m_bPointerInside = false;
};

}  // namespace DuiLib
