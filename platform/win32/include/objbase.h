// COM start-up and shut-down. Thread and ownership: per thread, as on Windows; nothing is owned.
#pragma once

#include "windef.h"
#include "winerror.h"

HRESULT WINAPI CoInitialize(LPVOID reserved);
HRESULT WINAPI CoInitializeEx(LPVOID reserved, DWORD coInit);
void WINAPI CoUninitialize();
