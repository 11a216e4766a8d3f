/*
 * Mounts a 64 KiB tmpfs inside a gtest exit-test child and turns the child's exit code into the
 * parent's expectation.
 */
#include "support/SmallDisk.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace testsupport {

namespace {

bool OwnMountNamespace() {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  if (uid != 0) {
    // The kernel refuses an unprivileged gid_map until setgroups is denied; uid 1000, say, then
    // becomes 0 inside.
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  }
  // Private propagation keeps the later tmpfs mount from reaching the parent namespace.
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace

void OnASmallDisk(const std::filesystem::path& folder, const std::function<void()>& body) {
  std::filesystem::create_directories(folder);
  EXPECT_EXIT(
      {
        if (!OwnMountNamespace() || mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) std::_Exit(3);
        body();
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

void FillDisk(const std::filesystem::path& folder) {
  std::ofstream filler(folder / "filler", std::ios::binary);
  const std::string block(4096, 'f');
  // Each flush forces the block out, so a full disk ends the loop.
  while (filler.write(block.data(), block.size()) && filler.flush()) {
  }
}

}  // namespace testsupport
