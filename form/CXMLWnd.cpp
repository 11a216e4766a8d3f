#include "form/CXMLWnd.h"

#include <cstdio>
#include <cstdlib>

#include "config/ProgramNames.h"
#include "include/cef_browser.h"

DUI_BEGIN_MESSAGE_MAP(CXMLWnd, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClick)
DUI_END_MESSAGE_MAP()

namespace {

const DWORD kBrowserStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP;

}  // namespace

CXMLWnd::CXMLWnd(LPCTSTR pszXMLName, std::span<const ClickRow> clickRows, std::span<const MessageRow> messageRows)
    : m_strLayoutFile(pszXMLName), m_clickRows(clickRows), m_messageRows(messageRows) {}

CXMLWnd::~CXMLWnd() = default;

LPCTSTR CXMLWnd::GetWindowClassName() const { return kSkinnedWindowClass; }

CDuiString CXMLWnd::GetSkinFile() { return m_strLayoutFile; }

// Layout files lie directly in the resource folder that start-up sets.
CDuiString CXMLWnd::GetSkinFolder() { return L""; }

// The row is found before the library runs: the library may end the window, and with it this
// object, while it handles the message; the rows themselves are static.
LRESULT CXMLWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  RequireWindowThread(uMsg);
  const MessageRow* row = FindMessageRow(uMsg);
  if (!row) return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
  if (row->turn == Turn::kInsteadOfLibrary) {
    // A row without an action still swallows its message.
    if (row->action) row->action(*this, wParam, lParam);
    return 0;
  }
  if (row->turn == Turn::kBeforeLibrary) {
    row->action(*this, wParam, lParam);
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
  }
  const LRESULT lRes = WindowImplBase::HandleMessage(uMsg, wParam, lParam);
  // The action uses the object after the library returns, so a message that may delete the window
  // needs kBeforeLibrary.
  if (row->action) row->action(*this, wParam, lParam);
  return row->turn == Turn::kAfterLibraryAnswerZero ? 0 : lRes;
}

// The same condition as the engine's thread checks, so one build setting turns both on.
void CXMLWnd::RequireWindowThread([[maybe_unused]] UINT uMsg) const {
#if !defined(NDEBUG) || defined(DCHECK_ALWAYS_ON)
  if (GetWindowThreadProcessId(m_hWnd, nullptr) == GetCurrentThreadId()) return;
  std::fprintf(stderr, "message %u for window %p handled off the window thread\n", uMsg, static_cast<void*>(m_hWnd));
  std::abort();
#endif
}

void CXMLWnd::OnClick(TNotifyUI& msg) {
  // The action must leave the object alive: the base class handles the same click next.
  if (const ClickRow* row = FindClickRow(msg)) row->action(*this);
  WindowImplBase::OnClick(msg);
}

const CXMLWnd::ClickRow* CXMLWnd::FindClickRow(const TNotifyUI& msg) const {
  if (!msg.pSender) return nullptr;
  const CDuiString name = msg.pSender->GetName();
  for (const ClickRow& row : m_clickRows) {
    // The first match wins, so a later row of the same name is not reached.
    if (name == row.name) return &row;
  }
  return nullptr;
}

const CXMLWnd::MessageRow* CXMLWnd::FindMessageRow(UINT uMsg) const {
  for (const MessageRow& row : m_messageRows) {
    // Both ends belong to the range; with uLastMsg 0 the row covers uMsg alone.
    const UINT uLastMsg = row.uLastMsg ? row.uLastMsg : row.uMsg;
    if (uMsg >= row.uMsg && uMsg <= uLastMsg) return &row;
  }
  return nullptr;
}

void CXMLWnd::CreateChildBrowser(CefRefPtr<CefClient> client, const RECT& rc, const std::wstring& url) {
  CefBrowserSettings browser_settings;
  browser_settings.file_access_from_file_urls = STATE_ENABLED;
  browser_settings.local_storage = STATE_ENABLED;

  CefWindowInfo window_info;
  window_info.SetAsChild(m_hWnd, rc);
  // Set after SetAsChild, which fills in a style of its own.
  window_info.style = kBrowserStyle;

  // The browser may not exist yet when this returns; callers wait for the client to be told.
  CefBrowserHost::CreateBrowser(window_info, client, url, browser_settings, nullptr);
}

void CXMLWnd::ReportMissingButtons() {
  for (const ClickRow& row : m_clickRows) m_PaintManager.FindControl(row.name);
}
