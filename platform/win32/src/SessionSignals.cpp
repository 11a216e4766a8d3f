#include "SessionSignals.h"

#include "Diagnostics.h"
#include "WindowRegistry.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace win32 {
namespace {

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int gPipe[2] = {-1, -1};
bool gClosing = false;
// Lives as long as the process: a signal may come while the program is on its way out.
QSocketNotifier* gNotifier = nullptr;

// Async-signal-safe: one byte, the signal's number, for the GUI thread to act on.
void OnSignal(int signal) {
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);
  errno = saved;
}

// The signal's own action, as if we had never caught it: ends the process.
void Reraise(int signal) {
  std::signal(signal, SIG_DFL);
  raise(signal);
}

std::vector<HWND> OwnerlessTopLevelWindows() {
  std::vector<HWND> found;
  for (const auto& window : WindowRegistry::Instance().All()) {
    if (!window->IsChild() && !window->owner && !window->destroying) found.push_back(window->hwnd);
  }
  return found;
}

bool OpenPipe() {
  if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) == 0) return true;
  Diagnose("SessionSignals", std::string("no pipe for signals: ") + std::strerror(errno));
  return false;
}

}  // namespace

void SessionSignals::Install() {
  static bool installed = false;
  if (installed || !OpenPipe()) return;
  installed = true;
  gNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read);
  QObject::connect(gNotifier, &QSocketNotifier::activated, [] {
    char byte = 0;
    while (read(gPipe[0], &byte, 1) == 1) Deliver(byte);
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

bool SessionSignals::CloseTopLevelWindows() {
  const std::vector<HWND> windows = OwnerlessTopLevelWindows();
  gClosing = true;
  for (HWND hwnd : windows) PostMessageW(hwnd, WM_CLOSE, 0, 0);
  return !windows.empty();
}

// The first signal closes the windows the way the window manager's close would; owned windows go
// with their owner. A second signal, or one that finds nothing to close, is not ours to soften.
void SessionSignals::Deliver(int signal) {
  if (gClosing || !CloseTopLevelWindows()) Reraise(signal);
}

}  // namespace win32
