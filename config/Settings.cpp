/*
 * Keeps the player's settings in memory, loaded from one ini file when a Settings is built, and
 * writes each change back through the Windows profile functions. The constructor sets the default
 * keys, reads the file into lines_, reports stray lines, and then lets each loader look up its own
 * entries; a bad value is reported to the debugger output and replaced by a fallback. A file that
 * cannot be read or is not text sets leftAlone_, which stops both loading and saving.
 * PlayerSettings holds the shared instance, and OpenPlayerSettings replaces its contents with
 * those of the file.
 */
#include "config/Settings.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "config/WideText.h"
#include "include/cef_base.h"

namespace {

const wchar_t kSettings[] = L"Settings";
const wchar_t kZoom[] = L"Zoom";
const wchar_t kBossKey[] = L"BossKey";
const wchar_t kMute[] = L"Mute";
const wchar_t kScreenshot[] = L"Screenshot";
const wchar_t kAlwaysOnTop[] = L"AlwaysOnTop";
const wchar_t kGameWindow[] = L"GameWindow";
// ParseGamePlace compares these two with the player's word in lower case, so they must stay lower
// case themselves.
const wchar_t kMaximized[] = L"maximized";
const wchar_t kNormal[] = L"normal";
const wchar_t kGraphics[] = L"Graphics";
// LoadZoom refuses a percentage outside these limits, while SetZoomPercent pulls it to the nearer
// one. LoadZoom's message spells the numbers out, so change them together.
const int kMinZoom = 25;
const int kMaxZoom = 500;

// The length of the UTF-8 sequence that starts at `at`, or 0 when the bytes there are not one. Each
// lead byte allows its own range of second bytes (RFC 3629), so an overlong form, a surrogate and a
// code point past U+10FFFF are no text, as they are none to the profile functions.
size_t SequenceAt(const std::string& text, size_t at) {
  struct Lead {
    unsigned char first, last;  // the lead bytes
    size_t length;
    unsigned char low, high;  // the second byte's range
  };
  // Bytes in no row, 0x80 to 0xC1 and 0xF5 to 0xFF, cannot start a sequence. The narrowed rows do
  // the rest: 0xE0 0x9F is refused because 0xE0 needs at least 0xA0 after it.
  static const Lead kLeads[] = {
      {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
      {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
      {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
  };
  const auto byte = static_cast<unsigned char>(text[at]);
  // A null byte is kept out of the ASCII case and matches no lead byte either, so it falls through
  // to 0.
  if (byte != 0 && byte < 0x80) return 1;
  for (const Lead& lead : kLeads) {
    if (byte < lead.first || byte > lead.last) continue;
    // A sequence cut off by the end of the text is refused here, before the reads below could run
    // past it.
    if (at + lead.length > text.size()) return 0;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < lead.low || second > lead.high) return 0;
    for (size_t i = 2; i < lead.length; ++i) {
      if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    }
    return lead.length;
  }
  return 0;
}

// The offset of the first byte that keeps `text` from being UTF-8 text (a null byte is one); npos
// when it is text.
size_t FirstNonText(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    const size_t length = SequenceAt(text, at);
    // Stopping at 0 also guarantees that each round moves forward. A UTF-16 file with a byte order
    // mark stops at offset 0, since neither 0xFE nor 0xFF is a lead byte.
    if (length == 0) return at;
    at += length;
  }
  return std::string::npos;
}

// A percentage as the player writes it: digits, with or without a '%'.
std::optional<int> ParsePercent(std::wstring text) {
  if (!text.empty() && text.back() == L'%') text.pop_back();
  // Four digits at most keep stoi from overflowing; the caller checks the range. "150%" gives 150,
  // while "%" alone is empty by now and gives nothing.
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
  // fread returns 0 both at the end and on an error, so this check keeps a half-read file from
  // passing for the whole one.
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

// What the player can do something about, for the errors a save meets.
std::wstring CauseOf(DWORD error) {
  static const std::pair<DWORD, const wchar_t*> kCauses[] = {
      {ERROR_ACCESS_DENIED, L"no write permission"},
      {ERROR_DISK_FULL, L"the disk is full"},
      {ERROR_WRITE_PROTECT, L"the disk is read-only"},
  };
  for (const auto& [code, cause] : kCauses) {
    // The comma joins the cause to the error number in Save's message, as in "(error 5, no write
    // permission)"; a code not listed adds nothing.
    if (code == error) return std::wstring(L", ") + cause;
  }
  return std::wstring();
}

// A whole number with an optional minus sign, small enough for a screen coordinate.
std::optional<LONG> ParseCoordinate(const std::wstring& text) {
  // The index of the first digit. A lone "-" has nothing after it and is refused, and the limit of
  // six digits keeps both stol and the sums in ParseGamePlace within a LONG.
  const size_t digits = !text.empty() && text[0] == L'-' ? 1 : 0;
  if (text.size() == digits || text.size() > digits + 6 ||
      text.find_first_not_of(L"0123456789", digits) != std::wstring::npos)
    return std::nullopt;
  return std::stol(text);
}

std::vector<std::wstring> SplitAtCommas(const std::wstring& text) {
  // Starts with one part, so empty text gives one empty part. Spaces are kept: "10, 20" yields "
  // 20", which ParseCoordinate refuses.
  std::vector<std::wstring> parts(1);
  for (wchar_t c : text) {
    if (c == L',') {
      parts.emplace_back();
      continue;
    }
    parts.back().push_back(c);
  }
  return parts;
}

// "left,top,width,height[,normal|maximized]", with a size of at least one pixel.
std::optional<GamePlace> ParseGamePlace(const std::wstring& text) {
  const std::vector<std::wstring> parts = SplitAtCommas(text);
  if (parts.size() != 4 && parts.size() != 5) return std::nullopt;
  std::optional<LONG> numbers[4];
  for (int i = 0; i < 4; ++i) {
    numbers[i] = ParseCoordinate(parts[i]);
    if (!numbers[i]) return std::nullopt;
  }
  if (*numbers[2] <= 0 || *numbers[3] <= 0) return std::nullopt;
  // Four parts without a state mean a normal window.
  const std::wstring state = parts.size() == 5 ? Lower(parts[4]) : kNormal;
  if (state != kNormal && state != kMaximized) return std::nullopt;
  GamePlace place;
  // The file holds a size but RECT holds edges: "100,50,800,600" becomes left 100, top 50, right
  // 900, bottom 650.
  place.rect = RECT{*numbers[0], *numbers[1], *numbers[0] + *numbers[2], *numbers[1] + *numbers[3]};
  place.maximized = state == kMaximized;
  return place;
}

// The reverse of ParseGamePlace: edges are turned back into width and height, and the state is
// written out even when it is normal.
std::wstring GamePlaceText(const GamePlace& place) {
  const RECT& rc = place.rect;
  return std::to_wstring(rc.left) + L"," + std::to_wstring(rc.top) + L"," + std::to_wstring(rc.right - rc.left) + L"," +
         std::to_wstring(rc.bottom - rc.top) + L"," + (place.maximized ? kMaximized : kNormal);
}

std::wstring Hex(unsigned char byte) {
  const wchar_t digits[] = L"0123456789ABCDEF";
  return std::wstring(L"0x") + digits[byte >> 4] + digits[byte & 15];
}

}  // namespace

Settings::Settings(std::wstring file) : file_(std::move(file)) {
  // The defaults come first because the key loaders leave these members alone when their entry is
  // missing or bad.
  bossKey_ = HotKeyName::Parse(kDefaultBossKey).hotKey;
  screenshotKey_ = HotKeyName::Parse(kDefaultScreenshotKey).hotKey;
  if (file_.empty()) return;
  ReadText();
  if (leftAlone_) return;
  SayStrayLines();
  LoadSettings();
  LoadBossKey();
  LoadMute();
  LoadScreenshotKey();
  LoadAlwaysOnTop();
  LoadGameWindow();
  LoadGraphics();
  LoadZoom();
}

// The file is read once, by the profile functions' rules (SettingsLines); changes are written
// through them.
void Settings::ReadText() {
  // A missing file is no error: lines_ stays empty, the loaders find nothing, and leftAlone_ stays
  // false so that a later save can create the file.
  if (GetFileAttributesW(file_.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  const std::optional<std::string> bytes = BytesOf(Utf8(file_));
  if (!bytes) {
    leftAlone_ = true;
    Say(0, L"cannot be read; the settings are the defaults until tessvane closes, and the file is left as it is");
    return;
  }
  const std::string& text = *bytes;
  const size_t bad = FirstNonText(text);
  if (bad == std::string::npos) {
    lines_ = SettingsLines(text);
    return;
  }
  leftAlone_ = true;
  const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(bad), '\n'));
  Say(line, L"not a text file (byte " + Hex(static_cast<unsigned char>(text[bad])) +
                L"); the settings are the defaults until tessvane closes, and the file is left as it is");
}

void Settings::SayStrayLines() const {
  std::vector<std::pair<int, std::wstring>> said;
  for (const SettingsLines::Line& line : lines_.OutsideSections())
    said.emplace_back(line.number, L"a setting outside any section in " + line.text + L"; it is ignored");
  for (const SettingsLines::Line& section : lines_.Sections()) {
    if (Lower(section.text) != Lower(kSettings) && Lower(section.text) != Lower(kZoom))
      said.emplace_back(section.number, L"unknown section [" + section.text + L"]; its lines are ignored");
  }
  // Unknown sections are not searched, since the loop above has already reported all their lines
  // as ignored.
  for (const wchar_t* section : {L"", kSettings, kZoom}) {
    for (const SettingsLines::Line& line : lines_.NonEntries(section))
      said.emplace_back(line.number, L"not a setting (name=value) in " + line.text + L"; it is ignored");
  }
  // The messages were gathered by kind; sorting the pairs puts them in the order of the file's
  // lines.
  std::sort(said.begin(), said.end());
  for (const auto& [number, what] : said) Say(number, what);
}

void Settings::LoadSettings() {
  for (const SettingsLines::Entry& entry : lines_.Entries(kSettings)) {
    const std::wstring name = Lower(entry.key);
    // Only names are checked here, values in the loaders. A new setting must join this list too,
    // or it is reported as unknown even though its loader reads it.
    const bool known = name == Lower(kBossKey) || name == Lower(kMute) || name == Lower(kScreenshot) ||
                       name == Lower(kAlwaysOnTop) || name == Lower(kGameWindow) || name == Lower(kGraphics);
    if (known) continue;
    SayBadValue(entry, L"unknown setting \"" + entry.key + L"\"", L"it is ignored");
  }
}

void Settings::LoadBossKey() {
  const SettingsLines::Entry* entry = lines_.Find(kSettings, kBossKey);
  if (!entry) return;
  const HotKeyName::Parsed parsed = HotKeyName::Parse(entry->value);
  if (!parsed.error.empty()) {
    SayBadValue(*entry, parsed.error, std::wstring(L"using ") + kDefaultBossKey);
    return;
  }
  // "none" gets here as well, with an empty hotKey that turns the key off; a bad name has returned
  // above and keeps the default.
  bossKey_ = parsed.hotKey;
  bossKeyName_ = entry->value;
}

void Settings::LoadMute() { mute_ = LoadSwitch(kMute, false); }

void Settings::LoadAlwaysOnTop() { alwaysOnTop_ = LoadSwitch(kAlwaysOnTop, false); }

bool Settings::LoadSwitch(const wchar_t* key, bool fallback) const {
  const SettingsLines::Entry* entry = lines_.Find(kSettings, key);
  if (!entry) return fallback;
  // Nothing but the exact digits counts: "yes" or "01" is reported and gives the fallback.
  if (entry->value != L"0" && entry->value != L"1") {
    SayBadValue(*entry, std::wstring(key) + L" is 0 or 1", fallback ? L"using 1" : L"using 0");
    return fallback;
  }
  return entry->value == L"1";
}

void Settings::LoadScreenshotKey() {
  const SettingsLines::Entry* entry = lines_.Find(kSettings, kScreenshot);
  if (!entry) return;
  const HotKeyName::Parsed parsed = HotKeyName::Parse(entry->value);
  if (!parsed.error.empty()) {
    SayBadValue(*entry, parsed.error, std::wstring(L"using ") + kDefaultScreenshotKey);
    return;
  }
  screenshotKey_ = parsed.hotKey;
}

void Settings::LoadGameWindow() {
  const SettingsLines::Entry* entry = lines_.Find(kSettings, kGameWindow);
  if (!entry) return;
  // Text that does not parse leaves gameWindow_ empty, the same as having no entry.
  gameWindow_ = ParseGamePlace(entry->value);
  if (gameWindow_) return;
  SayBadValue(*entry, L"GameWindow is left,top,width,height then normal or maximized",
              L"the game window opens in its first place");
}

void Settings::LoadGraphics() {
  const SettingsLines::Entry* entry = lines_.Find(kSettings, kGraphics);
  if (!entry) return;
  const std::pair<const wchar_t*, GraphicsPath> kPaths[] = {
      {L"auto", GraphicsPath::kAuto}, {L"software", GraphicsPath::kSoftware}, {L"opengl", GraphicsPath::kOpenGl}};
  for (const auto& [name, path] : kPaths) {
    // The value is lowered before the comparison, so "OpenGL" matches, and the names in kPaths
    // must be lower case.
    if (Lower(entry->value) != name) continue;
    graphics_ = path;
    return;
  }
  SayBadValue(*entry, L"Graphics is auto, software or opengl", L"using auto");
}

void Settings::LoadZoom() {
  for (const SettingsLines::Entry& entry : lines_.Entries(kZoom)) {
    const std::optional<int> percent = ParsePercent(entry.value);
    if (!percent || *percent < kMinZoom || *percent > kMaxZoom) {
      SayBadValue(entry, L"a zoom is a percentage from 25 to 500", L"using 100");
      // A refused entry stays out of zoom_, and ZoomPercent answers 100 for a host it does not
      // find there.
      continue;
    }
    zoom_[Lower(entry.key)] = *percent;
  }
}

void Settings::Say(int line, const std::wstring& what) const {
  const std::wstring where = line > 0 ? file_ + L":" + std::to_wstring(line) : file_;
  OutputDebugStringW((where + L": " + what).c_str());
}

void Settings::SayBadValue(const SettingsLines::Entry& entry, const std::wstring& what,
                           const std::wstring& fallback) const {
  // For the line Mute=yes this reads "Mute is 0 or 1 in Mute=yes; using 0".
  Say(entry.line, what + L" in " + entry.key + L"=" + entry.value + L"; " + fallback);
}

void Settings::SetMute(bool mute) {
  // Memory is changed before the file, here and in the other setters, so the new value holds even
  // when Save writes nothing.
  mute_ = mute;
  Save(kSettings, kMute, mute ? L"1" : L"0");
}

void Settings::SetAlwaysOnTop(bool onTop) {
  alwaysOnTop_ = onTop;
  Save(kSettings, kAlwaysOnTop, onTop ? L"1" : L"0");
}

void Settings::SetGameWindow(const GamePlace& place) {
  gameWindow_ = place;
  Save(kSettings, kGameWindow, GamePlaceText(place).c_str());
}

int Settings::ZoomPercent(const std::wstring& host) const {
  const auto it = zoom_.find(Lower(host));
  return it == zoom_.end() ? 100 : it->second;
}

// 100 % is every site's zoom until the player changes it: its key goes.
void Settings::SetZoomPercent(const std::wstring& host, int percent) {
  if (host.empty()) return;
  // Clamped before the test for 100 and before storing, so LoadZoom accepts what is written: 600
  // is kept as 500, and 10 as 25.
  percent = std::clamp(percent, kMinZoom, kMaxZoom);
  if (percent == 100) {
    zoom_.erase(Lower(host));
    // A null value makes the profile function delete the key instead of writing an empty one.
    Save(kZoom, Lower(host), nullptr);
    return;
  }
  zoom_[Lower(host)] = percent;
  Save(kZoom, Lower(host), std::to_wstring(percent).c_str());
}

// A change that cannot be written still holds until the program ends; the player is told once.
void Settings::Save(const wchar_t* section, const std::wstring& key, const wchar_t* value) {
  // With no path there is nowhere to write, and a file that ReadText promised to leave as it is
  // must not be touched.
  if (file_.empty() || leftAlone_) return;
  if (WritePrivateProfileStringW(section, key.c_str(), value, file_.c_str())) return;
  if (saveFailed_) return;
  saveFailed_ = true;
  // Fetched before the message is built, because calls made while building it could change the
  // thread's last error.
  const DWORD error = GetLastError();
  Say(0, L"cannot save " + key + L"=" + (value ? value : L"") + L" (error " + std::to_wstring(error) + CauseOf(error) +
             L"); changes to the settings last until tessvane closes");
}

// Taken while the program starts, on its main thread, before any engine callback can run.
const DWORD g_dwSettingsThread = GetCurrentThreadId();

// The settings are the main thread's: an engine callback that reached them would race the windows
// under the real engine's threads, so the builds that check threads stop there, naming it.
Settings& PlayerSettings() {
#if !defined(NDEBUG) || defined(DCHECK_ALWAYS_ON)
  if (GetCurrentThreadId() != g_dwSettingsThread) {
    std::fprintf(stderr, "the player's settings reached off the main thread\n");
    std::abort();
  }
#endif
  // Built on the first call with no path, so until OpenPlayerSettings runs callers get the
  // defaults and their changes are not written anywhere.
  static Settings defaults{std::wstring()};
  return defaults;
}

void OpenPlayerSettings(const std::wstring& folder) {
  if (folder.empty()) return;
  // Assigns into the shared object, so references already taken from PlayerSettings stay valid and
  // see the loaded values. The name is simply appended, so the folder must end with a separator.
  PlayerSettings() = Settings(folder + L"tessvane.ini");
}
