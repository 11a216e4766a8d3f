/*
 * Reads or steps a site's percentage in the settings, then hands it to Set, which changes the
 * engine's zoom and posts the same percentage to the window.
 */
#include "client/PageZoom.h"

#include "client/ProgramMessages.h"
#include "client/ZoomSteps.h"
#include "config/Settings.h"
#include "include/cef_parser.h"

std::wstring PageZoom::SiteOf(const CefString& url) {
  CefURLParts parts;
  // An address that does not parse has no site, and Step then changes nothing.
  if (!CefParseURL(url, parts)) return {};
  const std::wstring host = CefString(&parts.host).ToWString();
  return host.empty() ? CefString(&parts.scheme).ToWString() : host;
}

void PageZoom::Apply(CefRefPtr<CefBrowser> browser, const CefString& url, HWND hWnd) {
  Set(browser, PlayerSettings().ZoomPercent(SiteOf(url)), hWnd);
}

void PageZoom::Step(CefRefPtr<CefBrowser> browser, int direction, HWND hWnd) {
  const std::wstring site = SiteOf(browser->GetMainFrame()->GetURL());
  if (site.empty()) return;
  // A site kept at 100 and stepped by +1 is saved and shown at 110.
  const int percent = ZoomSteps::Next(PlayerSettings().ZoomPercent(site), direction);
  PlayerSettings().SetZoomPercent(site, percent);
  Set(browser, percent, hWnd);
}

void PageZoom::Set(CefRefPtr<CefBrowser> browser, int percent, HWND hWnd) {
  browser->GetHost()->SetZoomLevel(ZoomSteps::LevelOf(percent));
  PostMessageW(hWnd, WM_ZOOM_CHANGED, static_cast<WPARAM>(percent), 0);
}
