#include "form/CDuiFormMenu.h"

#include <windowsx.h>

#include <algorithm>

namespace {

const wchar_t kLayoutFile[] = L"FormMenu.xml";

}  // namespace

const CXMLWnd::MessageRow CDuiFormMenu::kMessageRows[] = {
    {WM_ACTIVATE, Member<&CDuiFormMenu::OnActivate>},
    {WM_KEYDOWN, Member<&CDuiFormMenu::OnKeyDown>},
    {WM_MOUSEMOVE, Member<&CDuiFormMenu::OnMouseMove>},
    {WM_LBUTTONUP, Member<&CDuiFormMenu::OnLButtonUp>},
};

CDuiFormMenu::CDuiFormMenu(std::vector<Item> items)
    : CXMLWnd(kLayoutFile, {}, kMessageRows), m_items(std::move(items)) {}

CDuiFormMenu::~CDuiFormMenu() = default;

HWND CDuiFormMenu::Popup(HWND hWndOwner, POINT pt) {
  m_hOwnerWnd = hWndOwner;
  if (!Create(hWndOwner, L"Varnholt", WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW, pt.x, pt.y, 1, 1)) {
    delete this;
    return nullptr;
  }
  const SIZE size = MenuSize();
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const LONG x = std::max(work.left, std::min<LONG>(pt.x, work.right - size.cx));
  const LONG y = std::max(work.top, std::min<LONG>(pt.y, work.bottom - size.cy));
  SetWindowPos(m_hWnd, HWND_TOP, x, y, size.cx, size.cy, 0);
  ShowWindow(true, true);
  return m_hWnd;
}

// The rows are made here, from the layout's named lists, into its "menuitems" container.
void CDuiFormMenu::InitWindow() {
  m_pList = dynamic_cast<CContainerUI*>(m_PaintManager.FindControl(L"menuitems"));
  if (!m_pList) return;
  for (const Item& item : m_items) {
    CControlUI* pRow = MakeRow(item);
    m_pList->Add(pRow);
    m_rows.push_back(pRow);
  }
}

CControlUI* CDuiFormMenu::MakeRow(const Item& item) {
  if (!item.id) {
    auto* pSeparator = new CControlUI;
    ApplyLook(pSeparator, L"MenuSeparator");
    return pSeparator;
  }
  auto* pRow = new CHorizontalLayoutUI;
  ApplyLook(pRow, L"MenuItem");
  auto* pCheck = new CControlUI;
  ApplyLook(pCheck, L"MenuItemCheck");
  if (item.checked) ApplyLook(pCheck, L"MenuItemChecked");
  auto* pText = new CLabelUI;
  ApplyLook(pText, L"MenuItemText");
  pText->SetText(item.text.c_str());
  pRow->Add(pCheck);
  pRow->Add(pText);
  if (!item.shortcut.empty()) {
    auto* pShortcut = new CLabelUI;
    ApplyLook(pShortcut, L"MenuItemShortcut");
    pShortcut->SetText(item.shortcut.c_str());
    pRow->Add(pShortcut);
  }
  return pRow;
}

void CDuiFormMenu::ApplyLook(CControlUI* pControl, LPCTSTR pstrList) {
  if (LPCTSTR pstrLook = m_PaintManager.GetDefaultAttributeList(pstrList)) {
    pControl->ApplyAttributeList(pstrLook);
    return;
  }
  static std::vector<std::wstring> reported;
  if (std::find(reported.begin(), reported.end(), pstrList) != reported.end()) return;
  reported.push_back(pstrList);
  const std::wstring message = std::wstring(CPaintManagerUI::GetResourcePath()) + kLayoutFile +
                               L": no <Default name=\"" + pstrList + L"\"> for the menu's rows\n";
  OutputDebugStringW(message.c_str());
}

// As wide as the layout says, as tall as its rows and the list's inset make it (the list is the
// layout's root or stands at its top).
SIZE CDuiFormMenu::MenuSize() const {
  SIZE size = m_PaintManager.GetInitSize();
  if (!m_pList) return size;
  const RECT inset = m_pList->GetInset();
  LONG height = inset.top + inset.bottom;
  for (const CControlUI* pRow : m_rows) {
    const RECT padding = pRow->GetPadding();
    height += pRow->GetFixedHeight() + padding.top + padding.bottom;
  }
  size.cy = height;
  return size;
}

void CDuiFormMenu::OnFinalMessage(HWND) { delete this; }

// Deactivation closes the menu only once it was active: a window is inactive until the window
// manager gives it the activation.
void CDuiFormMenu::OnActivate(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) != WA_INACTIVE) {
    m_bActivated = true;
    return;
  }
  if (m_bActivated) CloseOnce();
}

void CDuiFormMenu::OnKeyDown(WPARAM wParam, LPARAM) {
  switch (wParam) {
    case VK_ESCAPE: return CloseOnce();
    case VK_UP: return Step(-1);
    case VK_DOWN: return Step(1);
    case VK_RETURN: return Choose(m_nHighlight);
    default: return;
  }
}

void CDuiFormMenu::OnMouseMove(WPARAM, LPARAM lParam) {
  const int nRow = RowAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  if (nRow >= 0) Highlight(nRow);
}

void CDuiFormMenu::OnLButtonUp(WPARAM, LPARAM lParam) {
  Choose(RowAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
}

int CDuiFormMenu::RowAt(POINT pt) {
  m_PaintManager.UpdateLayout();
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const RECT rc = m_rows[i]->GetPos();
    if (m_items[i].id && PtInRect(&rc, pt)) return static_cast<int>(i);
  }
  return -1;
}

void CDuiFormMenu::Highlight(int nIndex) {
  if (nIndex == m_nHighlight) return;
  if (m_nHighlight >= 0) ApplyLook(m_rows[m_nHighlight], L"MenuItem");
  m_nHighlight = nIndex;
  if (m_nHighlight >= 0) ApplyLook(m_rows[m_nHighlight], L"MenuItemHighlight");
}

// The highlight goes round, over the separators, as in a Windows menu.
void CDuiFormMenu::Step(int nDelta) {
  const int nCount = static_cast<int>(m_items.size());
  int nIndex = m_nHighlight < 0 ? (nDelta > 0 ? -1 : nCount) : m_nHighlight;
  for (int nTried = 0; nTried < nCount; ++nTried) {
    nIndex = (nIndex + nDelta + nCount) % nCount;
    if (m_items[nIndex].id) return Highlight(nIndex);
  }
}

void CDuiFormMenu::Choose(int nIndex) {
  if (nIndex < 0 || m_bClosing) return;
  const UINT id = m_items[nIndex].id;
  const HWND hOwner = m_hOwnerWnd;
  CloseOnce();
  ::PostMessageW(hOwner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void CDuiFormMenu::CloseOnce() {
  if (m_bClosing) return;
  m_bClosing = true;
  Close();
}
