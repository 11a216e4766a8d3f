// Named mutexes and closing kernel handles.
#include "Diagnostics.h"
#include "FileHandles.h"
#include "NamedMutex.h"

using namespace win32;

// Creates or opens mutexes by name and closes mutex and file handles. CreateMutexW sets the last
// error on success too, so ERROR_ALREADY_EXISTS beside a valid handle tells the caller that the
// mutex existed before.
HANDLE WINAPI CreateMutexW(void*, BOOL, LPCWSTR name) {
  if (!name || !*name) {
    Fail("CreateMutexW", ERROR_INVALID_PARAMETER, "only named mutexes are supported");
    return nullptr;
  }
  const NamedMutex::Opened opened = NamedMutex::Open(name);
  if (!opened.handle) return nullptr;
  SetLastError(opened.existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return opened.handle;
}

BOOL WINAPI CloseHandle(HANDLE handle) {
  if (NamedMutex::Close(handle) || FileHandles::Close(handle)) return TRUE;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}
