// Reading a file of /proc for a process that may end meanwhile. Stateless; any thread.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// The whole file, or empty when the process it describes is gone, also when it ends while the file
// is read: the stream library reports that (ESRCH) by throwing whatever the stream's exception mask.
std::string ReadProcFile(const std::filesystem::path& path);

}  // namespace testsupport
