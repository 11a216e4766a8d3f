// Globally unique identifiers. Declarations only: no thread or ownership rules of their own.
#pragma once

#include "windef.h"

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
