#include "game/ScreenshotFile.h"

#include <shlobj.h>

#include <cstdio>
#include <iterator>
#include <utility>

#include "config/ProgramNames.h"

namespace {

const wchar_t kSeparator = L'/';

// A second's screenshots past this many would be a key held down, not a player's choice.
const int kAttemptsPerSecond = 100;

// What the player can do something about, for the errors a save meets.
std::wstring CauseOf(DWORD error) {
  static const std::pair<DWORD, const wchar_t*> kCauses[] = {
      {ERROR_ACCESS_DENIED, L"no write permission"},
      {ERROR_DISK_FULL, L"the disk is full"},
      {ERROR_WRITE_PROTECT, L"the disk is read-only"},
      {ERROR_PATH_NOT_FOUND, L"it cannot be made"},
  };
  for (const auto& [code, cause] : kCauses) {
    if (code == error) return cause;
  }
  return L"error " + std::to_wstring(error);
}

}  // namespace

std::wstring ScreenshotFile::FileName(const SYSTEMTIME& time, int attempt) {
  wchar_t name[64];
  std::swprintf(name, std::size(name), L"%04u-%02u-%02u %02u-%02u-%02u", time.wYear, time.wMonth, time.wDay, time.wHour,
                time.wMinute, time.wSecond);
  const std::wstring suffix = attempt > 1 ? L" (" + std::to_wstring(attempt) + L")" : L"";
  return std::wstring(kProgramTitle) + L" " + name + suffix + L".png";
}

ScreenshotFile::Outcome ScreenshotFile::Failed(const std::wstring& folder, const std::wstring& cause) {
  return Outcome{false, folder, L"Cannot save the screenshot in " + folder + L": " + cause};
}

// The pictures folder is made when it is missing, as Windows makes it for a new user.
ScreenshotFile::Outcome ScreenshotFile::Save(const std::vector<unsigned char>& png) {
  wchar_t pictures[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_MYPICTURES, nullptr, SHGFP_TYPE_CURRENT, pictures))) {
    return Outcome{false, L"", L"Cannot save the screenshot: there is no pictures folder"};
  }
  const std::wstring folder = std::wstring(pictures) + kSeparator + kProgramTitle;
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_MYPICTURES | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, pictures))) {
    return Failed(pictures, CauseOf(GetLastError()));
  }
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return Failed(folder, CauseOf(GetLastError()));
  }
  return WriteNew(folder, png);
}

ScreenshotFile::Outcome ScreenshotFile::WriteNew(const std::wstring& folder, const std::vector<unsigned char>& png) {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  for (int attempt = 1; attempt <= kAttemptsPerSecond; ++attempt) {
    const std::wstring path = folder + kSeparator + FileName(now, attempt);
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) continue;
    if (file == INVALID_HANDLE_VALUE) return Failed(folder, CauseOf(GetLastError()));
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, png.data(), static_cast<DWORD>(png.size()), &written, nullptr);
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (wrote && written == png.size()) return Outcome{true, path, L""};
    DeleteFileW(path.c_str());
    return Failed(folder, CauseOf(error));
  }
  return Failed(folder, L"too many screenshots in one second");
}
