/*
 * Asks Windows for the running program's path on the first call and keeps the result for later
 * ones.
 */
#include "config/ExecutableFolder.h"

#include <windows.h>

namespace {

std::wstring FindExecutableFolder() {
  wchar_t path[MAX_PATH * 4] = {};
  const DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH * 4);
  // The length leaves out the terminator and is 0 when the call fails.
  const std::wstring file(path, length);
  return file.substr(0, file.rfind(L'/') + 1);
}

}  // namespace

const std::wstring& GetExecutableFolder() {
  static const std::wstring folder = FindExecutableFolder();
  return folder;
}
