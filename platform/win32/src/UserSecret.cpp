#include "UserSecret.h"

#include "Diagnostics.h"

#include <QStandardPaths>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace win32 {
namespace {

constexpr char kFileName[] = "/win32-broadcast.key";
constexpr size_t kDigits = 16;

std::string Describe(const std::string& path, const std::string& what) { return path + ": " + what; }

// The secret of an existing file, which must be the user's alone: anyone who could read it could
// speak for the user.
std::optional<uint64_t> Read(const std::string& path, std::string& problem) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    problem = Describe(path, std::strerror(errno));
    return std::nullopt;
  }
  struct stat info {};
  char text[kDigits + 1] = {};
  const bool owned = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
                     (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
  const ssize_t got = owned ? read(fd, text, kDigits) : -1;
  close(fd);
  if (!owned) {
    problem = Describe(path, "not a file of this user's alone");
    return std::nullopt;
  }
  uint64_t secret = 0;
  if (got != static_cast<ssize_t>(kDigits) || std::sscanf(text, "%16" SCNx64, &secret) != 1) {
    problem = Describe(path, "does not hold a secret");
    return std::nullopt;
  }
  return secret;
}

// Written aside and linked into place, so a process that reads the file never finds it half
// written, and of two processes making it at once, one wins and both use its secret.
bool Make(const std::string& path, std::string& problem) {
  uint64_t secret = 0;
  if (getrandom(&secret, sizeof secret, 0) != static_cast<ssize_t>(sizeof secret)) {
    problem = Describe(path, std::string("no random numbers: ") + std::strerror(errno));
    return false;
  }
  std::string aside = path + ".XXXXXX";
  const int fd = mkstemp(aside.data());
  if (fd < 0) {
    problem = Describe(path, std::strerror(errno));
    return false;
  }
  char text[kDigits + 1];
  std::snprintf(text, sizeof text, "%016" PRIx64, secret);
  const bool written = write(fd, text, kDigits) == static_cast<ssize_t>(kDigits) && fsync(fd) == 0;
  close(fd);
  const bool linked = written && (link(aside.c_str(), path.c_str()) == 0 || errno == EEXIST);
  if (!linked) problem = Describe(path, std::strerror(errno));
  unlink(aside.c_str());
  return linked;
}

// True when the file is there or was made; a folder that cannot be looked into is the problem.
bool Exists(const std::string& path, std::string& problem) {
  struct stat info {};
  if (lstat(path.c_str(), &info) == 0) return true;
  if (errno == ENOENT) return Make(path, problem);
  problem = Describe(path, std::strerror(errno));
  return false;
}

std::optional<uint64_t> Load() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) {
    Diagnose("PostMessageW", "no runtime folder of this user's: messages stay in this process");
    return std::nullopt;
  }
  const std::string path = folder.toStdString() + kFileName;
  std::string problem;
  const std::optional<uint64_t> secret = Exists(path, problem) ? Read(path, problem) : std::nullopt;
  if (!secret) Diagnose("PostMessageW", problem + ": messages stay in this process");
  return secret;
}

}  // namespace

std::optional<uint64_t> UserSecret::Get() {
  static const std::optional<uint64_t> secret = Load();
  return secret;
}

}  // namespace win32
