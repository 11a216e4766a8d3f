// Process entry in both roles: the browser process the player starts, and the engine's
// sub-processes, which are copies of this same executable.

#include <windows.h>

#include "UIlib.h"
#include "app/AppDataFolder.h"
#include "config/ExecutableFolder.h"
#include "app/InstanceLock.h"
#include "app/SimpleApp.h"
#include "config/resource.h"
#include "client/GameEntry.h"
#include "include/cef_app.h"
#include "start/CDuiFormLogin.h"

using namespace DuiLib;

namespace {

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
  g_hMainWnd = pFrame->Create(NULL, L"Varnholt", WS_VISIBLE | WS_OVERLAPPEDWINDOW, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, NULL);
  HICON hIcon = LoadIconW(hInstance, MAKEINTRESOURCEW(IDI_TESSVANE));
  SendMessageW(g_hMainWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
  // Every window of the program shares the start window's class: as the class icon, the icon also
  // marks the login page window, the game window and the full-screen bar in the taskbar and the
  // window switcher, those open now and those opened later.
  SetClassLongPtrW(g_hMainWnd, GCLP_HICON, reinterpret_cast<LONG_PTR>(hIcon));
  pFrame->ShowModal();
  delete pFrame;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPWSTR /*lpCmdLine*/, int /*nCmdShow*/) {
  CoInitialize(NULL);
  OleInitialize(NULL);

  CefMainArgs main_args(hInstance);
  CefRefPtr<SimpleApp> app(new SimpleApp);
  int exit_code = CefExecuteProcess(main_args, app.get(), NULL);
  if (exit_code >= 0) return exit_code;

  const std::wstring dataFolder = GetAppDataFolder();
  InstanceLock instance(dataFolder);
  if (instance.HeldElsewhere()) {
    // A second double-click on the icon means "show me the game", not a second engine.
    InstanceLock::ActivateRunningInstance();
    CoUninitialize();
    return 0;
  }
  InitializeEngine(main_args, app, dataFolder);
  RunStartWindow(hInstance);

  CoUninitialize();
  CefRunMessageLoop();
  CefShutdown();
  return 0;
}
