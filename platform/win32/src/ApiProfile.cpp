// The profile functions of kernel32 over INI files (UTF-8 on disk). Reads are tolerant, as on Windows:
// a missing file, section or key gives the caller's default. As on Windows, each call reads the file
// afresh, so it sees the file as it is at that moment; a caller that reads many values reads the file
// once itself. Writes go to a file beside the target that is renamed over it (FileReplacement).
#include <windows.h>

#include "FileErrors.h"
#include "FileReplacement.h"
#include "IniFile.h"
#include "Text.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>

using namespace win32;

namespace {

// The file's text, or nothing (with the last error set) when it cannot be read.
std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ErrorFromErrno(errno));
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Copies a list of names as "a\0b\0\0"; a list that does not fit is cut and returns size - 2.
DWORD CopyList(const std::vector<std::string>& names, LPWSTR buffer, DWORD size) {
  std::wstring list;
  for (const std::string& name : names) list += Utf8ToWide(name) + L'\0';
  if (size < 2) {
    if (size == 1) buffer[0] = L'\0';
    return 0;
  }
  const bool fits = list.size() + 1 <= size;
  const size_t kept = fits ? list.size() : size - 2;
  std::copy_n(list.begin(), kept, buffer);
  buffer[kept] = L'\0';
  if (!fits) buffer[kept + 1] = L'\0';
  return static_cast<DWORD>(kept);
}

DWORD CopyValue(const std::wstring& value, LPWSTR buffer, DWORD size) {
  return static_cast<DWORD>(CopyOut(value, buffer, static_cast<int>(size)));
}

// Windows drops the default's trailing blanks.
std::wstring DefaultOf(LPCWSTR value) {
  std::wstring text = value ? value : L"";
  text.erase(text.find_last_not_of(L' ') + 1);
  return text;
}

// Parses like Windows: blanks, a sign, then decimal digits or 0x and hex digits; 0 when none.
UINT ParseInt(const std::string& text) { return static_cast<UINT>(std::strtol(text.c_str(), nullptr, 0)); }

}  // namespace

DWORD WINAPI GetPrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR defaultValue, LPWSTR returned,
                                      DWORD size, LPCWSTR fileName) {
  if (!returned || size == 0) return 0;
  const std::optional<std::string> text = fileName ? ReadText(ToFsPath(fileName)) : std::nullopt;
  const IniFile file(text.value_or(std::string()));
  if (!appName) return CopyList(file.Sections(), returned, size);
  if (!keyName) return CopyList(file.Keys(ToUtf8(appName)), returned, size);
  const std::optional<std::string> value = file.Value(ToUtf8(appName), ToUtf8(keyName));
  return CopyValue(value ? Utf8ToWide(*value) : DefaultOf(defaultValue), returned, size);
}

UINT WINAPI GetPrivateProfileIntW(LPCWSTR appName, LPCWSTR keyName, INT defaultValue, LPCWSTR fileName) {
  wchar_t buffer[64];
  if (!appName || !keyName) return static_cast<UINT>(defaultValue);
  if (GetPrivateProfileStringW(appName, keyName, L"", buffer, 64, fileName) == 0)
    return static_cast<UINT>(defaultValue);
  return ParseInt(ToUtf8(buffer));
}

BOOL WINAPI WritePrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR value, LPCWSTR fileName) {
  if (!fileName || !appName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string path = ToFsPath(fileName);
  // A file without its owner's write bit is read-only, as the attribute makes it on Windows (for root too).
  struct stat existing {};
  if (stat(path.c_str(), &existing) == 0 && !(existing.st_mode & S_IWUSR)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const std::optional<std::string> text = ReadText(path);
  if (!text && GetLastError() != ERROR_FILE_NOT_FOUND) return FALSE;
  IniFile file(text.value_or(std::string()));
  const std::string section = ToUtf8(appName);
  if (!keyName)
    file.RemoveSection(section);
  else if (!value)
    file.RemoveKey(section, ToUtf8(keyName));
  else
    file.Set(section, ToUtf8(keyName), ToUtf8(value));
  const int error = FileReplacement::Replace(path, file.Text());
  if (!error) return TRUE;
  SetLastError(ErrorFromErrno(error));
  return FALSE;
}
