// Process entry in both roles: the browser process the player starts, and the engine's
// sub-processes, which are copies of this same executable.

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "UIlib.h"
#include "app/AppDataFolder.h"
#include "app/DataFolderSpace.h"
#include "config/ExecutableFolder.h"
#include "app/InstanceLock.h"
#include "app/SimpleApp.h"
#include "app/StartOptions.h"
#include "config/ConfigurationValues.h"
#include "config/Profile.h"
#include "config/ProgramNames.h"
#include "config/Settings.h"
#include "config/resource.h"
#include "client/GameEntry.h"
#include "include/cef_app.h"
#include "start/CDuiFormLogin.h"

using namespace DuiLib;

namespace {

// As command-line programs say "wrong usage".
const int kExitRefusedCommandLine = 2;

void InitializeEngine(const CefMainArgs& main_args, CefRefPtr<SimpleApp> app, const std::wstring& dataFolder) {
  CefSettings settings;
  settings.multi_threaded_message_loop = true;
  CefString(&settings.cache_path) = dataFolder;
  CefString(&settings.locale) = "zh-CN";
  CefInitialize(main_args, settings, app.get(), NULL);
}

void RunStartWindow(HINSTANCE hInstance) {
  CPaintManagerUI::SetInstance(hInstance);
  CPaintManagerUI::SetResourcePath((GetExecutableFolder() + L"skin").c_str());

  CDuiFormLogin* pFrame = new CDuiFormLogin(L"FormLogin.xml");
  g_hMainWnd = pFrame->Create(NULL, Profile::Marked(kProgramTitle).c_str(), WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, NULL);
  HICON hIcon = LoadIconW(hInstance, MAKEINTRESOURCEW(IDI_TESSVANE));
  SendMessageW(g_hMainWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
  // Every window of the program shares the start window's class: as the class icon, the icon also
  // marks the login page window, the game window and the full-screen bar in the taskbar and the
  // window switcher, those open now and those opened later.
  SetClassLongPtrW(g_hMainWnd, GCLP_HICON, reinterpret_cast<LONG_PTR>(hIcon));
  pFrame->ShowModal();
  delete pFrame;
}

// The arguments after the program name, as the player typed them.
std::vector<std::wstring> PlayerArguments() {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv) return {};
  std::vector<std::wstring> arguments(argv + std::min(count, 1), argv + count);
  LocalFree(argv);
  return arguments;
}

// Help, the version and a refused command line end the program before anything is set up, so a
// refused profile leaves no folder behind. Returns the exit code, or nothing to go on.
std::optional<int> AnswerCommandLine(const StartOptions& options) {
  switch (options.action) {
    case StartOptions::Action::kRun: return std::nullopt;
    case StartOptions::Action::kHelp: std::fputs(StartOptions::HelpText(), stdout); return 0;
    case StartOptions::Action::kVersion: std::printf("tessvane %s\n", PROGRAM_VERSION); return 0;
    case StartOptions::Action::kRefuse: break;
  }
  std::fprintf(stderr, "tessvane: %s\nTry tessvane --help.\n", options.refusal.c_str());
  return kExitRefusedCommandLine;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPWSTR /*lpCmdLine*/, int /*nCmdShow*/) {
  CoInitialize(NULL);
  OleInitialize(NULL);

  CefMainArgs main_args(hInstance);
  CefRefPtr<SimpleApp> app(new SimpleApp);
  int exit_code = CefExecuteProcess(main_args, app.get(), NULL);
  if (exit_code >= 0) return exit_code;

  const StartOptions options = StartOptions::Parse(PlayerArguments());
  if (const std::optional<int> answered = AnswerCommandLine(options)) {
    CoUninitialize();
    return *answered;
  }
  Profile::Select(options.profile);
  const std::wstring dataFolder = GetAppDataFolder();
  InstanceLock instance(dataFolder);
  if (instance.HeldElsewhere()) {
    // A second double-click on the icon means "show me the game", not a second engine.
    InstanceLock::ActivateRunningInstance();
    CoUninitialize();
    return 0;
  }
  OpenPlayerSettings(dataFolder);
  DataFolderSpace::Watch(dataFolder);
  InitializeEngine(main_args, app, dataFolder);
  RunStartWindow(hInstance);

  CoUninitialize();
  CefRunMessageLoop();
  CefShutdown();
  return 0;
}
