#include "DisplayLoss.h"

#include "Application.h"
#include "Diagnostics.h"
#include "GraphicsChoice.h"
#include "X11Probe.h"
#include "XlibLostConnection.h"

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

// An ordered stop that has not ended by then is stuck on something the lost connection left behind:
// the process ends anyway, as a number of its own, rather than hang.
constexpr auto kStopDeadline = std::chrono::seconds(10);

// Any thread, from the first sign of the loss: a process that cannot end in order ends at the deadline.
void StartDeadline() {
  static std::atomic<bool> started{false};
  if (started.exchange(true)) return;
  std::thread([] {
    std::this_thread::sleep_for(kStopDeadline);
    Diagnose("DisplayLoss", "the engine did not stop in time; ending without it");
    _exit(kDisplayLostExitCode);
  }).detach();
}

// Main thread. Whatever calls exit() while the engine stops (Qt does when its event loop meets the
// lost connection again) ends the process here, before the static destructors.
[[noreturn]] void EndSession() {
  if (gEnding.exchange(true)) _exit(kDisplayLostExitCode);
  Diagnose("DisplayLoss", "the X server went away; stopping the engine and ending");
  StartDeadline();
  std::atexit([] { _exit(kDisplayLostExitCode); });
  for (void (*routine)() : Routines()) routine();
  // With no OpenGL driver loaded, the engine's own stop ends its helper processes in order; with one,
  // that stop crashes, and the helpers end as their connection to this process does.
  if (GraphicsChoice::LoadsOpenGl()) _exit(kDisplayLostExitCode);
  qt_call_post_routines();
  _exit(kDisplayLostExitCode);
}

// Xlib calls this when a call finds the connection gone, on whatever thread made it: often inside GLX,
// on the main thread (Qt Quick draws there on the OpenGL path) or on the engine's GPU thread. Other
// threads' calls on the connection must fail from then on rather than wait, and later requests must
// not crash (XlibLostConnection): the saving of the player's data needs the GPU thread. The main
// thread stops the engine where it stands. Another thread's call fails and returns at once: the main
// thread may be waiting for that thread (it was seen waiting in the engine for its GPU thread, which
// had met the loss in a frame) before its own event loop meets the loss.
int OnXlibIoError(Display* display) {
  XlibLostConnection::Release(display);
  if (Application::IsMainThread() && !gEnding) EndSession();
  StartDeadline();
  XlibLostConnection::ReturnToCall(display);
  return 0;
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
