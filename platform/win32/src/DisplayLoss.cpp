#include "DisplayLoss.h"

#include "Application.h"
#include "Diagnostics.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QString>
#include <QtGlobal>
#include <X11/Xlib.h>
#include <atomic>
#include <cstdlib>
#include <qguiapplication_platform.h>
#include <unistd.h>

// Runs the routines registered with qAddPostRoutine, as ~QCoreApplication does; exported by Qt Core
// (the Qt_6 symbol version) without a public declaration. The engine stops in one of them.
Q_CORE_EXPORT void qt_call_post_routines();

namespace win32 {
namespace {

// The start of Qt's report of a lost X connection from its event loop.
constexpr QLatin1String kLostConnectionReport("The X11 connection broke");

QtMessageHandler gPrevious = nullptr;
std::atomic<bool> gEnding{false};
std::atomic<bool> gRequested{false};

// Main thread, outside any X11 call. Whatever calls exit() while the engine stops (Qt does when its
// event loop meets the lost connection again) ends the process here, before the static destructors.
[[noreturn]] void EndSession() {
  if (gEnding.exchange(true)) _exit(kDisplayLostExitCode);
  Diagnose("DisplayLoss", "the X server went away; stopping the engine and ending");
  std::atexit([] { _exit(kDisplayLostExitCode); });
  qt_call_post_routines();
  _exit(kDisplayLostExitCode);
}

// Any thread: the main thread's event loop ends the session, whichever of Qt's report and this request
// comes first.
void RequestEnd() {
  if (gRequested.exchange(true)) return;
  Diagnose("DisplayLoss", "an X11 call found the connection gone; the session ends from the event loop");
  auto* application = QCoreApplication::instance();
  if (!application) return;  // the program is already ending on its own
  QMetaObject::invokeMethod(
      application, [] { EndSession(); }, Qt::QueuedConnection);
}

// Xlib calls both when a call finds the connection gone; returning from both makes the call fail and
// every later call on that connection fail at once, instead of Xlib's exit() under held locks.
int OnXlibIoError(Display*) {
  RequestEnd();
  return 0;
}

void OnXlibIoErrorExit(Display*, void*) {}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (gPrevious) gPrevious(type, context, text);
  if (!text.startsWith(kLostConnectionReport)) return;
  // Qt calls exit() as soon as this returns. Only the main thread may stop the engine; from another
  // thread the process ends at once, losing unwritten data rather than crashing inside exit().
  if (!Application::IsMainThread()) _exit(kDisplayLostExitCode);
  EndSession();
}

Display* QtDisplay() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

}  // namespace

void DisplayLoss::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  gPrevious = qInstallMessageHandler(OnQtMessage);
  // Replaces Qt's handler, which reports and exits from inside the failing call.
  XSetIOErrorHandler(OnXlibIoError);
  Watch(QtDisplay());
}

void DisplayLoss::Watch(Display* display) {
  if (display) XSetIOErrorExitHandler(display, OnXlibIoErrorExit, nullptr);
}

}  // namespace win32
