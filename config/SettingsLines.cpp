#include "config/SettingsLines.h"

#include <string_view>
#include <unordered_set>

namespace {

constexpr std::wstring_view kBlanks = L" \t\r\v\f";
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

std::wstring_view Trim(std::wstring_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::wstring_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::wstring_view Unquoted(std::wstring_view value) {
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// The profile functions compare names in ASCII case only.
std::wstring Folded(std::wstring_view name) {
  std::wstring folded(name);
  for (wchar_t& c : folded) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return folded;
}

std::wstring EntryName(std::wstring_view section, std::wstring_view key) {
  return Folded(section) + L'\n' + Folded(key);
}

bool IsComment(std::wstring_view trimmed) { return trimmed.empty() || trimmed[0] == L';' || trimmed[0] == L'#'; }

// The characters of UTF-8 text, every byte-order mark among them kept; a byte that starts no
// sequence is U+FFFD.
std::wstring Decoded(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size()) {
      wide.push_back(L'\xFFFD');
      ++at;
      continue;
    }
    char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    wide.push_back(static_cast<wchar_t>(c));
    at += length;
  }
  return wide;
}

}  // namespace

SettingsLines::SettingsLines(const std::string& text) {
  std::string_view bytes = text;
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(sizeof kByteOrderMark - 1);
  const std::wstring wide = Decoded(bytes);
  std::wstring section;
  bool inSection = false;
  std::unordered_set<std::wstring> known;
  std::wstring_view rest = wide;
  for (int number = 1; !rest.empty(); ++number) {
    const size_t end = rest.find(L'\n');
    const std::wstring_view trimmed = Trim(rest.substr(0, end));
    rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 1);
    if (!trimmed.empty() && trimmed[0] == L'[') {
      const size_t close = trimmed.find(L']');
      section = Trim(trimmed.substr(1, close == std::wstring_view::npos ? close : close - 1));
      inSection = true;
      if (known.insert(Folded(section)).second) sections_.push_back({number, section});
      continue;
    }
    if (IsComment(trimmed)) continue;
    const size_t equals = trimmed.find(L'=');
    if (equals == std::wstring_view::npos || equals == 0) {
      nonEntries_[Folded(section)].push_back({number, std::wstring(trimmed)});
      continue;
    }
    if (!inSection) outside_.push_back({number, std::wstring(trimmed)});
    AddEntry(number, trimmed, equals, section);
  }
}

void SettingsLines::AddEntry(int number, std::wstring_view trimmed, size_t equals, const std::wstring& section) {
  const std::wstring_view key = Trim(trimmed.substr(0, equals));
  std::vector<Entry>& entries = entries_[Folded(section)];
  if (!index_.emplace(EntryName(section, key), entries.size()).second) return;
  entries.push_back({number, std::wstring(key), std::wstring(Unquoted(Trim(trimmed.substr(equals + 1))))});
}

const std::vector<SettingsLines::Entry>& SettingsLines::Entries(const std::wstring& section) const {
  static const std::vector<Entry> kNone;
  const auto found = entries_.find(Folded(section));
  return found == entries_.end() ? kNone : found->second;
}

const SettingsLines::Entry* SettingsLines::Find(const std::wstring& section, const std::wstring& key) const {
  const auto found = index_.find(EntryName(section, key));
  return found == index_.end() ? nullptr : &Entries(section)[found->second];
}

std::vector<SettingsLines::Line> SettingsLines::NonEntries(const std::wstring& section) const {
  const auto found = nonEntries_.find(Folded(section));
  return found == nonEntries_.end() ? std::vector<Line>() : found->second;
}
