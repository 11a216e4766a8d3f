// Named mutexes shared between processes, held as lock files with flock so that the kernel frees a
// name when its holder dies; any thread (mutex-guarded table); the table owns the open files.
#pragma once

#include <windows.h>

#include <string>

namespace win32 {

class NamedMutex {
 public:
  struct Opened {
    HANDLE handle = nullptr;
    bool existed = false;  // another handle, in this process or another, already holds the name
  };

  // Opens the lock file for `name` and tries to hold it. A null handle when the file cannot be made.
  static Opened Open(const std::wstring& name);
  // Closes the handle's file, which frees the name when it held it; false for an unknown handle.
  static bool Close(HANDLE handle);
  // The folder the lock files live in: $XDG_RUNTIME_DIR, else a private folder under /tmp.
  static std::string LockFolder();
};

}  // namespace win32
