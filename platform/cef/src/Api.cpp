// The free functions and static factories of the engine API; main (window)
// thread, except cef_quit_message_loop/CefQuitMessageLoop which any thread may call.
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_command_line.h"
#include "Browser.h"
#include "CommandLine.h"
#include "Engine.h"
#include "HelperProcess.h"
#include "Utf.h"

// Forwards the public entry points to the one Engine instance, apart from the helper-process start
// and the command-line factories. A program calls CefExecuteProcess first and goes on to
// CefInitialize, the message loop and CefShutdown only when it returns -1.
int CefExecuteProcess(const CefMainArgs& /*args*/, CefRefPtr<CefApp> application, void* /*windows_sandbox_info*/) {
  cefqt::HelperProcess helper(cefqt::HelperProcess::StartArguments());
  // No process type means this is the main program; a helper process gets the result of Run
  // instead, to use as its exit code.
  if (helper.ProcessType().empty()) return -1;
  return helper.Run(application);
}

bool CefInitialize(const CefMainArgs& /*args*/, const CefSettings& settings, CefRefPtr<CefApp> application,
                   void* /*windows_sandbox_info*/) {
  return cefqt::Engine::Instance().Initialize(settings, application);
}

void CefShutdown() { cefqt::Engine::Instance().Shutdown(); }

void CefRunMessageLoop() { cefqt::Engine::Instance().RunMessageLoop(); }

void CefQuitMessageLoop() { cefqt::Engine::Instance().QuitMessageLoop(); }

extern "C" void cef_quit_message_loop(void) { CefQuitMessageLoop(); }

bool CefBrowserHost::CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefString& url,
                                   const CefBrowserSettings& settings,
                                   CefRefPtr<CefRequestContext> /*request_context*/) {
  CefRefPtr<cefqt::Browser> browser = cefqt::Engine::Instance().CreateBrowser(windowInfo, client, settings, nullptr);
  // False covers only a browser that could not be created; the outcome of the load started below
  // is not part of the result.
  if (!browser) return false;
  browser->Start(QUrl(cefqt::ToQString(url)));
  return true;
}

CefRefPtr<CefCommandLine> CefCommandLine::CreateCommandLine() { return new cefqt::CommandLine(); }

// Builds a new object from the start arguments on each call, so two calls return different
// pointers.
CefRefPtr<CefCommandLine> CefCommandLine::GetGlobalCommandLine() {
  return new cefqt::CommandLine(cefqt::HelperProcess::StartArguments());
}
