/*
 * A button that keeps a selected state: activating it flips the state, and painting uses the
 * selected images while it is on. Layout attributes set the same state and images, and names
 * unknown here go on to the button.
 */
#include "OptionUI.h"

#include "AttributeTable.h"
#include "AttributeValues.h"
#include "PaintManagerUI.h"

namespace DuiLib {

LPCTSTR COptionUI::GetClass() const { return L"OptionUI"; }

bool COptionUI::Activate() {
  if (!CControlUI::Activate()) return false;
  // The state flips before the click is sent, so a click handler reads the new state.
  Selected(!m_bSelected);
  if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_CLICK);
  return true;
}

void COptionUI::Selected(bool bSelected, bool bTriggerEvent) {
  // Setting the current state again neither repaints nor notifies, so a handler may repeat it
  // without looping.
  if (m_bSelected == bSelected) return;
  m_bSelected = bSelected;
  Invalidate();
  if (bTriggerEvent && m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_SELECTCHANGED);
}

void COptionUI::SetSelectedImage(LPCTSTR pstrImage) {
  m_sSelectedImage = pstrImage;
  Invalidate();
}

void COptionUI::SetSelectedHotImage(LPCTSTR pstrImage) {
  m_sSelectedHotImage = pstrImage;
  Invalidate();
}

bool COptionUI::ApplyAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  using C = COptionUI;
  static const AttributeEntry<C> kEntries[] = {
      {L"selectedimage", [](C& c, LPCTSTR, LPCTSTR v) { c.SetSelectedImage(v); }},
      {L"selectedhotimage", [](C& c, LPCTSTR, LPCTSTR v) { c.SetSelectedHotImage(v); }},
      {L"selected",
       [](C& c, LPCTSTR n, LPCTSTR v) {
         bool selected = false;
         // An unparsable value leaves the state alone, and a parsed one is applied without a
         // notification.
         if (ParseBool(n, v, selected)) c.Selected(selected, false);
       }},
  };
  return ApplyFromTable(kEntries, *this, pstrName, pstrValue) || CButtonUI::ApplyAttribute(pstrName, pstrValue);
}

// A selected option without a selected look shows the button's looks; hot falls back to selected.
void COptionUI::PaintStatusImage(HDC hDC) {
  if (!m_bSelected || m_sSelectedImage.IsEmpty()) return CButtonUI::PaintStatusImage(hDC);
  // Pressed counts as hot; a disabled option keeps the plain selected image.
  const bool hot = IsEnabled() && (IsHot() || IsPushed()) && !m_sSelectedHotImage.IsEmpty();
  DrawImage(hDC, hot ? m_sSelectedHotImage : m_sSelectedImage);
}

}  // namespace DuiLib
