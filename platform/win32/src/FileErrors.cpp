/*
 * Maps errno to a Win32 code through a fixed table; an errno outside it, such as ENOSPC, comes
 * back as ERROR_ACCESS_DENIED, so the result is always an error.
 */
#include "FileErrors.h"

#include <cerrno>
#include <map>

namespace win32 {

DWORD ErrorFromErrno(int error) {
  static const std::map<int, DWORD> table = {
      {EEXIST, ERROR_ALREADY_EXISTS},
      {ENOENT, ERROR_PATH_NOT_FOUND},
      {ENOTDIR, ERROR_PATH_NOT_FOUND},
      {EACCES, ERROR_ACCESS_DENIED},
      {EPERM, ERROR_ACCESS_DENIED},
      {EROFS, ERROR_ACCESS_DENIED},
      {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
  };
  const auto it = table.find(error);
  return it == table.end() ? ERROR_ACCESS_DENIED : it->second;
}

}  // namespace win32
