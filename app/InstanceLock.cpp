#include "app/InstanceLock.h"

#include <algorithm>

#include "config/Profile.h"

namespace {

// Both the start window and the game window carry this class and the profile's title; only one
// is visible.
const wchar_t kWindowClass[] = L"XMLWnd";
const wchar_t kWindowTitle[] = L"Varnholt";

}  // namespace

InstanceLock::InstanceLock(const std::wstring& dataFolder) {
  m_hMutex = CreateMutexW(NULL, FALSE, MutexName(dataFolder).c_str());
  m_bHeldElsewhere = m_hMutex != NULL && GetLastError() == ERROR_ALREADY_EXISTS;
}

InstanceLock::~InstanceLock() {
  if (m_hMutex) CloseHandle(m_hMutex);
}

bool InstanceLock::ActivateRunningInstance() {
  HWND hwnd = FindWindowW(kWindowClass, Profile::Marked(kWindowTitle).c_str());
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
