// System-wide hot keys behind RegisterHotKey: passive key grabs on the X root window whose presses
// become WM_HOTKEY in the registering window's queue; GUI thread only. The registry owns the grabs
// until UnregisterHotKey or the window's destruction.
#pragma once

#include <windows.h>

#include <map>
#include <set>
#include <utility>

namespace win32 {

class HotKeys {
 public:
  static HotKeys& Instance();
  // False, with the last error set and the reason reported, when the id is taken, the key has no
  // X key code, or another program holds the combination (reported the first time only).
  bool Register(HWND hwnd, int id, UINT modifiers, UINT virtualKey);
  bool Unregister(HWND hwnd, int id);
  void RemoveAll(HWND hwnd);
  // The registration a root-window key press or release matches, a press posted as WM_HOTKEY;
  // false when none matches.
  bool Dispatch(unsigned keycode, unsigned state, bool press);

 private:
  struct Grab {
    unsigned keycode = 0;
    unsigned modifiers = 0;  // X modifier mask, without the lock keys
    UINT winModifiers = 0;
    UINT virtualKey = 0;
    bool noRepeat = false;
    bool down = false;
  };
  using Key = std::pair<HWND, int>;

  HotKeys();
  void ReportTaken(unsigned keycode, unsigned modifiers);
  std::map<Key, Grab> grabs_;
  // Combinations found held by another program, as key code and X modifier mask.
  std::set<std::pair<unsigned, unsigned>> taken_;
};

}  // namespace win32
