// The text of one INI file as Windows' profile functions read and write it: "[section]" lines,
// "key=value" lines, names matched without regard to ASCII case, every other line (comments, blank
// lines, text that is not an entry) kept as it stands. A UTF-8 byte-order mark at the start, as
// Windows editors write one, is read past and written back. A plain value object: any thread, one
// owner.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace win32 {

class IniFile {
 public:
  // Any bytes parse: a line that is neither a section nor an entry is kept and never matched.
  explicit IniFile(std::string_view text);

  // The value of the first `key` of `section`, trimmed and without one pair of enclosing quotes.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Section names, and the key names of one section, in file order, each once.
  const std::vector<std::string>& Sections() const { return sections_; }
  const std::vector<std::string>& Keys(std::string_view section) const;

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
  // Rebuilds the look-ups below from the lines: a read is then a hash look-up, not a pass over the
  // file, and listing a section's keys costs that section's keys alone.
  void Index();
  // The index of the first `key` of `section`; npos when absent.
  size_t IndexOf(std::string_view section, std::string_view key) const;
  void AddEntry(std::string_view section, std::string_view key, std::string_view value);
  // Where a new entry of `section` goes: after its last entry, or after its header; npos when absent.
  size_t InsertionPoint(std::string_view section) const;

  bool byteOrderMark_ = false;
  std::vector<Line> lines_;
  // Folded section name, a line feed (never part of a name), folded key name -> first such entry.
  std::unordered_map<std::string, size_t> firstEntry_;
  // Section names as first written, in file order.
  std::vector<std::string> sections_;
  // Folded section name -> its key names as first written, in file order.
  std::unordered_map<std::string, std::vector<std::string>> keysOf_;
};

}  // namespace win32
