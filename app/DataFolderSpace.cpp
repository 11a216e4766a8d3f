#include "app/DataFolderSpace.h"

namespace {

// Below this the engine's databases and the settings file cannot be written whole.
const ULONGLONG kLeastRoom = 4ull << 20;
// Well within the engine's own delay before it writes a new cookie out.
const UINT kCheckEveryMs = 5000;

}  // namespace

std::wstring DataFolderSpace::s_folder;
bool DataFolderSpace::s_saidFull = false;

void DataFolderSpace::Watch(const std::wstring& folder) {
  if (folder.empty()) return;
  s_folder = folder;
  Check();
  SetTimer(NULL, 0, kCheckEveryMs, &DataFolderSpace::OnTimer);
}

void CALLBACK DataFolderSpace::OnTimer(HWND, UINT, UINT_PTR, DWORD) { Check(); }

void DataFolderSpace::Check() {
  ULARGE_INTEGER room = {};
  if (!GetDiskFreeSpaceExW(s_folder.c_str(), &room, NULL, NULL)) return;
  if (room.QuadPart >= kLeastRoom) {
    s_saidFull = false;
    return;
  }
  if (s_saidFull) return;
  s_saidFull = true;
  const std::wstring message =
      L"the disk holding the data folder " + s_folder + L" is full (" + std::to_wstring(room.QuadPart >> 10) +
      L" KiB free): the engine cannot save the login or the pages' storage, nor tessvane its settings; "
      L"free some space soon, or what changes from now on is lost when tessvane closes";
  OutputDebugStringW(message.c_str());
}
