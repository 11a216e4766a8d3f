// The settings file read once and indexed, by the rules of the profile functions: "[section]" lines,
// "key=value" entries (the first of a key counts; names compared without regard to ASCII case; the
// value trimmed and without one pair of enclosing quotes), every other line passed over. Besides the
// values it keeps what the profile functions keep to themselves: the line of each entry, so a message
// can name it, and the lines they pass over without a word (entries before any section, lines that
// are no entry), so the settings can say them. A value object; main thread, one owner.
//
// Windows' profile functions read the whole file again for every value; read once here, a file of
// many thousand entries costs the start-up no more than its own length.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class SettingsLines {
 public:
  struct Line {
    int number;         // 1-based
    std::wstring text;  // without the blanks around it
  };
  struct Entry {
    int line;
    std::wstring key;  // as first written
    std::wstring value;
  };

  // `text` is UTF-8; a byte-order mark at its start is read past, as the profile functions do.
  explicit SettingsLines(const std::string& text);

  // The first entry of each key of `section`, in file order.
  const std::vector<Entry>& Entries(const std::wstring& section) const;
  // The first entry of `key` in `section`, or null.
  const Entry* Find(const std::wstring& section, const std::wstring& key) const;
  // The first header of each section, in file order; `text` is the section's name.
  const std::vector<Line>& Sections() const { return sections_; }
  // Lines of `section` that are neither an entry, a comment nor blank, in file order.
  std::vector<Line> NonEntries(const std::wstring& section) const;
  // Entries that come before the first section header.
  const std::vector<Line>& OutsideSections() const { return outside_; }

 private:
  void AddEntry(int number, std::wstring_view trimmed, size_t equals, const std::wstring& section);

  std::unordered_map<std::wstring, std::vector<Entry>> entries_;  // by folded section
  // Folded section, a line feed (never part of a name), folded key -> index in its section's entries.
  std::unordered_map<std::wstring, size_t> index_;
  std::vector<Line> sections_;
  std::unordered_map<std::wstring, std::vector<Line>> nonEntries_;  // by folded section
  std::vector<Line> outside_;
};
