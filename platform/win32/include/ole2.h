// OLE start-up and shut-down. Thread and ownership: per thread, as on Windows; nothing is owned.
#pragma once

#include "objbase.h"

HRESULT WINAPI OleInitialize(LPVOID reserved);
void WINAPI OleUninitialize();
