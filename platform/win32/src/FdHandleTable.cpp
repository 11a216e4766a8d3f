/*
 * Keeps a map from handle values to open descriptors, with each operation holding the one mutex
 * from start to finish.
 */
#include "FdHandleTable.h"

#include <unistd.h>

namespace win32 {

HANDLE FdHandleTable::Add(int fd) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const HANDLE handle = reinterpret_cast<HANDLE>(next_);
  // Counts up and never goes back, so a closed handle stays unknown instead of naming a later
  // file.
  next_ += 4;
  fds_[handle] = fd;
  return handle;
}

std::optional<int> FdHandleTable::Fd(HANDLE handle) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto it = fds_.find(handle);
  if (it == fds_.end()) return std::nullopt;
  return it->second;
}

bool FdHandleTable::Close(HANDLE handle) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto it = fds_.find(handle);
  if (it == fds_.end()) return false;
  close(it->second);
  fds_.erase(it);
  return true;
}

}  // namespace win32
