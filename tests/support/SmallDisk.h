// A small disk of a test's own, for what the program does when a disk fills up or turns
// read-only; functions of the test's main thread.
//
//   testsupport::OnASmallDisk(folder, [&] {
//     testsupport::FillDisk(folder);
//     ... what the code under test does there, with EXPECTs ...
//   });
#pragma once

#include <filesystem>
#include <functional>

namespace testsupport {

// Runs `body` in a child process in which `folder` is a tmpfs of 64 KiB, in a mount namespace of
// the child's own (and a user namespace of its own when it is not root), so no other process sees
// the disk and nothing outlives the child. The child's failures are the test's.
void OnASmallDisk(const std::filesystem::path& folder, const std::function<void()>& body);
// Fills the file system holding `folder` to the last byte.
void FillDisk(const std::filesystem::path& folder);

}  // namespace testsupport
