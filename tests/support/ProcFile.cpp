/*
 * Reads a file to its end through stream iterators; a throw midway drops what was read so far.
 */
#include "support/ProcFile.h"

#include <fstream>
#include <iterator>

namespace testsupport {

std::string ReadProcFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  try {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return std::string();
  }
}

}  // namespace testsupport
