/*
 * Runs an Xvfb server and, unless NoManager is chosen, icewm on it, each confirmed by polling over
 * Xlib instead of a fixed delay. Start keeps a strict order: the server reports its display number
 * through a pipe, that number becomes name_, and only then are icewm's settings written and icewm
 * started with name_ as DISPLAY. The chosen manager_ decides both whether icewm offers a tray and
 * whether readiness waits for one. Destruction undoes this in reverse.
 */
#include "support/VirtualDisplay.h"

#include "support/ChildProcess.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>

namespace testsupport {
namespace {

constexpr auto kStartDeadline = std::chrono::seconds(20);

bool PollUntil(const std::function<bool()>& ready) {
  const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
  while (std::chrono::steady_clock::now() < deadline) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool HasProperty(Display* display, const char* name) {
  // True asks only for an existing atom: a name no client has interned cannot be a property yet.
  const Atom atom = XInternAtom(display, name, True);
  if (atom == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  // Length 16 counts 32-bit units, so at most 64 bytes come back; enough to tell whether the
  // property holds anything.
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), atom, 0, 16, False, AnyPropertyType, &type,
                                        &format, &count, &remaining, &data);
  if (data) XFree(data);
  return status == Success && count > 0;
}

bool HasSelectionOwner(Display* display, const char* name) {
  const Atom atom = XInternAtom(display, name, False);
  return XGetSelectionOwner(display, atom) != None;
}

// Ready when the manager announces itself, owns the tray selection and has published a work area.
bool IceWmReady(const std::string& name, bool tray) {
  // Opened anew for each poll, so no connection is left behind between tries.
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return false;
  const bool ready = HasProperty(display, "_NET_SUPPORTING_WM_CHECK") && HasProperty(display, "_NET_WORKAREA") &&
                     (!tray || HasSelectionOwner(display, "_NET_SYSTEM_TRAY_S0"));
  XCloseDisplay(display);
  return ready;
}

bool DisplayAnswers(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return false;
  XCloseDisplay(display);
  return true;
}

}  // namespace

VirtualDisplay::VirtualDisplay(WindowManager manager, int width, int height)
    : manager_(manager), width_(width), height_(height) {}

VirtualDisplay::~VirtualDisplay() {
  // icewm is a client of the server, so it is stopped first.
  iceWm_.Stop();
  server_.Stop();
  // home_ stays empty when no icewm was set up.
  if (!home_.empty()) std::filesystem::remove_all(home_);
}

bool VirtualDisplay::StartServer() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const std::string screen = std::to_string(width_) + "x" + std::to_string(height_) + "x24";
  // -displayfd lets Xvfb pick a free number and write it to the pipe; -noreset keeps it from
  // resetting when the last client leaves, as the polling connections do.
  const bool started = server_.Start(
      {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, {},
      fds[1]);
  // Leaves the child as the only writer, so its exit ends the read.
  close(fds[1]);
  const std::string number = started ? ReadLineWithin(fds[0], kStartDeadline) : std::string();
  close(fds[0]);
  if (number.empty()) {
    std::fprintf(stderr, "VirtualDisplay: Xvfb did not report a display number\n");
    return false;
  }
  // A reported `5` becomes `:5`.
  name_ = ":" + number;
  return PollUntil([this] { return DisplayAnswers(name_); });
}

bool VirtualDisplay::WriteIceWmPreferences() {
  char pattern[] = "/tmp/tessvane-icewm-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  // mkdtemp has replaced the X's in place, so pattern holds the real path.
  home_ = pattern;
  std::filesystem::create_directories(home_ + "/.icewm");
  // No key bindings of icewm's own: the program's global hot keys are free to take.
  std::ofstream(home_ + "/.icewm/keys").flush();
  std::ofstream prefs(home_ + "/.icewm/preferences");
  prefs << "TaskBarShowClock=0\nTaskBarShowCPUStatus=0\nTaskBarShowMEMStatus=0\nTaskBarShowNetStatus=0\n"
           "TaskBarShowMailboxStatus=0\nTaskBarShowAPMStatus=0\nTaskBarShowTray=1\n"
        << "TaskBarEnableSystemTray=" << (manager_ == WindowManager::IceWm ? 1 : 0) << "\n"
        << "ShowTaskBar=1\nTaskBarAtTop=0\nTaskBarAutoHide=0\nTaskBarDoubleHeight=0\nShowWelcome=0\n";
  return static_cast<bool>(prefs);
}

bool VirtualDisplay::StartIceWm() {
  if (!WriteIceWmPreferences()) return false;
  const std::map<std::string, std::string> env = {{"DISPLAY", name_},
                                                  {"HOME", home_},
                                                  {"ICEWM_PRIVCFG", home_ + "/.icewm"},
                                                  {"XDG_CONFIG_HOME", home_ + "/.config"}};
  if (!iceWm_.Start({"icewm"}, env)) return false;
  // With its tray turned off icewm would not own the selection, so only WindowManager::IceWm waits
  // for it.
  if (PollUntil([this] { return IceWmReady(name_, manager_ == WindowManager::IceWm); })) return true;
  std::fprintf(stderr, "VirtualDisplay: icewm did not become ready on %s\n", name_.c_str());
  return false;
}

bool VirtualDisplay::Start() {
  if (!StartServer()) return false;
  return manager_ == WindowManager::NoManager || StartIceWm();
}

}  // namespace testsupport
