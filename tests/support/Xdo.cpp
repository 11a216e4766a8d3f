#include "support/Xdo.h"

#include "support/ChildProcess.h"
#include "support/WindowSearch.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <memory>
#include <sstream>

namespace testsupport {
namespace {

bool Ok(const std::vector<std::string>& args) { return RunCommand(args).exitCode == 0; }

// The physical keys that type `name` ("ctrl", "F1", "plus"): its key, and Shift where the keysym
// sits on the key's shifted level. A number of the keypad is typed as a player types it, with Num
// Lock on (`numLock`). Empty when no key of the keyboard map types it.
std::vector<KeyCode> KeysFor(Display* display, const std::string& name, bool& numLock) {
  static const std::vector<std::pair<std::string, std::string>> kModifiers = {
      {"ctrl", "Control_L"}, {"alt", "Alt_L"}, {"shift", "Shift_L"}, {"super", "Super_L"}};
  std::string keysymName = name;
  for (const auto& [alias, modifier] : kModifiers)
    if (name == alias) keysymName = modifier;
  const KeySym keysym = XStringToKeysym(keysymName.c_str());
  if (keysym == NoSymbol) return {};
  int first = 0, last = 0;
  XDisplayKeycodes(display, &first, &last);
  for (int level = 0; level < 2; ++level) {
    for (int code = first; code <= last; ++code) {
      if (XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, level) != keysym) continue;
      const bool keypadNumber = level == 1 && IsKeypadKey(keysym);
      numLock = numLock || keypadNumber;
      if (level == 0 || keypadNumber) return {static_cast<KeyCode>(code)};
      return {XKeysymToKeycode(display, XK_Shift_L), static_cast<KeyCode>(code)};
    }
  }
  return {};
}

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

// Pressed through XTEST by the keys' own codes, with no modifier but those named: xdotool's own
// lookup holds Alt with every function key where the keyboard map offers the keysym on an Alt level
// too (xkeyboard-config of Debian testing).
bool Xdo::Key(const std::string& keys) {
  const std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(nullptr), &XCloseDisplay);
  if (!display) return false;
  std::vector<KeyCode> codes;
  bool numLock = false;
  std::istringstream names(keys);
  for (std::string name; std::getline(names, name, '+');) {
    const std::vector<KeyCode> keysOfName = KeysFor(display.get(), name, numLock);
    if (keysOfName.empty()) {
      std::fprintf(stderr, "Xdo::Key: no key types '%s' in '%s'\n", name.c_str(), keys.c_str());
      return false;
    }
    codes.insert(codes.end(), keysOfName.begin(), keysOfName.end());
  }
  const unsigned int numLockMask = numLock ? XkbKeysymToModifiers(display.get(), XK_Num_Lock) : 0;
  if (numLockMask) XkbLockModifiers(display.get(), XkbUseCoreKbd, numLockMask, numLockMask);
  for (const KeyCode code : codes) XTestFakeKeyEvent(display.get(), code, True, CurrentTime);
  for (auto code = codes.rbegin(); code != codes.rend(); ++code)
    XTestFakeKeyEvent(display.get(), *code, False, CurrentTime);
  if (numLockMask) XkbLockModifiers(display.get(), XkbUseCoreKbd, numLockMask, 0);
  XSync(display.get(), False);
  return true;
}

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
