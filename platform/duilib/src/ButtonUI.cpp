/*
 * Adds pressing, hovering and clicking to a label. DoEvent sends pointer events to small handlers
 * that keep the hot, captured and inside flags, and a change of these asks for a repaint. The
 * paint hooks and CurrentTextColor read the flags to choose colours and images. A press sets the
 * capture, and a release inside the button while captured runs Activate, which sends the click
 * notice through the manager.
 */
#include "ButtonUI.h"

#include "AttributeTable.h"
#include "AttributeValues.h"
#include "PaintManagerUI.h"

namespace DuiLib {

LPCTSTR CButtonUI::GetClass() const { return L"ButtonUI"; }

bool CButtonUI::Activate() {
  // The base check refuses a hidden or disabled control, so a call from code obeys the same rule
  // as a mouse click.
  if (!CControlUI::Activate()) return false;
  if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_CLICK);
  return true;
}

// Disabling drops any press in progress: a later release finds m_bCaptured false and does not
// click.
void CButtonUI::SetEnabled(bool bEnabled) {
  if (!bEnabled) {
    m_bHot = false;
    m_bCaptured = false;
  }
  CControlUI::SetEnabled(bEnabled);
}

void CButtonUI::DoEvent(TEventUI& event) {
  using Handler = void (CButtonUI::*)(const TEventUI&);
  struct Route {
    UIEventType type;
    Handler handler;
  };
  static const Route kRoutes[] = {
      {UIEVENT_BUTTONDOWN, &CButtonUI::OnButtonDown},
      {UIEVENT_BUTTONUP, &CButtonUI::OnButtonUp},
      {UIEVENT_MOUSEMOVE, &CButtonUI::OnMouseMove},
  };
  // Enter and leave end here and are not passed to the base class. A disabled button does not turn
  // hot on enter, while leave clears the flag in either state.
  if (event.Type == UIEVENT_MOUSEENTER || event.Type == UIEVENT_MOUSELEAVE) {
    SetHot(event.Type == UIEVENT_MOUSEENTER && IsEnabled());
    return;
  }
  for (const Route& route : kRoutes) {
    if (route.type == event.Type) {
      (this->*route.handler)(event);
      return;
    }
  }
  // Event types without a route go on to the base class.
  CLabelUI::DoEvent(event);
}

void CButtonUI::SetHotBkColor(DWORD dwColor) {
  m_dwHotBkColor = dwColor;
  Invalidate();
}

void CButtonUI::SetPushedBkColor(DWORD dwColor) {
  m_dwPushedBkColor = dwColor;
  Invalidate();
}

bool CButtonUI::ApplyAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  using C = CButtonUI;
  static const AttributeEntry<C> kEntries[] = {
      {L"normalimage", [](C& c, LPCTSTR, LPCTSTR v) { c.SetNormalImage(v); }},
      {L"hotimage", [](C& c, LPCTSTR, LPCTSTR v) { c.SetHotImage(v); }},
      {L"pushedimage", [](C& c, LPCTSTR, LPCTSTR v) { c.SetPushedImage(v); }},
      {L"disabledimage", [](C& c, LPCTSTR, LPCTSTR v) { c.SetDisabledImage(v); }},
      {L"hotbkcolor",
       [](C& c, LPCTSTR n, LPCTSTR v) {
         // ParseColor writes straight into the member, but not on failure, so a bad value keeps
         // the old colour and skips the repaint.
         if (ParseColor(n, v, c.m_dwHotBkColor)) c.Invalidate();
       }},
      {L"pushedbkcolor",
       [](C& c, LPCTSTR n, LPCTSTR v) {
         if (ParseColor(n, v, c.m_dwPushedBkColor)) c.Invalidate();
       }},
      {L"hottextcolor",
       [](C& c, LPCTSTR n, LPCTSTR v) {
         if (ParseColor(n, v, c.m_dwHotTextColor)) c.Invalidate();
       }},
      {L"pushedtextcolor",
       [](C& c, LPCTSTR n, LPCTSTR v) {
         if (ParseColor(n, v, c.m_dwPushedTextColor)) c.Invalidate();
       }},
  };
  return ApplyFromTable(kEntries, *this, pstrName, pstrValue) || CLabelUI::ApplyAttribute(pstrName, pstrValue);
}

// A state without its own look borrows the nearest one: pushed falls back to hot, hot to normal.
void CButtonUI::PaintBkColor(HDC hDC) {
  // Later lines override earlier ones, and a colour of 0 counts as not set. With a hot colour but
  // no pushed colour, a pushed button keeps the hot one.
  DWORD color = m_dwBkColor;
  if (IsEnabled() && (m_bHot || IsPushed()) && m_dwHotBkColor) color = m_dwHotBkColor;
  if (IsEnabled() && IsPushed() && m_dwPushedBkColor) color = m_dwPushedBkColor;
  FillColor(hDC, color);
}

void CButtonUI::PaintStatusImage(HDC hDC) {
  const CDuiString* image = &m_sNormalImage;
  // A disabled button without its own image keeps the normal one.
  if (!IsEnabled() && !m_sDisabledImage.IsEmpty()) image = &m_sDisabledImage;
  if (IsEnabled() && (m_bHot || IsPushed()) && !m_sHotImage.IsEmpty()) image = &m_sHotImage;
  if (IsEnabled() && IsPushed() && !m_sPushedImage.IsEmpty()) image = &m_sPushedImage;
  DrawImage(hDC, *image);
}

DWORD CButtonUI::CurrentTextColor() const {
  if (IsEnabled() && IsPushed() && m_dwPushedTextColor) return m_dwPushedTextColor;
  if (IsEnabled() && (m_bHot || IsPushed()) && m_dwHotTextColor) return m_dwHotTextColor;
  return m_dwTextColor;
}

void CButtonUI::SetLook(CDuiString& look, LPCTSTR pstrImage) {
  look = pstrImage;
  Invalidate();
}

void CButtonUI::OnButtonDown(const TEventUI& event) {
  if (!IsEnabled()) return;
  m_bCaptured = true;
  m_bPointerInside = Contains(event.ptMouse);
  Invalidate();
}

// The click is a press and a release over this same button.
void CButtonUI::OnButtonUp(const TEventUI& event) {
  if (!m_bCaptured) return;
  // The capture is cleared and the repaint requested before Activate, so this handler touches no
  // member after the click notice has gone out.
  m_bCaptured = false;
  Invalidate();
  if (Contains(event.ptMouse)) Activate();
}

void CButtonUI::OnMouseMove(const TEventUI& event) {
  if (!m_bCaptured) return;
  const bool inside = Contains(event.ptMouse);
  // Repaints when a captured pointer crosses the button's edge, not on each move.
  if (inside == m_bPointerInside) return;
  m_bPointerInside = inside;
  Invalidate();
}

void CButtonUI::SetHot(bool bHot) {
  if (m_bHot == bHot) return;
  m_bHot = bHot;
  Invalidate();
}

// PtInRect leaves out the right and bottom edges, so neighbours that share an edge do not both
// claim a point.
bool CButtonUI::Contains(POINT pt) const { return PtInRect(&m_rcItem, pt) != FALSE; }

}  // namespace DuiLib
