#include "app/InstanceLock.h"

#include <algorithm>

#include "config/Profile.h"
#include "config/ProgramNames.h"

InstanceLock::InstanceLock(const std::wstring& dataFolder) {
  m_hMutex = CreateMutexW(NULL, FALSE, MutexName(dataFolder).c_str());
  m_bHeldElsewhere = m_hMutex != NULL && GetLastError() == ERROR_ALREADY_EXISTS;
}

InstanceLock::~InstanceLock() {
  if (m_hMutex) CloseHandle(m_hMutex);
}

bool InstanceLock::ActivateRunningInstance() {
  // Both the start window and the game window carry the class and the profile's title; only one
  // is visible.
  HWND hwnd = FindWindowW(kSkinnedWindowClass, Profile::Marked(kProgramTitle).c_str());
  if (!hwnd) return false;
  ShowWindow(hwnd, SW_RESTORE);
  SetForegroundWindow(hwnd);
  return true;
}

std::wstring InstanceLock::MutexName(const std::wstring& dataFolder) {
  std::wstring folder = dataFolder;
  std::replace_if(
      folder.begin(), folder.end(), [](wchar_t c) { return c == L'/' || c == L'\\'; }, L'!');
  // The profile's name as well: every profile whose folder is unusable gets an empty folder name
  // here, and must still not hand over to another profile.
  return Profile::Marked(L"Local\\Varnholt") + L"!" + folder;
}
