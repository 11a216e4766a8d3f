// The argument or environment vector of an execve, made before the fork: the child of a
// multi-threaded test may not allocate, so it only reads this. Owns its strings; one thread.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace testsupport {

class ExecVector {
 public:
  explicit ExecVector(std::vector<std::string> strings);
  // Moving keeps the strings where they are, so Data() stays valid; a copy would not.
  ExecVector(ExecVector&&) = default;
  ExecVector(const ExecVector&) = delete;
  ExecVector& operator=(const ExecVector&) = delete;

  // This process's environment with `changes` set, each added or replacing the inherited value.
  static ExecVector EnvironmentWith(const std::map<std::string, std::string>& changes);

  // The strings, then a null pointer, as execve takes them.
  char* const* Data() const { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};

}  // namespace testsupport
