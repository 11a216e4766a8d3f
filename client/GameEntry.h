// How the browser client reports game entry: the message it sends and the window it sends it to.
// The entry function writes g_hMainWnd once on the main thread before any browser exists; the
// client reads it on whichever thread the engine calls it.
#pragma once

#include <windows.h>

// Sent synchronously to g_hMainWnd; lParam points to the game address, a zero-terminated wide
// string valid only during the send; wParam is 0.
#define WM_ENTER_GAME (WM_USER + 1004)

// The start window.
extern HWND g_hMainWnd;
