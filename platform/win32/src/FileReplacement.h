// Replaces a file's content as a whole: the new text goes to a copy beside the file, which is then
// renamed over it, so a crash or kill while writing never leaves part of a file. A copy that a
// killed writer left behind is removed by the next replacement of the same file; a copy that another
// writer is still filling is never touched (each writer holds a lock on its copy while it exists).
// Any thread; no state of its own.
#pragma once

#include <string>

namespace win32 {

class FileReplacement {
 public:
  // Writes `text` as the whole of `path`, keeping the file's permissions (a new file is the user's
  // alone); the errno of the failure, else 0.
  static int Replace(const std::string& path, const std::string& text);

 private:
  // Removes the copies beside `path` that no live writer holds.
  static void RemoveAbandonedCopies(const std::string& path);
  // A new copy beside `path`, locked for this writer, its name in `aside`; -1 with errno set on failure.
  static int OpenCopy(const std::string& path, std::string* aside);
};

}  // namespace win32
