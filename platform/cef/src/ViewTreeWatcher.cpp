#include "ViewTreeWatcher.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>

namespace cefqt {

ViewTreeWatcher::ViewTreeWatcher(QWidget* view) : QObject(view) {}

void ViewTreeWatcher::WatchTree(QObject* object) {
  if (!object->isWidgetType()) return;
  object->installEventFilter(this);
  for (QObject* child : object->children()) WatchTree(child);
}

// The engine replaces the widget that draws the page as it likes: a new child is watched at once.
bool ViewTreeWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildAdded) WatchTree(static_cast<QChildEvent*>(event)->child());
  return Watched(watched, event) || QObject::eventFilter(watched, event);
}

}  // namespace cefqt
