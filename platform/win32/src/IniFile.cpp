/*
 * Keeps an INI text as a list of lines, each with its raw text and the section it falls in, so
 * that reading and writing back preserves what it does not understand. The constructor parses line
 * by line, carrying the current section forward, and Index then builds look-ups that hold
 * positions in that list. Reads go through the look-ups. An edit that adds or removes lines must
 * end with Index, since the stored positions shift.
 */
#include "IniFile.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace win32 {
namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Text of blanks alone gives an empty view; past that check a last non-blank character must exist.
// For " a b " the first is at 1 and the last at 3, so 3 characters remain.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view Unquoted(std::string_view value) {
  // The size test keeps a lone quote from counting as both ends; "a' with unequal ends stays as it
  // is.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

bool IsComment(std::string_view trimmed) { return trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#'; }

std::string Folded(std::string_view name) {
  std::string folded(name);
  // tolower is undefined for negative values, which bytes above 0x7F have where char is signed.
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

// The separator keeps section "ab" with key "c" apart from section "a" with key "bc".
std::string EntryName(std::string_view section, std::string_view key) { return Folded(section) + '\n' + Folded(key); }

}  // namespace

IniFile::IniFile(std::string_view text) {
  byteOrderMark_ = text.starts_with(kByteOrderMark);
  if (byteOrderMark_) text.remove_prefix(kByteOrderMark.size());
  std::string section;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    lines_.push_back(Parse(line, section));
    // Lines ahead of the first header keep the empty section name.
    if (lines_.back().kind == Kind::Header) section = lines_.back().section;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  Index();
}

void IniFile::Index() {
  firstEntry_.clear();
  sections_.clear();
  keysOf_.clear();
  std::unordered_set<std::string> knownSections;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::Header && knownSections.insert(Folded(line.section)).second)
      sections_.push_back(line.section);
    // emplace fails for a repeated key, so the first one wins and the key is listed once.
    if (line.kind != Kind::Entry || !firstEntry_.emplace(EntryName(line.section, line.key), i).second) continue;
    keysOf_[Folded(line.section)].push_back(line.key);
  }
}

IniFile::Line IniFile::Parse(std::string_view text, const std::string& section) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  const std::string_view trimmed = Trim(text);
  Line line{Kind::Other, section, {}, std::string(text)};
  if (!trimmed.empty() && trimmed[0] == '[') {
    const size_t close = trimmed.find(']');
    line.kind = Kind::Header;
    // Without a closing bracket the rest of the line is the name. For "[ab]" close is 3, so 2
    // characters are taken.
    line.section = std::string(Trim(trimmed.substr(1, close == std::string_view::npos ? close : close - 1)));
    return line;
  }
  const size_t equals = trimmed.find('=');
  // A line such as "=x" has no name and stays Other.
  if (IsComment(trimmed) || equals == std::string_view::npos || equals == 0) return line;
  line.kind = Kind::Entry;
  line.key = std::string(Trim(trimmed.substr(0, equals)));
  return line;
}

size_t IniFile::IndexOf(std::string_view section, std::string_view key) const {
  const auto found = firstEntry_.find(EntryName(section, key));
  return found == firstEntry_.end() ? std::string::npos : found->second;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
  const size_t index = IndexOf(section, key);
  if (index == std::string::npos) return std::nullopt;
  const std::string_view text = lines_[index].text;
  return std::string(Unquoted(Trim(text.substr(text.find('=') + 1))));
}

// The reference points into keysOf_, which Index clears: copy the list before an edit that
// rebuilds the look-ups.
const std::vector<std::string>& IniFile::Keys(std::string_view section) const {
  static const std::vector<std::string> kNone;
  const auto found = keysOf_.find(Folded(section));
  return found == keysOf_.end() ? kNone : found->second;
}

size_t IniFile::InsertionPoint(std::string_view section) const {
  size_t point = std::string::npos;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    // Other lines do not move the point, so a new entry lands before trailing blanks and comments.
    // With "[a]", "x=1", "" the point is 2. A section that appears twice grows at its last
    // appearance.
    if (line.kind != Kind::Other && SameName(line.section, section)) point = i + 1;
  }
  return point;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  const size_t index = IndexOf(section, key);
  if (index != std::string::npos) {
    // The key keeps its spelling from the file. Neither names nor positions change, so the
    // look-ups stay valid without Index.
    lines_[index].text = lines_[index].key + "=" + std::string(value);
    return;
  }
  AddEntry(section, key, value);
  Index();
}

void IniFile::AddEntry(std::string_view section, std::string_view key, std::string_view value) {
  size_t point = InsertionPoint(section);
  if (point == std::string::npos) {
    // A blank line sets the new section off, unless the file is empty or already ends in one.
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back({Kind::Other, {}, {}, {}});
    lines_.push_back({Kind::Header, std::string(section), {}, "[" + std::string(section) + "]"});
    point = lines_.size();
  }
  Line entry{Kind::Entry, std::string(section), std::string(key), std::string(key) + "=" + std::string(value)};
  lines_.insert(lines_.begin() + static_cast<long>(point), std::move(entry));
}

void IniFile::RemoveKey(std::string_view section, std::string_view key) {
  // Every duplicate goes too, or the next one would become the key's value.
  std::erase_if(lines_, [&](const Line& line) {
    return line.kind == Kind::Entry && SameName(line.section, section) && SameName(line.key, key);
  });
  Index();
}

void IniFile::RemoveSection(std::string_view section) {
  // Comments and blank lines parsed within the section go with it. The empty name is excluded
  // because it marks lines that stand before any header.
  std::erase_if(lines_, [&](const Line& line) { return SameName(line.section, section) && !line.section.empty(); });
  Index();
}

std::string IniFile::Text() const {
  std::string text(byteOrderMark_ ? kByteOrderMark : std::string_view());
  for (const Line& line : lines_) text.append(line.text).push_back('\n');
  return text;
}

}  // namespace win32
