// Hears the outcomes of the DevTools methods run on a browser and hands each to one window: the
// engine calls it on its UI thread, from which it only posts WM_DEVTOOLS_ANSWER with a new
// DevToolsAnswer, which the window then owns. Reference counted; the registration the browser
// handed back holds it. The window stops it (Stop, main thread) before it goes.
#pragma once

#include <windows.h>

#include <atomic>

#include "include/cef_devtools_message_observer.h"

class SimpleDevToolsObserver : public CefDevToolsMessageObserver {
 public:
  explicit SimpleDevToolsObserver(HWND target) : target_(target) {}

  void OnDevToolsMethodResult(CefRefPtr<CefBrowser> browser, int message_id, bool success, const void* result,
                              size_t result_size) override;

  // Nothing more reaches the window.
  void Stop() { target_ = nullptr; }

 private:
  std::atomic<HWND> target_;

  IMPLEMENT_REFCOUNTING(SimpleDevToolsObserver);
};
