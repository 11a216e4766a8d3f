#include "FileHandles.h"

#include "FdHandleTable.h"

namespace win32 {
namespace {

// Apart from the window handles and the named mutexes' handles, so no handle is taken for another kind.
constexpr uintptr_t kFirstHandle = 0x3000'0000'0000'0000;

// Never destroyed: a file may be closed from a static destructor that runs after this one would.
FdHandleTable& TheTable() {
  static FdHandleTable* table = new FdHandleTable(kFirstHandle);
  return *table;
}

}  // namespace

HANDLE FileHandles::Add(int fd) { return TheTable().Add(fd); }

std::optional<int> FileHandles::Fd(HANDLE handle) { return TheTable().Fd(handle); }

bool FileHandles::Close(HANDLE handle) { return TheTable().Close(handle); }

}  // namespace win32
