#include "game/TrayHider.h"

#include <cwchar>
#include <iterator>

#include "UIlib.h"
#include "client/ProgramMessages.h"
#include "config/Profile.h"
#include "config/resource.h"

namespace {

const UINT kTrayIconId = 102;
const wchar_t kTrayTip[] = L"微端";

}  // namespace

bool TrayHider::AddIcon(HWND hWnd, NOTIFYICONDATAW& nid) {
  nid.hWnd = hWnd;
  nid.uID = kTrayIconId;
  nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  nid.uCallbackMessage = WM_TRAY_NOTIFY;
  nid.hIcon = LoadIconW(DuiLib::CPaintManagerUI::GetInstance(), MAKEINTRESOURCEW(IDI_TESSVANE));
  wcsncpy(nid.szTip, Profile::Marked(kTrayTip).c_str(), std::size(nid.szTip) - 1);
  return Shell_NotifyIconW(NIM_ADD, &nid) != FALSE;
}

void TrayHider::RemoveIcon(NOTIFYICONDATAW& nid) {
  nid.uFlags = 0;
  Shell_NotifyIconW(NIM_DELETE, &nid);
}

// As Windows programs open an icon's menu: at the pointer, with the window in front so that a click
// elsewhere closes the menu. The choice comes back as the call's answer.
UINT TrayHider::OpenMenu(HWND hWnd, bool bMuted) {
  const HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, IDM_TRAY_SHOW_GAME, L"Show game");
  AppendMenuW(menu, MF_STRING | (bMuted ? MF_CHECKED : MF_UNCHECKED), IDM_GAME_MUTE, L"Mute");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, IDM_TRAY_QUIT, L"Quit");
  POINT pt = {};
  GetCursorPos(&pt);
  SetForegroundWindow(hWnd);
  const UINT choice = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, pt.x, pt.y, 0, hWnd, nullptr));
  DestroyMenu(menu);
  return choice;
}
