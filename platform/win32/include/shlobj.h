// Special folders. Thread and ownership: any thread; the caller owns the buffer.
#pragma once
#include "windows.h"

#define CSIDL_DESKTOP 0x0000
#define CSIDL_PERSONAL 0x0005
#define CSIDL_APPDATA 0x001A
#define CSIDL_LOCAL_APPDATA 0x001C
#define CSIDL_MYPICTURES 0x0027
#define CSIDL_FLAG_CREATE 0x8000
#define SHGFP_TYPE_CURRENT 0

// APPDATA is $XDG_CONFIG_HOME, else $HOME/.config; MYPICTURES as below; `path` holds MAX_PATH characters.
BOOL WINAPI SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int csidl, BOOL create);
#define SHGetSpecialFolderPath SHGetSpecialFolderPathW
// The same folders, as an HRESULT; MYPICTURES is the desktop's pictures folder (what
// `xdg-user-dir PICTURES` names, else $HOME/Pictures). CSIDL_FLAG_CREATE in `csidl` creates it.
HRESULT WINAPI SHGetFolderPathW(HWND owner, int csidl, HANDLE token, DWORD flags, LPWSTR path);
#define SHGetFolderPath SHGetFolderPathW
