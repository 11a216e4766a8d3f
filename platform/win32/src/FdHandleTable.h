// Handles that stand for open file descriptors, one table for each kind of object the layer opens
// as files (CreateFileW's files, the named mutexes' lock files); any thread (the table guards
// itself), and the table owns the descriptors until their handle is closed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace win32 {

class FdHandleTable {
 public:
  // Handles start at `firstHandle`, apart from every other kind of handle, so that a handle of one
  // kind is never taken for another.
  explicit FdHandleTable(uintptr_t firstHandle) : next_(firstHandle) {}
  FdHandleTable(const FdHandleTable&) = delete;
  FdHandleTable& operator=(const FdHandleTable&) = delete;

  // A new handle for the open file `fd`, which the table now owns.
  HANDLE Add(int fd);
  // The file behind `handle`, or nothing for a handle this table did not give out.
  std::optional<int> Fd(HANDLE handle);
  // Closes the file; false for a handle this table did not give out.
  bool Close(HANDLE handle);

 private:
  std::mutex mutex_;
  std::map<HANDLE, int> fds_;
  uintptr_t next_;
};

}  // namespace win32
