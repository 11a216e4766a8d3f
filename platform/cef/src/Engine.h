// The engine of the browser process; window thread only (the quit mark may
// be set from any thread). It owns the profile and a reference to every open
// browser, and tears both down in CefShutdown, or as the application ends
// without it.
#pragma once

#include <unistd.h>

#include <QPointer>
#include <QWebEngineProfile>
#include <atomic>
#include <functional>
#include <vector>

#include "include/cef_app.h"
#include "include/cef_client.h"

namespace cefqt {

class Browser;

class Engine {
 public:
  static Engine& Instance();

  bool Initialize(const CefSettings& settings, CefRefPtr<CefApp> app);
  void Shutdown();
  void RunMessageLoop();
  void QuitMessageLoop();
  // Serves the thread's windows until `done` holds, as a modal loop does. A quit request ends the
  // wait and stays in the queue for the loop it belongs to.
  static void ServeWindowsUntil(const std::function<bool()>& done);
  bool IsRunning() const { return state_ == State::Running; }
  // True on the thread that initialised the engine and runs its windows, inside a callback or not.
  bool IsWindowThread() const { return windowThread_ && windowThread_ == static_cast<DWORD>(gettid()); }

  // A browser whose window is a child of info.parent_window, or null (reported).
  // `opener` is the window of the browser that opened a pop-up, else null.
  CefRefPtr<Browser> CreateBrowser(const CefWindowInfo& info, CefRefPtr<CefClient> client,
                                   const CefBrowserSettings& settings, HWND opener);
  // Called by a browser once it has closed.
  void Forget(Browser* browser);
  // The clients of the browsers still open, each once.
  std::vector<CefRefPtr<CefClient>> OpenClients() const;
  // A page waits for the player's answer to its dialog; while any does, the profile outlives
  // CefShutdown, up to its next call, since the waiting page cannot go before its wait ends.
  void DialogWaitStarted() { ++dialogsWaiting_; }
  void DialogWaitEnded() { --dialogsWaiting_; }

 private:
  enum class State { Idle, Running, Down };

  Engine() = default;
  void PrepareEnvironment(const CefSettings& settings, CefRefPtr<CefApp> app);
  void CreateProfile(const CefSettings& settings);
  void PostContextInitialized(CefRefPtr<CefApp> app);
  static void ReleaseProfileBeforeTheEngineStops();
  // Deletes the profile and, when it keeps the player's data on disk, gives its stores time to write.
  void ReleaseProfile();
  void CloseAllBrowsers();

  State state_ = State::Idle;
  std::atomic<bool> quit_{false};
  DWORD windowThread_ = 0;
  QPointer<QWebEngineProfile> profile_;
  std::vector<CefRefPtr<Browser>> browsers_;
  int dialogsWaiting_ = 0;
};

}  // namespace cefqt
