#include "HeapTrim.h"

#include "Application.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <malloc.h>

namespace win32 {
namespace {

// The engine frees a closed view's buffers a few hundred milliseconds after its window goes, from
// its own tasks; a trim at once returned almost nothing (measured over 40 game entries).
constexpr auto kTrimDelay = std::chrono::seconds(1);

}  // namespace

void HeapTrim::AfterWindowClosed() {
  if (!Application::IsMainThread() || !QCoreApplication::instance()) return;
  // Owned by the application object, so a new application (the tests make several) gets a new one.
  static QPointer<QTimer> timer;
  if (!timer) {
    timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    timer->setInterval(kTrimDelay);
    QObject::connect(timer, &QTimer::timeout, [] { malloc_trim(0); });
  }
  timer->start();
}

}  // namespace win32
