/*
 * Drives the pointer and keyboard and reads the screen by running command-line tools and parsing
 * their text output. Clicks and drags first go through MoveMouse and stop if it fails.
 */
#include "support/Xdo.h"

#include "support/ChildProcess.h"
#include "support/WindowSearch.h"

#include <cstdio>

namespace testsupport {
namespace {

bool Ok(const std::vector<std::string>& args) { return RunCommand(args).exitCode == 0; }

}  // namespace

std::string Xdo::Run(const std::vector<std::string>& args) { return RunCommand(args).output; }

std::string Xdo::ColourAt(int x, int y) {
  const std::string pixel = Run({"import", "-window", "root", "-crop",
                                 "1x1+" + std::to_string(x) + "+" + std::to_string(y), "-depth", "8", "txt:-"});
  // Searching starts after the first line, a header. From "0,0: (18,52,86)" on the next line the
  // result is "18,52,86".
  const auto open = pixel.find('(', pixel.find('\n'));
  const auto close = pixel.find(')', open);
  return open == std::string::npos || close == std::string::npos ? "" : pixel.substr(open + 1, close - open - 1);
}

bool Xdo::MoveMouse(int x, int y) {
  // --sync waits for the pointer to move, which it never does when it is there already.
  const std::string here = Run({"xdotool", "getmouselocation"});
  // The trailing space ends the second number, so a pointer at "y:34" is not taken for one at
  // "y:3".
  if (here.rfind("x:" + std::to_string(x) + " y:" + std::to_string(y) + " ", 0) == 0) return true;
  return Ok({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
}

bool Xdo::Click(int x, int y, int button) {
  return MoveMouse(x, y) && Ok({"xdotool", "click", std::to_string(button)});
}

bool Xdo::DoubleClick(int x, int y) {
  return MoveMouse(x, y) && Ok({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
}

bool Xdo::Drag(int fromX, int fromY, int toX, int toY) {
  if (!MoveMouse(fromX, fromY) || !Ok({"xdotool", "mousedown", "1"})) return false;
  constexpr int kSteps = 10;
  bool moved = true;
  for (int i = 1; i <= kSteps && moved; ++i) {
    // Multiplying before dividing makes step 10 land exactly on the target: from 100 to 125, step
    // 3 gives 107 and step 10 gives 125.
    moved = Ok({"xdotool", "sleep", "0.03", "mousemove", std::to_string(fromX + (toX - fromX) * i / kSteps),
                std::to_string(fromY + (toY - fromY) * i / kSteps)});
  }
  // The button is released even after a failed move, or it would stay pressed for whatever input
  // follows.
  return Ok({"xdotool", "sleep", "0.05", "mouseup", "1"}) && moved;
}

bool Xdo::Key(const std::string& keysym) { return Ok({"xdotool", "key", keysym}); }

std::vector<unsigned long> Xdo::SearchByName(const std::string& name) { return WindowSearch::Visible(name); }

ScreenRect Xdo::WorkArea() {
  // "_NET_WORKAREA(CARDINAL) = 0, 0, 1280, 774"
  const std::string out = Run({"xprop", "-root", "_NET_WORKAREA"});
  ScreenRect r;
  const auto eq = out.find('=');
  if (eq == std::string::npos) return r;
  // Only the first four numbers, the first desktop's, are read; fields that do not parse keep
  // their zero.
  std::sscanf(out.c_str() + eq + 1, " %d, %d, %d, %d", &r.x, &r.y, &r.width, &r.height);
  return r;
}

}  // namespace testsupport
