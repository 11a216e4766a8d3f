// The DevTools methods the game window runs on its page: each outcome goes to the function given with
// its call once the window hears it (WM_DEVTOOLS_ANSWER, from SimpleDevToolsObserver). Main thread;
// the game window owns it, and it holds the observer's registration until Stop.
#pragma once

#include <windows.h>

#include <functional>
#include <map>

#include "client/DevToolsAnswer.h"
#include "client/SimpleDevToolsObserver.h"
#include "include/cef_browser.h"
#include "include/cef_registration.h"
#include "include/cef_values.h"

class PageDevTools {
 public:
  using Done = std::function<void(const DevToolsAnswer&)>;

  PageDevTools() = default;
  ~PageDevTools() { Stop(); }
  PageDevTools(const PageDevTools&) = delete;
  PageDevTools& operator=(const PageDevTools&) = delete;

  // Outcomes are posted to `window`, set before the first Run.
  void AnswerTo(HWND window) { window_ = window; }
  // Runs `method` on the browser's page; `done` hears its outcome. False, and `done` never called,
  // when the browser cannot run it (it is closed).
  bool Run(CefRefPtr<CefBrowser> browser, const char* method, CefRefPtr<CefDictionaryValue> params, Done done);
  // Takes the answer a WM_DEVTOOLS_ANSWER carries (its lParam) and hands it to its call's function.
  void OnAnswer(LPARAM lParam);
  // No outcome reaches the window after this, and the calls still waiting are forgotten.
  void Stop();

 private:
  void Observe(CefRefPtr<CefBrowser> browser);

  HWND window_ = nullptr;
  CefRefPtr<SimpleDevToolsObserver> observer_;
  CefRefPtr<CefRegistration> registration_;
  int observedBrowser_ = 0;
  std::map<int, Done> waiting_;
};
