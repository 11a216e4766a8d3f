#include "support/ScratchFolder.h"

#include <cstdlib>
#include <vector>

namespace testsupport {

ScratchFolder::ScratchFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  path_ = mkdtemp(pattern.data());
}

// A test may leave a folder it made read-only; its owner can still empty it once it is writable again.
ScratchFolder::~ScratchFolder() {
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, error)) {
    if (entry.is_directory(error))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                   error);
  }
  std::filesystem::remove_all(path_, error);
}

}  // namespace testsupport
