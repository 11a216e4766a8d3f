// The secret a registered message broadcast to the user's other processes carries, so that only
// the user's own processes are listened to; any thread, read once and kept for the process's life.
#pragma once

#include <cstdint>
#include <optional>

namespace win32 {

class UserSecret {
 public:
  // Random, made by the first process that asks and kept in a file of the user's runtime folder
  // that only the user can read. None, reported once, when that file cannot be made, or is
  // another user's or readable by others.
  static std::optional<uint64_t> Get();
};

}  // namespace win32
