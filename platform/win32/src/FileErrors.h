// The Win32 error code for a failed file-system call's errno; a pure function, any thread.
#pragma once

#include <windows.h>

namespace win32 {

// Each errno the layer's file calls (open, read, write, fsync, rename, mkdir, stat, readlink) can
// meet has the code Windows gives the same failure, so a caller can tell the player the right
// remedy (a full disk is not a permission to ask for); any other errno is
// ERROR_UNIDENTIFIED_ERROR, never a code that names a cause it did not have.
DWORD ErrorFromErrno(int error);

}  // namespace win32
