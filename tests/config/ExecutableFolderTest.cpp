// The executable's folder, which the skin and the demo portal are found from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/ExecutableFolder.h"

namespace {

TEST(ExecutableFolder, IsTheRunningExecutablesFolderWithOneTrailingSeparator) {
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(executable.parent_path().wstring() + L"/", GetExecutableFolder());
}

}  // namespace
