// Special folders, paths, directories, the room on a disk and the module's own file.
#include <shlobj.h>
#include <shlwapi.h>

#include "Diagnostics.h"
#include "FileErrors.h"
#include "FileHandles.h"
#include "Text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace win32;

namespace {

// An empty variable counts as unset, so the fallback under HOME applies then too. With
// XDG_CONFIG_HOME unset, HOME=/home/ann and "/.config" the answer is "/home/ann/.config". With no
// HOME either the answer is empty, which callers take as failure.
std::string FromEnvironment(const char* name, const char* fallbackUnderHome) {
  const char* value = std::getenv(name);
  if (value && *value) return value;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  return std::string(home) + fallbackUnderHome;
}

// What `xdg-user-dir NAME` answers, without its line end; empty when it cannot be run. It falls
// back to the home folder itself for a folder the desktop does not name, which is no such folder.
std::string DesktopFolder(const char* name) {
  int out[2];
  // Both ends close on exec, so the child keeps only the copy that adddup2 puts on its standard
  // output; dup2 does not carry the flag over.
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  char program[] = "xdg-user-dir";
  std::string argument = name;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its write end before reading: while any write end stays open, read
  // never reports the end of the output and the loop below would hang.
  close(out[1]);
  std::string answer;
  char buffer[512];
  // Reads until end of file, before waitpid, so a child with more output than the pipe holds
  // cannot block while the parent waits for it. When the spawn failed the loop is skipped.
  for (ssize_t got; spawned == 0 && (got = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    answer.append(buffer, static_cast<size_t>(got));
  }
  close(out[0]);
  int status = 0;
  // The spawn result is tested first because pid is still -1 after a failure, and waitpid(-1)
  // would collect some other child of the process. Output counts only when the child exited by
  // itself with status 0.
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == '/')) answer.pop_back();
  const char* home = std::getenv("HOME");
  // Only an absolute path other than the home folder is a usable answer. With HOME=/home/ann,
  // "/home/ann/\n" is trimmed to "/home/ann" above and then rejected, while "/home/ann/Bilder\n"
  // gives "/home/ann/Bilder".
  if (answer.empty() || answer.front() != '/' || (home && answer == home)) return {};
  return answer;
}

// The desktop's own, possibly translated, folder name comes first; "Pictures" under HOME is the
// fallback when that lookup gives nothing. Each call runs the external program again, as nothing
// is cached.
std::string PicturesFolder() {
  const std::string named = DesktopFolder("PICTURES");
  if (!named.empty()) return named;
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) + "/Pictures" : std::string();
}

std::string SpecialFolder(int csidl) {
  // The mask keeps the folder number and drops flag bits such as CSIDL_FLAG_CREATE, which share
  // the same integer. A folder not listed gives an empty string, reported by
  // SHGetSpecialFolderPathW as not found.
  switch (csidl & 0xFF) {
    case CSIDL_APPDATA: return FromEnvironment("XDG_CONFIG_HOME", "/.config");
    case CSIDL_MYPICTURES: return PicturesFolder();
    case CSIDL_LOCAL_APPDATA: return FromEnvironment("XDG_DATA_HOME", "/.local/share");
    case CSIDL_PERSONAL: return FromEnvironment("HOME", "");
    default: return {};
  }
}

// Creates each parent in turn, then the path itself. For "/home/ann/.config" the search starts
// after the leading slash and tries "/home", "/home/ann" and last the whole path. Results for the
// parents are ignored, since they mostly exist already; a parent that is really missing makes the
// last mkdir fail. The errno of that last call is what the caller reports.
bool MakeDirectories(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0700);
  }
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

BOOL WINAPI SHGetSpecialFolderPathW(HWND, LPWSTR path, int csidl, BOOL create) {
  const std::string folder = SpecialFolder(csidl);
  if (!path || folder.empty()) {
    Fail("SHGetSpecialFolderPathW", ERROR_PATH_NOT_FOUND, "folder " + std::to_string(csidl) + " is not known here");
    return FALSE;
  }
  if (create && !MakeDirectories(folder)) {
    Fail("SHGetSpecialFolderPathW", ErrorFromErrno(errno), "cannot create " + folder);
    return FALSE;
  }
  const std::wstring wide = Utf8ToWide(folder);
  // The terminator needs a place too, so the longest path that fits has MAX_PATH - 1 characters. A
  // longer one is refused rather than cut, because a shortened path would name another folder.
  if (wide.size() >= MAX_PATH) {
    Fail("SHGetSpecialFolderPathW", ERROR_FILENAME_EXCED_RANGE, "path longer than MAX_PATH: " + folder);
    return FALSE;
  }
  CopyOut(wide, path, MAX_PATH);
  return TRUE;
}

// Here the wish to create the folder travels as a bit inside csidl, so it is split off and passed
// as the separate argument: CSIDL_APPDATA | CSIDL_FLAG_CREATE becomes CSIDL_APPDATA with create
// true. Every failure turns into E_FAIL.
HRESULT WINAPI SHGetFolderPathW(HWND owner, int csidl, HANDLE, DWORD, LPWSTR path) {
  return SHGetSpecialFolderPathW(owner, path, csidl & ~CSIDL_FLAG_CREATE, (csidl & CSIDL_FLAG_CREATE) != 0) ? S_OK
                                                                                                            : E_FAIL;
}

BOOL WINAPI PathFileExistsW(LPCWSTR path) {
  struct stat info {};
  // Directories count as existing too. stat follows symbolic links, so a link whose target is gone
  // counts as missing.
  if (path && stat(ToFsPath(path).c_str(), &info) == 0) return TRUE;
  SetLastError(ERROR_FILE_NOT_FOUND);
  return FALSE;
}

DWORD WINAPI GetFileAttributesW(LPCWSTR path) {
  struct stat info {};
  if (!path || stat(ToFsPath(path).c_str(), &info) != 0) {
    SetLastError(ErrorFromErrno(errno) == ERROR_PATH_NOT_FOUND ? ERROR_FILE_NOT_FOUND : ErrorFromErrno(errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  // Only the kind of entry is told apart; read-only or hidden files come back as
  // FILE_ATTRIBUTE_NORMAL as well.
  return S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

BOOL WINAPI GetDiskFreeSpaceExW(LPCWSTR directory, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER total,
                                PULARGE_INTEGER totalFree) {
  struct statvfs disk {};
  if (!directory || statvfs(ToFsPath(directory).c_str(), &disk) != 0) {
    SetLastError(directory ? ErrorFromErrno(errno) : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // statvfs counts blocks in units of f_frsize, so that is the factor for all three totals.
  // f_bavail leaves out the blocks reserved for privileged users and f_bfree includes them, so the
  // caller's figure can be the smaller one.
  const ULONGLONG block = disk.f_frsize;
  if (freeToCaller) freeToCaller->QuadPart = block * disk.f_bavail;
  if (total) total->QuadPart = block * disk.f_blocks;
  if (totalFree) totalFree->QuadPart = block * disk.f_bfree;
  return TRUE;
}

// Makes one level only, unlike MakeDirectories: a missing parent is a failure.
BOOL WINAPI CreateDirectoryW(LPCWSTR path, void*) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  // A new folder in the user's profile is private to the user, as Windows makes it.
  if (mkdir(ToFsPath(path).c_str(), 0700) == 0) return TRUE;
  // An existing directory is an expected outcome for callers, not a programming error.
  SetLastError(ErrorFromErrno(errno));
  return FALSE;
}

DWORD WINAPI GetModuleFileNameW(HMODULE, LPWSTR fileName, DWORD size) {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length < 0 || !fileName || size == 0) {
    Fail("GetModuleFileNameW", ERROR_INVALID_PARAMETER, "cannot read /proc/self/exe");
    return 0;
  }
  const std::wstring path = Utf8ToWide(std::string(buffer, static_cast<size_t>(length)));
  CopyOut(path, fileName, static_cast<int>(size));
  // A path exactly as long as the buffer leaves no room for the terminator, so it counts as cut:
  // 10 characters with size 10 return 10 and ERROR_INSUFFICIENT_BUFFER, while size 11 returns 10
  // and ERROR_SUCCESS. The last error is what tells the two apart.
  if (path.size() >= size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(path.size());
}

HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName) {
  // The address of this static is the handle: never null and the same for the whole run. Its value
  // carries no meaning, and nothing can be read through it as from a loaded module.
  static int self = 0;
  if (!moduleName) return reinterpret_cast<HMODULE>(&self);
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

// Files are made private to the user, as the folders are.
HANDLE WINAPI CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD, void*, DWORD creationDisposition, DWORD,
                          HANDLE) {
  if (!fileName || !*fileName || desiredAccess != GENERIC_WRITE ||
      (creationDisposition != CREATE_NEW && creationDisposition != CREATE_ALWAYS)) {
    Fail("CreateFileW", ERROR_INVALID_PARAMETER, "only writing a new or replaced file is available");
    return INVALID_HANDLE_VALUE;
  }
  // CREATE_NEW maps to O_EXCL, so the existence test and the creation are one step and an existing
  // file is left untouched; CREATE_ALWAYS empties an existing file.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (creationDisposition == CREATE_NEW ? O_EXCL : O_TRUNC);
  const int fd = open(ToFsPath(fileName).c_str(), flags, 0600);
  if (fd < 0) {
    SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  SetLastError(ERROR_SUCCESS);
  return FileHandles::Add(fd);
}

BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, void*) {
  if (bytesWritten) *bytesWritten = 0;
  const std::optional<int> fd = FileHandles::Fd(file);
  if (!fd || (!buffer && bytesToWrite)) {
    SetLastError(fd ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const char* next = static_cast<const char*>(buffer);
  DWORD done = 0;
  // write may take fewer bytes than asked, so the rest is offered again: of 10 bytes with 4 taken,
  // the next round writes 6 from offset 4. On failure the count already written is still handed
  // back.
  while (done < bytesToWrite) {
    const ssize_t wrote = write(*fd, next + done, bytesToWrite - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) {
      SetLastError(ErrorFromErrno(errno));
      if (bytesWritten) *bytesWritten = done;
      return FALSE;
    }
    done += static_cast<DWORD>(wrote);
  }
  if (bytesWritten) *bytesWritten = done;
  return TRUE;
}

BOOL WINAPI DeleteFileW(LPCWSTR fileName) {
  if (fileName && unlink(ToFsPath(fileName).c_str()) == 0) return TRUE;
  // errno is read only for a non-null name, since otherwise unlink never ran and errno would
  // belong to some earlier call.
  SetLastError(fileName ? (errno == ENOENT ? ERROR_FILE_NOT_FOUND : ErrorFromErrno(errno)) : ERROR_INVALID_PARAMETER);
  return FALSE;
}
