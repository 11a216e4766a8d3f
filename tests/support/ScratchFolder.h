// A folder of its own under /tmp for one test, removed with all it holds (made writable first) when
// the object goes. Use from one thread.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class ScratchFolder {
 public:
  // The folder's name starts with `prefix`.
  explicit ScratchFolder(const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
