// The Win32 subset the program is written against, for Linux/X11 over Qt 6.
// Includes what the Windows header of that name includes for this subset; each part lives in the
// header Windows gives it, so program code written against <windows.h> builds on Windows as well.
#pragma once

#include "windef.h"
#include "winbase.h"
#include "wingdi.h"
#include "winuser.h"
#include "winerror.h"

#ifndef WIN32_LEAN_AND_MEAN
#include "ole2.h"
#include "shellapi.h"
#endif

// The skinned-window library reads mouse points with the message crackers without including
// <windowsx.h> itself.
#include "windowsx.h"
