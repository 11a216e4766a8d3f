#include "NamedMutex.h"

#include "Diagnostics.h"
#include "FdHandleTable.h"
#include "Text.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win32 {
namespace {

// Far above the window handles, so a mutex handle can never be taken for a window.
constexpr uintptr_t kFirstHandle = 0x2000'0000'0000'0000;

// Never destroyed: a mutex may be closed from a static destructor that runs after this one would.
FdHandleTable& TheTable() {
  static FdHandleTable* table = new FdHandleTable(kFirstHandle);
  return *table;
}

// Any name becomes a safe file name; FNV-1a keeps it short and the same in every process.
std::string FileNameFor(const std::wstring& name) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const char byte : ToUtf8(name.c_str())) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3ull;
  }
  char text[40];
  std::snprintf(text, sizeof text, "win32-mutex-%016" PRIx64 ".lock", hash);
  return text;
}

// A folder under /tmp is only trusted when it is ours and nobody else may write into it.
bool PrivateFolder(const std::string& folder) {
  mkdir(folder.c_str(), 0700);
  struct stat info {};
  return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
         (info.st_mode & 077) == 0;
}

}  // namespace

std::string NamedMutex::LockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return runtime;
  const std::string fallback = "/tmp/win32-" + std::to_string(getuid());
  return PrivateFolder(fallback) ? fallback : std::string();
}

NamedMutex::Opened NamedMutex::Open(const std::wstring& name) {
  const std::string folder = LockFolder();
  if (folder.empty()) {
    Fail("CreateMutexW", ERROR_ACCESS_DENIED, "no private folder for lock files");
    return {};
  }
  const std::string path = folder + "/" + FileNameFor(name);
  // Close-on-exec: a helper process started later must not keep the name held after we are gone.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    Fail("CreateMutexW", ERROR_ACCESS_DENIED, "cannot open " + path + ": " + std::strerror(errno));
    return {};
  }
  const bool held = flock(fd, LOCK_EX | LOCK_NB) == 0;
  return Opened{TheTable().Add(fd), !held};
}

bool NamedMutex::Close(HANDLE handle) { return TheTable().Close(handle); }

}  // namespace win32
