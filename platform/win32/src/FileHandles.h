// The files CreateFileW opened, by handle; any thread (a mutex-guarded table), which owns the open
// files until CloseHandle.
#pragma once

#include <windows.h>

#include <optional>

namespace win32 {

class FileHandles {
 public:
  // A new handle for the open file `fd`, which the table now owns.
  static HANDLE Add(int fd);
  // The file behind `handle`, or nothing for a handle this table did not give out.
  static std::optional<int> Fd(HANDLE handle);
  // Closes the file; false for an unknown handle.
  static bool Close(HANDLE handle);
};

}  // namespace win32
