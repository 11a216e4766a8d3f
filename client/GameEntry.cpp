/*
 * Defines the shared window handle, which is null until startup code sets it.
 */
#include "client/GameEntry.h"

HWND g_hMainWnd = NULL;
