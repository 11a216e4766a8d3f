/*
 * Holds the behaviour controls share: position, visibility, basic looks, attribute parsing, hit
 * testing and painting. Setters store a value and then ask the window's manager either to repaint
 * the control's rectangle or, where placement may change, to lay the tree out again. Layout text
 * reaches the same setters through SetAttribute and the table in ApplyAttribute. Until a manager
 * is set, values are stored and both requests do nothing.
 */
#include "ControlUI.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <string>

#include "AttributeTable.h"
#include "AttributeValues.h"
#include "DuiLog.h"
#include "PaintManagerUI.h"
#include "QtText.h"
#include "RenderEngine.h"

namespace DuiLib {

namespace {

// Edges that merely touch do not overlap: a rectangle ending at x = 10 and one starting at x = 10
// share no pixel.
bool Intersects(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

CControlUI::CControlUI() = default;

// The manager keeps raw pointers to the hovered and pressed controls, so it must drop this one
// here. It therefore has to be still alive when a control attached to it is deleted.
CControlUI::~CControlUI() {
  if (m_pManager) m_pManager->ReapControl(this);
}

LPCTSTR CControlUI::GetClass() const { return L"ControlUI"; }

void CControlUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent) {
  m_pManager = pManager;
  m_pParent = pParent;
}

void CControlUI::SetPos(RECT rc, bool bNeedInvalidate) {
  // An inverted rectangle collapses to zero size instead of going negative: left 50 with right 30
  // becomes right 50.
  rc.right = std::max(rc.right, rc.left);
  rc.bottom = std::max(rc.bottom, rc.top);
  // Invalidate reads m_rcItem, so the old place must be marked before the assignment and the new
  // one after it; otherwise a moved control leaves its old image behind.
  if (bNeedInvalidate) Invalidate();
  m_rcItem = rc;
  if (bNeedInvalidate) Invalidate();
}

void CControlUI::SetFixedWidth(int cx) {
  m_cxyFixed.cx = std::max(cx, 0);
  NeedParentUpdate();
}

void CControlUI::SetFixedHeight(int cy) {
  m_cxyFixed.cy = std::max(cy, 0);
  NeedParentUpdate();
}

void CControlUI::SetPadding(RECT rcPadding) {
  m_rcPadding = rcPadding;
  NeedParentUpdate();
}

void CControlUI::SetFloat(bool bFloat) {
  m_bFloat = bFloat;
  NeedParentUpdate();
}

void CControlUI::SetFloatPos(RECT rc) {
  m_rcFloatPos = rc;
  NeedParentUpdate();
}

void CControlUI::SetVisible(bool bVisible) {
  if (m_bVisible == bVisible) return;
  m_bVisible = bVisible;
  // Invalidate skips a control that is not visible, so hiding one is announced through a layout
  // request instead.
  NeedParentUpdate();
}

void CControlUI::SetEnabled(bool bEnabled) {
  m_bEnabled = bEnabled;
  Invalidate();
}

// Does no work of its own; it only tells an override whether the control may be activated now.
bool CControlUI::Activate() { return IsVisible() && IsEnabled(); }

void CControlUI::SetText(LPCTSTR pstrText) {
  m_sText = pstrText;
  Invalidate();
}

void CControlUI::SetBkColor(DWORD dwColor) {
  m_dwBkColor = dwColor;
  Invalidate();
}

void CControlUI::SetBkImage(LPCTSTR pstrImage) {
  m_sBkImage = pstrImage;
  Invalidate();
}

void CControlUI::SetBorderColor(DWORD dwColor) {
  m_dwBorderColor = dwColor;
  Invalidate();
}

void CControlUI::SetBorderSize(int nSize) {
  m_nBorderSize = std::max(nSize, 0);
  Invalidate();
}

void CControlUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  // A known name with a malformed value also counts as applied: the parser has already reported
  // it, so only unknown names reach the line below.
  if (ApplyAttribute(pstrName, pstrValue)) return;
  DuiLog(QStringLiteral("%1 has no attribute '%2'").arg(ToQString(GetClass()), ToQString(pstrName)));
}

// The list is read as the attributes of an element, by the XML reader layouts go through, so quoting and
// character references work as they do in a layout file.
void CControlUI::ApplyAttributeList(LPCTSTR pstrList) {
  // The list width="10" height="20" becomes the single element <a width="10" height="20"/>.
  QXmlStreamReader xml(QStringLiteral("<a %1/>").arg(ToQString(pstrList)));
  // Checked before anything is applied, so a malformed list changes no attribute at all.
  if (!xml.readNextStartElement() || xml.hasError()) {
    DuiLog(QStringLiteral("malformed attribute list '%1': %2").arg(ToQString(pstrList), xml.errorString()));
    return;
  }
  for (const QXmlStreamAttribute& attribute : xml.attributes()) {
    const std::wstring name = attribute.name().toString().toStdWString();
    const std::wstring value = attribute.value().toString().toStdWString();
    SetAttribute(name.c_str(), value.c_str());
  }
}

// Names match exactly, including case. Each numeric, rectangle, flag or colour entry parses into a
// local and calls its setter only on success, so a bad value leaves the current setting untouched.
bool CControlUI::ApplyAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  using C = CControlUI;
  static const AttributeEntry<C> kEntries[] = {
      {L"name", [](C& c, LPCTSTR, LPCTSTR v) { c.SetName(v); }},
      {L"text", [](C& c, LPCTSTR, LPCTSTR v) { c.SetText(v); }},
      {L"tooltip", [](C& c, LPCTSTR, LPCTSTR v) { c.SetToolTip(v); }},
      {L"bkimage", [](C& c, LPCTSTR, LPCTSTR v) { c.SetBkImage(v); }},
      {L"width",
       [](C& c, LPCTSTR n, LPCTSTR v) {
         int x = 0;
         if (ParseInt(n, v, x)) c.SetFixedWidth(x);
       }},
      {L"height",
       [](C& c, LPCTSTR n, LPCTSTR v) {
         int x = 0;
         if (ParseInt(n, v, x)) c.SetFixedHeight(x);
       }},
      {L"padding",
       [](C& c, LPCTSTR n, LPCTSTR v) {
         RECT r{};
         if (ParseRect(n, v, r)) c.SetPadding(r);
       }},
      {L"pos",
       [](C& c, LPCTSTR n, LPCTSTR v) {
         RECT r{};
         // Stores the rectangle only; floating itself is switched by the separate "float"
         // attribute.
         if (ParseRect(n, v, r)) c.SetFloatPos(r);
       }},
      {L"float",
       [](C& c, LPCTSTR n, LPCTSTR v) {
         bool b = false;
         if (ParseBool(n, v, b)) c.SetFloat(b);
       }},
      {L"visible",
       [](C& c, LPCTSTR n, LPCTSTR v) {
         bool b = true;
         if (ParseBool(n, v, b)) c.SetVisible(b);
       }},
      {L"enabled",
       [](C& c, LPCTSTR n, LPCTSTR v) {
         bool b = true;
         if (ParseBool(n, v, b)) c.SetEnabled(b);
       }},
      {L"bkcolor",
       [](C& c, LPCTSTR n, LPCTSTR v) {
         DWORD d = 0;
         if (ParseColor(n, v, d)) c.SetBkColor(d);
       }},
      {L"bordercolor",
       [](C& c, LPCTSTR n, LPCTSTR v) {
         DWORD d = 0;
         if (ParseColor(n, v, d)) c.SetBorderColor(d);
       }},
      {L"bordersize",
       [](C& c, LPCTSTR n, LPCTSTR v) {
         int x = 0;
         if (ParseInt(n, v, x)) c.SetBorderSize(x);
       }},
  };
  return ApplyFromTable(kEntries, *this, pstrName, pstrValue);
}

CControlUI* CControlUI::FindControlAt(POINT pt) {
  // PtInRect counts the left and top edges as inside but not the right and bottom ones, so
  // neighbours sharing an edge never both match. Disabled controls are still found.
  if (!IsVisible() || !PtInRect(&m_rcItem, pt)) return nullptr;
  return this;
}

CControlUI* CControlUI::FindControlByName(LPCTSTR pstrName) { return m_sName == pstrName ? this : nullptr; }

void CControlUI::DoEvent(TEventUI& event) {
  // An unhandled event climbs from parent to parent until an override takes it, and is dropped at
  // the root.
  if (m_pParent) m_pParent->DoEvent(event);
}

void CControlUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  if (!Intersects(rcPaint, m_rcItem)) return;
  // Painted back to front: each step may cover the previous ones, and the border comes last so
  // that images and text cannot hide it.
  PaintBkColor(hDC);
  PaintBkImage(hDC);
  PaintStatusImage(hDC);
  PaintText(hDC);
  PaintBorder(hDC);
}

void CControlUI::Invalidate() {
  if (m_pManager && IsVisible()) m_pManager->Invalidate(m_rcItem);
}

void CControlUI::PaintBkColor(HDC hDC) { FillColor(hDC, m_dwBkColor); }

void CControlUI::PaintBkImage(HDC hDC) { DrawImage(hDC, m_sBkImage); }

void CControlUI::PaintStatusImage(HDC) {}

void CControlUI::PaintText(HDC) {}

void CControlUI::PaintBorder(HDC hDC) { RenderEngine::DrawBorder(hDC, m_rcItem, m_dwBorderColor, m_nBorderSize); }

void CControlUI::NeedParentUpdate() {
  // Marks the whole tree, not just the parent. The layout runs later, so several setters in a row
  // share one pass.
  if (m_pManager) m_pManager->NeedUpdate();
}

void CControlUI::DrawImage(HDC hDC, const CDuiString& image) {
  // The manager is needed to turn the image name into a file path, so a control without one draws
  // no image.
  if (image.IsEmpty() || !m_pManager) return;
  RenderEngine::DrawImage(hDC, m_rcItem, ToQString(m_pManager->ResolveResourceFile(image)));
}

void CControlUI::FillColor(HDC hDC, DWORD dwColor) { RenderEngine::FillColor(hDC, m_rcItem, dwColor); }

}  // namespace DuiLib
