/*
 * Builds null-terminated pointer arrays over strings that the object itself keeps. EnvironmentWith
 * merges environ with the changes by name and passes the resulting name=value entries to the
 * constructor.
 */
#include "support/ExecVector.h"

#include <unistd.h>

namespace testsupport {

ExecVector::ExecVector(std::vector<std::string> strings) : strings_(std::move(strings)) {
  // Pointers are taken from the member, not the parameter, and strings_ must not change
  // afterwards.
  for (std::string& text : strings_) pointers_.push_back(text.data());
  pointers_.push_back(nullptr);
}

ExecVector ExecVector::EnvironmentWith(const std::map<std::string, std::string>& changes) {
  std::map<std::string, std::string> merged;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const auto equals = text.find('=');
    if (equals != std::string::npos) merged[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : changes) merged[name] = value;
  std::vector<std::string> entries;
  for (const auto& [name, value] : merged) entries.push_back(name + "=" + value);
  return ExecVector(std::move(entries));
}

}  // namespace testsupport
