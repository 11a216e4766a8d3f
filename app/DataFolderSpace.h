// Watches the room left on the disk that holds the data folder, from start-up to the end, and says
// each time it runs out that nothing can be saved there. The engine keeps a new login (a cookie) and
// the pages' storage in memory and writes them out some seconds later and at the end: space freed
// soon after the message saves them, while what the engine tried to write to the full disk is lost
// for good, and the settings' changes last only until tessvane closes. Main thread only (a timer of
// the thread's own); the state is the program's one watch.
#pragma once

#include <windows.h>

#include <string>

class DataFolderSpace {
 public:
  // Checks now and every few seconds; nothing for an empty folder (the engine's default is used).
  static void Watch(const std::wstring& folder);

 private:
  static void CALLBACK OnTimer(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
  static void Check();

  static std::wstring s_folder;
  // The disk was said to be full, and has not had room since.
  static bool s_saidFull;
};
