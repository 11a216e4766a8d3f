// How the browser client reports game entry: the window it sends WM_ENTER_GAME to. The entry
// function writes g_hMainWnd once on the main thread before any browser exists; the client reads
// it on whichever thread the engine calls it.
#pragma once

#include <windows.h>

#include "client/ProgramMessages.h"

// The start window.
extern HWND g_hMainWnd;
