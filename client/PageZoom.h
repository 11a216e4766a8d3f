// The zoom of a browser's pages, per site, kept in the player's settings so that a site comes back
// at the player's zoom in every later window and launch. Static functions for the main thread,
// which the settings belong to: the engine's callbacks hand zoom changes to the game window with
// window messages rather than calling these.
#pragma once

#include <windows.h>

#include <string>

#include "include/cef_browser.h"

class PageZoom {
 public:
  // Sets the zoom of the site of `url`, the browser's new address, and tells `hWnd` (WM_ZOOM_CHANGED).
  static void Apply(CefRefPtr<CefBrowser> browser, const CefString& url, HWND hWnd);
  // Zooms the site the browser shows one step (+1 in, -1 out, 0 back to 100 %), keeps it and tells
  // `hWnd`.
  static void Step(CefRefPtr<CefBrowser> browser, int direction, HWND hWnd);
  // The site of an address: its host, or its scheme for an address without one ("file").
  static std::wstring SiteOf(const CefString& url);

 private:
  static void Set(CefRefPtr<CefBrowser> browser, int percent, HWND hWnd);
};
