#include "FileReplacement.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win32 {

namespace {

// A copy is named "<file>.XXXXXX.saving", the six characters mkstemps' random letters and digits.
constexpr char kCopySuffix[] = ".saving";
constexpr size_t kRandomLength = 6;
// Losing the race for a fresh copy to a cleaner this often is not chance.
constexpr int kCopyAttempts = 4;

bool IsCopyOf(const std::string& name, const std::string& base) {
  const std::string suffix = kCopySuffix;
  if (name.size() != base.size() + 1 + kRandomLength + suffix.size()) return false;
  if (name.compare(0, base.size(), base) != 0 || name[base.size()] != '.') return false;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  for (size_t i = base.size() + 1; i < base.size() + 1 + kRandomLength; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (!std::isalnum(c)) return false;
  }
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `name` in `folder` is a copy no writer holds, by taking its lock; the file stays open
// (in `fd`) and locked until the caller closes it. A file system without locks keeps every copy.
bool HoldAbandoned(int folder, const char* name, int* fd) {
  *fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (*fd < 0) return false;
  struct stat opened {};
  if (fstat(*fd, &opened) != 0 || !S_ISREG(opened.st_mode) || flock(*fd, LOCK_EX | LOCK_NB) != 0) return false;
  // The name may have gone to another file between the open and the lock.
  struct stat named {};
  return fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named);
}

int WriteAll(int fd, const std::string& text) {
  for (size_t written = 0; written < text.size();) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    written += static_cast<size_t>(n);
  }
  return fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

void FileReplacement::RemoveAbandonedCopies(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folderPath = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  DIR* folder = opendir(folderPath.c_str());
  if (!folder) return;
  for (const dirent* entry; (entry = readdir(folder));) {
    if (!IsCopyOf(entry->d_name, base)) continue;
    int fd = -1;
    if (HoldAbandoned(dirfd(folder), entry->d_name, &fd)) unlinkat(dirfd(folder), entry->d_name, 0);
    if (fd >= 0) close(fd);
  }
  closedir(folder);
}

// A cleaner may take a copy's lock in the moment between its creation and its writer's lock, and
// remove it: the writer then holds a file that has no name, and makes another.
int FileReplacement::OpenCopy(const std::string& path, std::string* aside) {
  for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
    *aside = path + "." + std::string(kRandomLength, 'X') + kCopySuffix;
    const int fd = mkstemps(aside->data(), static_cast<int>(sizeof kCopySuffix - 1));
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX) != 0) return fd;  // no locks here: no cleaner can take it either
    struct stat opened {};
    struct stat named {};
    if (fstat(fd, &opened) == 0 && stat(aside->c_str(), &named) == 0 && SameFile(opened, named)) return fd;
    close(fd);
  }
  errno = EBUSY;
  return -1;
}

int FileReplacement::Replace(const std::string& path, const std::string& text) {
  RemoveAbandonedCopies(path);
  std::string aside;
  const int fd = OpenCopy(path, &aside);
  if (fd < 0) return errno;
  struct stat existing {};
  if (stat(path.c_str(), &existing) == 0) fchmod(fd, existing.st_mode & 07777);
  int error = WriteAll(fd, text);
  if (!error && rename(aside.c_str(), path.c_str()) != 0) error = errno;
  if (error) unlink(aside.c_str());
  // The lock goes with the last descriptor, once the copy has its final name or is gone.
  close(fd);
  return error;
}

}  // namespace win32
