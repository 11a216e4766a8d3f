// A plain top-level window of another X client, as another program of the player's: mapped on the
// current DISPLAY for the object's life, on a connection of its own. Calling thread only.
#pragma once

struct _XDisplay;

namespace testsupport {

class OtherProgramWindow {
 public:
  OtherProgramWindow();
  ~OtherProgramWindow();
  OtherProgramWindow(const OtherProgramWindow&) = delete;
  OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

  // 0 when there is no display to open.
  unsigned long Id() const { return window_; }
  // The client messages sent to the window since the last call: the window is its own client's,
  // so it gets every one sent to it.
  int ClientMessagesSeen();

 private:
  _XDisplay* display_;
  unsigned long window_ = 0;
};

}  // namespace testsupport
