// Real input and window queries through XTEST, xdotool, xwininfo and xprop on the current DISPLAY.
// Stateless; every call runs one command to completion on the calling thread. Input is sent with
// XTEST, so it reaches windows exactly as a user's would (through the window manager, if any).
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class Xdo {
 public:
  static bool MoveMouse(int x, int y);
  static bool Click(int x, int y, int button = 1);
  static bool DoubleClick(int x, int y);
  // Press at `from`, move in steps to `to`, release.
  static bool Drag(int fromX, int fromY, int toX, int toY);
  // A key by X keysym name ("Escape", "Return", "F1", "a"), or a chord of them held in order
  // ("ctrl+shift+F12"; ctrl, alt, shift and super name the left modifier keys).
  static bool Key(const std::string& keys);
  // X window ids whose name matches the regular expression `name` (only visible ones).
  static std::vector<unsigned long> SearchByName(const std::string& name);
  // _NET_WORKAREA of the first desktop; empty rectangle when not published.
  static ScreenRect WorkArea();
  // The colour a player sees at a point of the screen, as "r,g,b"; empty when it cannot be read.
  static std::string ColourAt(int x, int y);
  // Output of an arbitrary command (xprop, xwininfo, ...); empty on failure.
  static std::string Run(const std::vector<std::string>& args);
};

}  // namespace testsupport
