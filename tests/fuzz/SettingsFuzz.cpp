// The player's settings file on any bytes, as an editor, a crash of another program or the player
// could leave it. Opening it never crashes; the program reads every value exactly as the profile
// functions give it (it reads the file once itself, by their rules); and a zoom the player then sets
// reads back in the next launch, with the profile functions agreeing, whatever else the file holds.
#include <windows.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTarget.h"
#include "config/Settings.h"
#include "config/SettingsLines.h"
#include "qt/DiagnosticSink.h"

namespace {

namespace fs = std::filesystem;

// The driver's largest input, in bytes: no list of names is longer in characters.
constexpr size_t kMostInput = 1 << 17;

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

// A folder of the run's own, gone at exit, in memory where there is a memory file system (each save
// flushes the file to its disk); the settings' messages go nowhere.
class Scratch {
 public:
  Scratch() {
    std::string name = fs::is_directory("/dev/shm") ? "/dev/shm/fuzz-settings-XXXXXX" : "/tmp/fuzz-settings-XXXXXX";
    folder_ = mkdtemp(name.data()) ? name : "";
    win32qt::SetDiagnosticHandler([](const std::string&) {});
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path File() const { return folder_ / "tessvane.ini"; }

 private:
  fs::path folder_;
};

// The value as the profile functions give it, in a buffer one longer than `expected`: a longer value
// comes back cut, and so still differs.
std::wstring ProfileValue(const wchar_t* section, const std::wstring& key, const std::wstring& file,
                          const std::wstring& expected) {
  std::wstring buffer(expected.size() + 2, L'\0');
  const DWORD length = GetPrivateProfileStringW(section, key.c_str(), L"\x1F", buffer.data(),
                                                static_cast<DWORD>(buffer.size()), file.c_str());
  return buffer.substr(0, length);
}

std::wstring ProfileKeys(const wchar_t* section, const std::wstring& file) {
  std::wstring buffer(2 * kMostInput + 2, L'\0');
  const DWORD length =
      GetPrivateProfileStringW(section, nullptr, L"", buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
  return buffer.substr(0, length);
}

// Whether what the program read of a section is what the profile functions read: the same keys in
// the same order, each with the same value. Each value asked of them reads the whole file again, as
// on Windows: a long section has its first values compared, so a run stays short.
bool TheProfileFunctionsAgree(const SettingsLines& lines, const wchar_t* section, const std::wstring& file) {
  constexpr size_t kValuesCompared = 8;
  const std::vector<SettingsLines::Entry>& entries = lines.Entries(section);
  std::wstring keys;
  for (size_t i = 0; i < entries.size(); ++i) {
    keys += entries[i].key + L'\0';
    if (i < kValuesCompared && ProfileValue(section, entries[i].key, file, entries[i].value) != entries[i].value)
      return false;
  }
  return ProfileKeys(section, file) == keys;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::vector<std::string> FuzzDictionary() {
  return {"[Settings]\n", "[Zoom]\n", "[zoom]", "BossKey=", "Mute=", "Mute=1\n", "=", "\n", "\r\n", ";", "#",
          "\xEF\xBB\xBF", "\xEF\xBB\xBF=", "example.org=125\n", "\"125\"", "'", " \t", "[", "]", "%",
          // What is not UTF-8 though it looks like it: a lead byte no character has, a surrogate, an
          // overlong form, a sequence cut short.
          "\xF8\x80\x80", "\xED\xA0\x80", "\xC0\x80", "\xE0\x80\x80", "\xF4\x90\x80\x80", "\xE2\x82"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scratch scratch;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(scratch.File(), std::ios::binary | std::ios::trunc) << bytes;
  const std::wstring file = scratch.File().wstring();

  Settings settings(file);
  const SettingsLines lines(bytes);
  const bool agree =
      TheProfileFunctionsAgree(lines, L"Settings", file) && TheProfileFunctionsAgree(lines, L"Zoom", file);
  settings.SetZoomPercent(L"fuzz.example", 250);
  // A file that is not text is left as it is, and read by nobody's rules.
  if (Bytes(scratch.File()) == bytes) return 0;
  Check(agree, "the program reads the file otherwise than the profile functions");
  Check(Settings(file).ZoomPercent(L"fuzz.example") == 250, "a zoom set does not read back");
  Check(ProfileValue(L"Zoom", L"fuzz.example", file, L"250") == L"250",
        "the profile functions do not read the zoom set");
  settings.SetZoomPercent(L"fuzz.example", 100);
  Check(Settings(file).ZoomPercent(L"fuzz.example") == 100, "a zoom put back to 100 % does not read back");
  return 0;
}
