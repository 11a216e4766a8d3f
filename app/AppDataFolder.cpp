#include "app/AppDataFolder.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "config/Profile.h"

namespace {

const wchar_t kSeparator = L'/';
// Named profiles keep their folders together, beside what the default profile keeps.
const wchar_t kProfilesFolder[] = L"tessvane-profiles";

bool EnsureFolder(const std::wstring& folder) {
  if (PathFileExistsW(folder.c_str())) return true;
  return CreateDirectoryW(folder.c_str(), NULL) != FALSE;
}

}  // namespace

bool CreateDirectories(const wchar_t* path) {
  if (!path) return false;
  const std::wstring whole(path);
  for (size_t pos = whole.find(kSeparator); pos != std::wstring::npos; pos = whole.find(kSeparator, pos + 1)) {
    if (!EnsureFolder(whole.substr(0, pos + 1))) return false;
  }
  return EnsureFolder(whole);
}

namespace {

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The folder holds the player's login: one the engine cannot use would lose it silently, so the
// engine keeps its own default instead, and the player's support is told why.
std::wstring UsableFolder(const std::wstring& folder) {
  if (CreateDirectories(folder.c_str()) && IsFolder(folder)) return folder;
  const std::wstring message = L"cannot create the data folder " + folder + L"; the engine keeps its default cache";
  OutputDebugStringW(message.c_str());
  return std::wstring();
}

}  // namespace

std::wstring GetAppDataFolder() {
  // Decided once the system has named the folder, so that a usable folder or the default is
  // settled (and a failure said) only once.
  static bool decided = false;
  static std::wstring folder;
  if (decided) return folder;

  wchar_t buffer[MAX_PATH] = {};
  if (!SHGetSpecialFolderPathW(NULL, buffer, CSIDL_APPDATA, FALSE)) return folder;
  decided = true;
  folder = buffer;
  if (!folder.empty() && folder.back() != kSeparator) folder += kSeparator;
  if (!folder.empty() && !Profile::Name().empty())
    folder += kProfilesFolder + std::wstring(1, kSeparator) + Profile::Name() + kSeparator;
  if (!folder.empty()) folder = UsableFolder(folder);
  return folder;
}
