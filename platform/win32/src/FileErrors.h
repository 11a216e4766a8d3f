// The Win32 error code for a failed file-system call's errno; a pure function, any thread.
#pragma once

#include <windows.h>

namespace win32 {

DWORD ErrorFromErrno(int error);

}  // namespace win32
