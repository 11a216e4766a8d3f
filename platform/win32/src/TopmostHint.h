// Puts a top-level window in the window manager's above layer while it has WS_EX_TOPMOST; GUI thread
// only, operates on records owned by the WindowRegistry. Stateless.
//
// The layer is asked for here rather than through Qt's stay-on-top flag: Qt takes a change of that
// flag as a reason to make the native window anew at its next show, behind the widget's back (the
// widget keeps naming the old one), so a topmost game hidden by the boss key would come back as an
// X window the rest of this layer no longer knows.
#pragma once

namespace win32 {

class Window;

class TopmostHint {
 public:
  // Mapped, the window manager is asked (EWMH client message); unmapped, the state is written into
  // the window's _NET_WM_STATE, which the manager reads when the window is mapped. Call on every
  // change of WS_EX_TOPMOST, before every show and on every new native window.
  static void Apply(const Window& window);
};

}  // namespace win32
