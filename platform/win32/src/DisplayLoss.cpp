#include "DisplayLoss.h"

#include "Application.h"
#include "Diagnostics.h"
#include "GraphicsChoice.h"
#include "X11Probe.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <X11/Xlib.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>
#include <vector>

// Runs the routines registered with qAddPostRoutine, as ~QCoreApplication does; exported by Qt Core
// (the Qt_6 symbol version) without a public declaration. The engine stops in one of them.
Q_CORE_EXPORT void qt_call_post_routines();

namespace win32 {
namespace {

// The start of Qt's report of a lost X connection from its event loop.
constexpr QLatin1String kLostConnectionReport("The X11 connection broke");

QtMessageHandler gPrevious = nullptr;
std::atomic<bool> gEnding{false};

std::vector<void (*)()>& Routines() {
  static std::vector<void (*)()> routines;
  return routines;
}

// An ordered stop that has not ended by then is stuck on a lock the lost connection left held: the
// process ends anyway, as a number of its own, rather than hang.
constexpr auto kStopDeadline = std::chrono::seconds(10);

// Main thread. Whatever calls exit() while the engine stops (Qt does when its event loop meets the
// lost connection again) ends the process here, before the static destructors.
[[noreturn]] void EndSession() {
  if (gEnding.exchange(true)) _exit(kDisplayLostExitCode);
  Diagnose("DisplayLoss", "the X server went away; stopping the engine and ending");
  std::thread([] {
    std::this_thread::sleep_for(kStopDeadline);
    Diagnose("DisplayLoss", "the engine did not stop in time; ending without it");
    _exit(kDisplayLostExitCode);
  }).detach();
  std::atexit([] { _exit(kDisplayLostExitCode); });
  for (void (*routine)() : Routines()) routine();
  // With no OpenGL driver loaded, the engine's own stop ends its helper processes in order; with one,
  // that stop crashes, and the helpers end as their connection to this process does.
  if (GraphicsChoice::LoadsOpenGl()) _exit(kDisplayLostExitCode);
  qt_call_post_routines();
  _exit(kDisplayLostExitCode);
}

// Xlib calls this when a call finds the connection gone, often inside GLX, whose software renderer
// crashes if the failed call returns to it. So a call never returns before the session ends: the main
// thread stops the engine where it stands; another thread waits for the main thread's event loop, which
// meets the lost connection too. Calls made while the engine stops fail and return, as it needs.
int OnXlibIoError(Display*) {
  if (gEnding) return 0;
  if (Application::IsMainThread()) EndSession();
  for (;;) pause();
}

// Xlib's default exits once the handler returns: a failed call must return instead.
void OnXlibIoErrorExit(Display*, void*) {}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (gPrevious) gPrevious(type, context, text);
  if (!text.startsWith(kLostConnectionReport)) return;
  // Qt calls exit() as soon as this returns. Only the main thread may stop the engine; from another
  // thread the process ends at once, losing unwritten data rather than crashing inside exit().
  if (!Application::IsMainThread()) _exit(kDisplayLostExitCode);
  EndSession();
}

}  // namespace

void DisplayLoss::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  gPrevious = qInstallMessageHandler(OnQtMessage);
  // Replaces Qt's handler, which reports and exits from inside the failing call.
  XSetIOErrorHandler(OnXlibIoError);
  Watch(X11Probe::QtDisplay());
}

void DisplayLoss::BeforeEnding(void (*routine)()) { Routines().push_back(routine); }

void DisplayLoss::Watch(Display* display) {
  if (display) XSetIOErrorExitHandler(display, OnXlibIoErrorExit, nullptr);
}

}  // namespace win32
