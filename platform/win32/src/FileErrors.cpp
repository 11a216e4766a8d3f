/*
 * Translates an errno through one fixed table; several errnos can share a Win32 code, so the
 * result cannot be turned back into the errno.
 */
#include "FileErrors.h"

#include <cerrno>
#include <unordered_map>

namespace win32 {

DWORD ErrorFromErrno(int error) {
  // Built on the first call, while C++ makes other threads calling then wait for it; only read
  // afterwards, so it needs no lock.
  static const std::unordered_map<int, DWORD> table = {
      {EEXIST, ERROR_ALREADY_EXISTS},
      {ENOENT, ERROR_PATH_NOT_FOUND},
      {ENOTDIR, ERROR_PATH_NOT_FOUND},
      {EACCES, ERROR_ACCESS_DENIED},
      {EPERM, ERROR_ACCESS_DENIED},
      // Windows opens a folder as a file with this too.
      {EISDIR, ERROR_ACCESS_DENIED},
      {EROFS, ERROR_WRITE_PROTECT},
      {ENOSPC, ERROR_DISK_FULL},
      // A user's disk quota used up is a full disk to Windows too.
      {EDQUOT, ERROR_DISK_FULL},
      {EFBIG, ERROR_FILE_TOO_LARGE},
      {EOVERFLOW, ERROR_FILE_TOO_LARGE},
      {EIO, ERROR_IO_DEVICE},
      {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
      {ELOOP, ERROR_CANT_RESOLVE_FILENAME},
      {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
      {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
      {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
      {EBUSY, ERROR_BUSY},
      {ETXTBSY, ERROR_SHARING_VIOLATION},
      {EXDEV, ERROR_NOT_SAME_DEVICE},
      {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
      {EMLINK, ERROR_TOO_MANY_LINKS},
      {EINVAL, ERROR_INVALID_PARAMETER},
      {ENXIO, ERROR_DEV_NOT_EXIST},
      {ENODEV, ERROR_DEV_NOT_EXIST},
      {ENOMEDIUM, ERROR_NOT_READY},
      {ESTALE, ERROR_FILE_INVALID},
      {EOPNOTSUPP, ERROR_NOT_SUPPORTED},
  };
  const auto it = table.find(error);
  // 0 has no entry either and gives ERROR_UNIDENTIFIED_ERROR, not success, so call this only after
  // a failure, before another call changes errno.
  return it == table.end() ? ERROR_UNIDENTIFIED_ERROR : it->second;
}

}  // namespace win32
