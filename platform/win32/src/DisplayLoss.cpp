#include "DisplayLoss.h"

#include "Application.h"
#include "Diagnostics.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <unistd.h>

// Runs the routines registered with qAddPostRoutine, as ~QCoreApplication does; exported by Qt Core
// (the Qt_6 symbol version) without a public declaration. The engine stops in one of them.
Q_CORE_EXPORT void qt_call_post_routines();

namespace win32 {
namespace {

// The start of both of Qt's reports of a lost X connection, the xcb event loop's and Xlib's.
constexpr QLatin1String kLostConnectionReport("The X11 connection broke");

QtMessageHandler gPrevious = nullptr;
std::atomic<bool> gEnding{false};

// Only the main thread may stop the engine. A report from any other thread, or a second one while the
// engine stops, ends the process at once: what is lost then is unwritten data, never the process
// crashing inside exit().
[[noreturn]] void EndSession() {
  const bool first = !gEnding.exchange(true);
  if (first && Application::IsMainThread()) {
    Diagnose("DisplayLoss", "the X server went away; stopping the engine and ending");
    qt_call_post_routines();
  }
  _exit(kDisplayLostExitCode);
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (gPrevious) gPrevious(type, context, text);
  if (text.startsWith(kLostConnectionReport)) EndSession();
}

}  // namespace

void DisplayLoss::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  gPrevious = qInstallMessageHandler(OnQtMessage);
}

}  // namespace win32
