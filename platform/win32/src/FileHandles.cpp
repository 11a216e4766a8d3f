#include "FileHandles.h"

#include <map>
#include <mutex>
#include <unistd.h>

namespace win32 {
namespace {

// Apart from the window handles and the named mutexes' handles, so no handle is taken for another kind.
constexpr uintptr_t kFirstHandle = 0x3000'0000'0000'0000;

struct Table {
  std::mutex mutex;
  std::map<HANDLE, int> files;
  uintptr_t next = kFirstHandle;
};

Table& TheTable() {
  static Table* table = new Table;
  return *table;
}

}  // namespace

HANDLE FileHandles::Add(int fd) {
  Table& table = TheTable();
  const std::lock_guard<std::mutex> lock(table.mutex);
  const HANDLE handle = reinterpret_cast<HANDLE>(table.next);
  table.next += 4;
  table.files[handle] = fd;
  return handle;
}

std::optional<int> FileHandles::Fd(HANDLE handle) {
  Table& table = TheTable();
  const std::lock_guard<std::mutex> lock(table.mutex);
  const auto it = table.files.find(handle);
  if (it == table.files.end()) return std::nullopt;
  return it->second;
}

bool FileHandles::Close(HANDLE handle) {
  Table& table = TheTable();
  const std::lock_guard<std::mutex> lock(table.mutex);
  const auto it = table.files.find(handle);
  if (it == table.files.end()) return false;
  close(it->second);
  table.files.erase(it);
  return true;
}

}  // namespace win32
