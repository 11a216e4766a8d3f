// Keeps the pages' Qt Quick widgets while the application ends without its display; main thread only.
#include "ViewsKept.h"

#include <QCoreApplication>
#include <QEvent>

namespace cefqt {

void ViewsKept::UntilTheEnd() {
  QCoreApplication* application = QCoreApplication::instance();
  application->installEventFilter(new ViewsKept(application));
}

// A page that goes hands its view's Qt Quick widget over for deletion. Since Qt WebEngine 6.8 the
// widget's scene graph crashes when it is destroyed after the X server went away, so the widget is
// left to the end of the process, which follows at once.
bool ViewsKept::eventFilter(QObject* watched, QEvent* event) {
  return event->type() == QEvent::DeferredDelete && watched->inherits("QQuickWidget");
}

}  // namespace cefqt
