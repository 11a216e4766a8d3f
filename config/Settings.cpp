#include "config/Settings.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include "include/cef_base.h"

namespace {

const wchar_t kSettings[] = L"Settings";
const wchar_t kZoom[] = L"Zoom";
const wchar_t kBossKey[] = L"BossKey";
const wchar_t kMute[] = L"Mute";
const wchar_t kGraphics[] = L"Graphics";
const int kMinZoom = 25;
const int kMaxZoom = 500;

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

std::string Utf8(const std::wstring& text) { return CefString(text).ToString(); }

std::string LowerAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string TrimmedAscii(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The 1-based line of the first `key` of `section` in an INI text, as the profile functions find it;
// 0 when there is none.
int LineOf(const std::string& text, const std::wstring& section, const std::wstring& key) {
  const std::string wantedSection = LowerAscii(Utf8(section));
  const std::string wantedKey = LowerAscii(Utf8(key));
  std::istringstream lines(text);
  std::string current;
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string trimmed = TrimmedAscii(line);
    if (trimmed.starts_with('[')) {
      current = LowerAscii(TrimmedAscii(trimmed.substr(1, trimmed.find(']') - 1)));
      continue;
    }
    const size_t equals = trimmed.find('=');
    if (equals == 0 || equals == std::string::npos || trimmed[0] == ';' || trimmed[0] == '#') continue;
    if (current == wantedSection && LowerAscii(TrimmedAscii(trimmed.substr(0, equals))) == wantedKey) return number;
  }
  return 0;
}

// The length of the UTF-8 sequence that starts at `at`, or 0 when the bytes there are not one.
size_t SequenceAt(const std::string& text, size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte != 0 && byte < 0x80) return 1;
  const size_t length = byte >= 0xF0 && byte < 0xF5 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 && byte < 0xE0 ? 2 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// The offset of the first byte that keeps `text` from being UTF-8 text (a null byte is one); npos
// when it is text.
size_t FirstNonText(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    const size_t length = SequenceAt(text, at);
    if (length == 0) return at;
    at += length;
  }
  return std::string::npos;
}

// A percentage as the player writes it: digits, with or without a '%'.
std::optional<int> ParsePercent(std::wstring text) {
  if (!text.empty() && text.back() == L'%') text.pop_back();
  if (text.empty() || text.size() > 4 || text.find_first_not_of(L"0123456789") != std::wstring::npos)
    return std::nullopt;
  return std::stoi(text);
}

// The whole file, or nothing when it cannot be read (no permission, a folder).
std::optional<std::string> BytesOf(const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) bytes.append(buffer, n);
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

std::wstring Hex(unsigned char byte) {
  const wchar_t digits[] = L"0123456789ABCDEF";
  return std::wstring(L"0x") + digits[byte >> 4] + digits[byte & 15];
}

}  // namespace

Settings::Settings(std::wstring file) : file_(std::move(file)) {
  bossKey_ = HotKeyName::Parse(kDefaultBossKey).hotKey;
  if (file_.empty()) return;
  ReadText();
  if (leftAlone_) return;
  LoadSettings();
  LoadBossKey();
  LoadMute();
  LoadGraphics();
  LoadZoom();
}

// The bytes are read only to check that the file is text and to name lines; the values come
// through the profile functions.
void Settings::ReadText() {
  if (GetFileAttributesW(file_.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  const std::optional<std::string> bytes = BytesOf(Utf8(file_));
  if (!bytes) {
    leftAlone_ = true;
    Say(0, L"cannot be read; the settings are the defaults until tessvane closes, and the file is left as it is");
    return;
  }
  text_ = *bytes;
  const size_t bad = FirstNonText(text_);
  if (bad == std::string::npos) return;
  leftAlone_ = true;
  const int line = 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<long>(bad), '\n'));
  Say(line, L"not a text file (byte " + Hex(static_cast<unsigned char>(text_[bad])) +
                L"); the settings are the defaults until tessvane closes, and the file is left as it is");
}

void Settings::LoadSettings() {
  const std::wstring keys = KeyList(kSettings);
  for (const wchar_t* key = keys.c_str(); *key; key += std::wcslen(key) + 1) {
    const std::wstring name = Lower(key);
    if (name == Lower(kBossKey) || name == Lower(kMute) || name == Lower(kGraphics)) continue;
    SayBadValue(kSettings, key, Value(kSettings, key).value_or(L""), L"unknown setting \"" + std::wstring(key) + L"\"",
                L"it is ignored");
  }
}

void Settings::LoadBossKey() {
  const std::optional<std::wstring> name = Value(kSettings, kBossKey);
  if (!name) return;
  const HotKeyName::Parsed parsed = HotKeyName::Parse(*name);
  if (!parsed.error.empty()) {
    SayBadValue(kSettings, kBossKey, *name, parsed.error, std::wstring(L"using ") + kDefaultBossKey);
    return;
  }
  bossKey_ = parsed.hotKey;
  bossKeyName_ = *name;
}

void Settings::LoadMute() {
  const std::optional<std::wstring> value = Value(kSettings, kMute);
  if (!value) return;
  if (*value != L"0" && *value != L"1") {
    SayBadValue(kSettings, kMute, *value, L"Mute is 0 or 1", L"using 0");
    return;
  }
  mute_ = *value == L"1";
}

void Settings::LoadGraphics() {
  const std::optional<std::wstring> value = Value(kSettings, kGraphics);
  if (!value) return;
  const std::pair<const wchar_t*, GraphicsPath> kPaths[] = {
      {L"auto", GraphicsPath::kAuto}, {L"software", GraphicsPath::kSoftware}, {L"opengl", GraphicsPath::kOpenGl}};
  for (const auto& [name, path] : kPaths) {
    if (Lower(*value) != name) continue;
    graphics_ = path;
    return;
  }
  SayBadValue(kSettings, kGraphics, *value, L"Graphics is auto, software or opengl", L"using auto");
}

void Settings::LoadZoom() {
  const std::wstring hosts = KeyList(kZoom);
  for (const wchar_t* host = hosts.c_str(); *host; host += std::wcslen(host) + 1) {
    const std::wstring value = Value(kZoom, host).value_or(L"");
    const std::optional<int> percent = ParsePercent(value);
    if (!percent || *percent < kMinZoom || *percent > kMaxZoom) {
      SayBadValue(kZoom, host, value, L"a zoom is a percentage from 25 to 500", L"using 100");
      continue;
    }
    zoom_[Lower(host)] = *percent;
  }
}

// A value the file holds, or nothing when the key is absent.
std::optional<std::wstring> Settings::Value(const wchar_t* section, const std::wstring& key) const {
  const wchar_t kAbsent[] = L"\x1F";
  wchar_t buffer[512] = {};
  GetPrivateProfileStringW(section, key.c_str(), kAbsent, buffer, static_cast<DWORD>(std::size(buffer)), file_.c_str());
  if (std::wstring(buffer) == kAbsent) return std::nullopt;
  return std::wstring(buffer);
}

// The section's key names, each ended by a null, the list by a second one.
std::wstring Settings::KeyList(const wchar_t* section) const {
  for (DWORD size = 1024;; size *= 4) {
    std::wstring buffer(size, L'\0');
    const DWORD length = GetPrivateProfileStringW(section, nullptr, L"", buffer.data(), size, file_.c_str());
    if (length + 2 < size) return buffer.substr(0, length + 1);
  }
}

void Settings::Say(int line, const std::wstring& what) const {
  const std::wstring where = line > 0 ? file_ + L":" + std::to_wstring(line) : file_;
  OutputDebugStringW((where + L": " + what).c_str());
}

void Settings::SayBadValue(const wchar_t* section, const std::wstring& key, const std::wstring& value,
                           const std::wstring& what, const std::wstring& fallback) const {
  Say(LineOf(text_, section, key), what + L" in " + key + L"=" + value + L"; " + fallback);
}

void Settings::SetMute(bool mute) {
  mute_ = mute;
  Save(kSettings, kMute, mute ? L"1" : L"0");
}

int Settings::ZoomPercent(const std::wstring& host) const {
  const auto it = zoom_.find(Lower(host));
  return it == zoom_.end() ? 100 : it->second;
}

// 100 % is every site's zoom until the player changes it: its key goes.
void Settings::SetZoomPercent(const std::wstring& host, int percent) {
  if (host.empty()) return;
  percent = std::clamp(percent, kMinZoom, kMaxZoom);
  if (percent == 100) {
    zoom_.erase(Lower(host));
    Save(kZoom, Lower(host), nullptr);
    return;
  }
  zoom_[Lower(host)] = percent;
  Save(kZoom, Lower(host), std::to_wstring(percent).c_str());
}

// A change that cannot be written still holds until the program ends; the player is told once.
void Settings::Save(const wchar_t* section, const std::wstring& key, const wchar_t* value) {
  if (file_.empty() || leftAlone_) return;
  if (WritePrivateProfileStringW(section, key.c_str(), value, file_.c_str())) return;
  if (saveFailed_) return;
  saveFailed_ = true;
  const DWORD error = GetLastError();
  Say(0, L"cannot save " + key + L"=" + (value ? value : L"") + L" (error " + std::to_wstring(error) +
             (error == ERROR_ACCESS_DENIED ? L", no write permission" : L"") +
             L"); changes to the settings last until tessvane closes");
}

Settings& PlayerSettings() {
  static Settings defaults{std::wstring()};
  return defaults;
}

void OpenPlayerSettings(const std::wstring& folder) {
  if (folder.empty()) return;
  PlayerSettings() = Settings(folder + L"tessvane.ini");
}
