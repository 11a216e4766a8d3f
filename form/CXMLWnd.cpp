#include "form/CXMLWnd.h"

#include "include/cef_browser.h"

namespace {

const DWORD kBrowserStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP;

}  // namespace

CXMLWnd::CXMLWnd(LPCTSTR pszXMLName) : m_strLayoutFile(pszXMLName) {}

CXMLWnd::~CXMLWnd() = default;

LPCTSTR CXMLWnd::GetWindowClassName() const { return L"XMLWnd"; }

CDuiString CXMLWnd::GetSkinFile() { return m_strLayoutFile; }

// Layout files lie directly in the resource folder that start-up sets.
CDuiString CXMLWnd::GetSkinFolder() { return L""; }

void CXMLWnd::RunButtonAction(const TNotifyUI& msg, std::span<const ButtonAction> actions) {
  if (!msg.pSender) return;
  const CDuiString name = msg.pSender->GetName();
  for (const ButtonAction& button : actions) {
    if (name != button.name) continue;
    button.action();
    return;
  }
}

void CXMLWnd::CreateChildBrowser(CefRefPtr<CefClient> client, const RECT& rc, const std::wstring& url) {
  CefBrowserSettings browser_settings;
  browser_settings.file_access_from_file_urls = STATE_ENABLED;
  browser_settings.local_storage = STATE_ENABLED;

  CefWindowInfo window_info;
  window_info.SetAsChild(m_hWnd, rc);
  window_info.style = kBrowserStyle;

  CefBrowserHost::CreateBrowser(window_info, client, url, browser_settings, nullptr);
}

void CXMLWnd::ReportMissingButtons(std::span<const ButtonAction> actions) {
  for (const ButtonAction& button : actions) m_PaintManager.FindControl(button.name);
}
