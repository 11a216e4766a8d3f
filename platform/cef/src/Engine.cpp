// The engine of the browser process; window thread only.
#include "Engine.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "Browser.h"
#include "CefLog.h"
#include "ChromiumSwitches.h"
#include "Compositing.h"
#include "FontSubstitutes.h"
#include "HandlerOf.h"
#include "CommandLine.h"
#include "DefaultHandlers.h"
#include "HelperProcess.h"
#include "RequestInterceptor.h"
#include "Utf.h"
#include "ViewsKept.h"
#include "qt/QtBridge.h"
#include "qt/Timeline.h"

namespace cefqt {

namespace {

// How long the network thread gets to close the released profile's stores: about 30 ms on an idle
// machine, and the engine reports nothing when it is done.
constexpr auto kProfileWriteGrace = std::chrono::milliseconds(500);

// Every helper process of the engine is a copy of this executable (see CefExecuteProcess).
std::filesystem::path RunningExecutable() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) CefLog("cannot read /proc/self/exe: " + error.message());
  return self;
}

std::string HelperExecutable(const CefSettings& settings) {
  const CefString configured(&settings.browser_subprocess_path);
  if (!configured.empty()) return configured.ToString();
  return RunningExecutable().string();
}

}  // namespace

Engine& Engine::Instance() {
  static Engine engine;
  return engine;
}

bool Engine::Initialize(const CefSettings& settings, CefRefPtr<CefApp> app) {
  if (state_ != State::Idle) {
    CefLog(state_ == State::Running ? "CefInitialize called twice" : "CefInitialize called after CefShutdown");
    return false;
  }
  win32qt::Mark("cef CefInitialize begin");
  PrepareEnvironment(settings, app);
  if (QCoreApplication::instance() && !QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
    CefLog("the application object exists without Qt::AA_ShareOpenGLContexts");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  win32qt::EnsureApplication();
  CreateProfile(settings);
  // Registered after the profile, so it runs before the engine's own routine.
  qAddPostRoutine(&Engine::ReleaseProfileBeforeTheEngineStops);
  win32qt::BeforeEndingWithoutDisplay(&Engine::ReleaseProfileBeforeTheEngineStops);
  windowThread_ = static_cast<DWORD>(gettid());
  state_ = State::Running;
  ReportAppHandlersNotCalled(app);
  PostContextInitialized(app);
  win32qt::Mark("cef CefInitialize end");
  return true;
}

void Engine::PrepareEnvironment(const CefSettings& settings, CefRefPtr<CefApp> app) {
  CefRefPtr<CommandLine> commandLine = new CommandLine(HelperProcess::StartArguments());
  if (app) app->OnBeforeCommandLineProcessing(CefString(), commandLine.get());
  const win32qt::GraphicsPath path = Compositing::ChoosePath(*commandLine);
  ChromiumSwitches switches;
  switches.Add(commandLine->AppendedSwitches());
  switches.AddFromSettings(settings, path);
  switches.Export();
  win32qt::SetEngineEnvironment("QTWEBENGINEPROCESS_PATH", HelperExecutable(settings));
  FontSubstitutes::Apply(RunningExecutable().parent_path());
  if (settings.no_sandbox || geteuid() == 0) win32qt::SetEngineEnvironment("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void Engine::CreateProfile(const CefSettings& settings) {
  const QString cachePath = ToQString(CefString(&settings.cache_path));
  // An empty cache path keeps the whole profile in memory: nothing of the session reaches the disk.
  profile_ = cachePath.isEmpty() ? new QWebEngineProfile() : new QWebEngineProfile(QStringLiteral("tessvane"));
  if (!cachePath.isEmpty()) {
    profile_->setPersistentStoragePath(cachePath);
    profile_->setCachePath(cachePath + QStringLiteral("/Cache"));
  }
  profile_->setUrlRequestInterceptor(new RequestInterceptor(profile_));
  const QString locale = ToQString(CefString(&settings.locale));
  if (!locale.isEmpty()) profile_->setHttpAcceptLanguage(locale);
  if (settings.persist_session_cookies) profile_->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
}

void Engine::PostContextInitialized(CefRefPtr<CefApp> app) {
  const auto handler = HandlerOf(app, &CefApp::GetBrowserProcessHandler);
  if (!handler) return;
  QTimer::singleShot(0, profile_, [handler] { handler->OnContextInitialized(); });
}

// The profile writes the login and local storage as it goes, so it goes last, once no page is
// left. A page whose dialog was up when the engine was shut down is still waiting on the stack
// below: the profile then goes at the next call, made from the program's top level, once the page
// it waited for has gone.
void Engine::Shutdown() {
  if (state_ == State::Idle) return;
  if (state_ == State::Running) {
    CloseAllBrowsers();
    state_ = State::Down;
    if (dialogsWaiting_ == 0) ReleaseProfile();
    return;
  }
  if (!profile_ || dialogsWaiting_ > 0) return;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ReleaseProfile();
}

// The application can end without CefShutdown: when its X server goes away, the window layer stops
// the engine from wherever it stands. The engine's own routine would release the profile only as it
// stops its threads, and its network thread, which writes the login when the profile goes, can be
// stopped before it gets there. So the profile goes first, the pages' content with it (their windows
// stay: the windowing system may be gone), and the network thread is given time to write.
void Engine::ReleaseProfileBeforeTheEngineStops() {
  Engine& engine = Instance();
  if (engine.state_ != State::Running || engine.dialogsWaiting_ > 0) return;
  engine.state_ = State::Down;
  ViewsKept::UntilTheEnd();
  engine.ReleaseProfile();
}

// The network thread closes the profile's stores once the profile has gone, and the engine reports
// nothing when it is done. A program that ends at once can lose a login set moments before: seen
// after a quit by SIGTERM in the sanitizer build on two busy cores.
void Engine::ReleaseProfile() {
  const bool onDisk = !profile_->isOffTheRecord();
  delete profile_.data();
  if (onDisk) std::this_thread::sleep_for(kProfileWriteGrace);
}

void Engine::CloseAllBrowsers() {
  const std::vector<CefRefPtr<Browser>> open = browsers_;
  for (const auto& browser : open) browser->Destroy();
}

// After CefShutdown there is nothing left to serve, so a program on its way
// out may still run the loop: it returns at once, silently.
void Engine::RunMessageLoop() {
  if (state_ == State::Down) return;
  if (state_ == State::Idle) {
    CefLog("CefRunMessageLoop before CefInitialize");
    return;
  }
  ServeWindowsUntil([this] { return quit_.load(); });
}

void Engine::ServeWindowsUntil(const std::function<bool()>& done) {
  MSG msg;
  while (!done()) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // WM_QUIT belongs to the program's own loop as well: leave it in the queue.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void Engine::QuitMessageLoop() {
  quit_ = true;
  // Wakes a loop that waits in GetMessageW.
  if (windowThread_) PostThreadMessageW(windowThread_, WM_NULL, 0, 0);
}

CefRefPtr<Browser> Engine::CreateBrowser(const CefWindowInfo& info, CefRefPtr<CefClient> client,
                                         const CefBrowserSettings& settings, HWND opener) {
  if (state_ != State::Running) {
    CefLog("CreateBrowser without a running engine");
    return nullptr;
  }
  if (!info.parent_window) {
    CefLog("CreateBrowser needs a parent window (CefWindowInfo::SetAsChild)");
    return nullptr;
  }
  win32qt::Mark("cef CreateBrowser begin");
  CefRefPtr<Browser> browser = new Browser(client, opener != nullptr, opener);
  if (!browser->Attach(profile_, info, settings)) return nullptr;
  ReportClientHandlersNotCalled(client);
  browsers_.push_back(browser);
  if (win32qt::TimelineEnabled()) win32qt::Mark("cef CreateBrowser end " + std::to_string(browser->GetIdentifier()));
  return browser;
}

std::vector<CefRefPtr<CefClient>> Engine::OpenClients() const {
  std::vector<CefRefPtr<CefClient>> clients;
  for (const CefRefPtr<Browser>& browser : browsers_) {
    CefRefPtr<CefClient> client = browser->GetClient();
    if (client && std::find(clients.begin(), clients.end(), client) == clients.end()) clients.push_back(client);
  }
  return clients;
}

void Engine::Forget(Browser* browser) {
  std::erase_if(browsers_, [browser](const CefRefPtr<Browser>& open) { return open.get() == browser; });
}

}  // namespace cefqt
