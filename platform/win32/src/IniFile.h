// The text of one INI file as Windows' profile functions read and write it: "[section]" lines,
// "key=value" lines, names matched without regard to ASCII case, every other line (comments, blank
// lines, text that is not an entry) kept as it stands. A plain value object: any thread, one owner.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

class IniFile {
 public:
  // Any bytes parse: a line that is neither a section nor an entry is kept and never matched.
  explicit IniFile(std::string_view text);

  // The value of the first `key` of `section`, trimmed and without one pair of enclosing quotes.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Section names, and the key names of one section, in file order, each once.
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;

  // Replaces the first `key` of `section` in place, or adds it at the end of the section (and the
  // section at the end of the file).
  void Set(std::string_view section, std::string_view key, std::string_view value);
  void RemoveKey(std::string_view section, std::string_view key);
  void RemoveSection(std::string_view section);

  // The file's text, one line per line, each ending in a line feed.
  std::string Text() const;

 private:
  enum class Kind { Header, Entry, Other };
  struct Line {
    Kind kind;
    std::string section;  // the section the line belongs to (its own name for a header)
    std::string key;      // entries only
    std::string text;
  };

  static Line Parse(std::string_view text, const std::string& section);
  // The index of the first `key` of `section`; npos when absent.
  size_t IndexOf(std::string_view section, std::string_view key) const;
  // Where a new entry of `section` goes: after its last entry, or after its header; npos when absent.
  size_t InsertionPoint(std::string_view section) const;

  std::vector<Line> lines_;
};

}  // namespace win32
