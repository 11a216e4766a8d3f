// Message crackers: the signed point in a mouse message's lParam. Declarations only: no thread
// or ownership rules of their own.
#pragma once

#include "windef.h"

#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
