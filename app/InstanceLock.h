// One running copy of the program per profile and its data folder: two engines on one cache would
// corrupt it.
// Made and destroyed on the main thread by the entry function, which owns it; holds a named
// mutex for its whole life, and the system frees the mutex when the process dies.
#pragma once

#include <windows.h>

#include <string>

class InstanceLock {
 public:
  explicit InstanceLock(const std::wstring& dataFolder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when another copy already holds the data folder.
  bool HeldElsewhere() const { return m_bHeldElsewhere; }
  // Brings the other copy's visible window to the front; false when it shows none yet.
  static bool ActivateRunningInstance();

 private:
  // The mutex name for a data folder: folder separators are not allowed in a name.
  static std::wstring MutexName(const std::wstring& dataFolder);

  HANDLE m_hMutex = NULL;
  bool m_bHeldElsewhere = false;
};
