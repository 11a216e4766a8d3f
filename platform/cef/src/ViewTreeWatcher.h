// Sees the events of a browser's view and of every widget the engine puts inside it, then or later;
// window thread only. The view owns the watcher (Qt parent). Derived classes act in Watched().
#pragma once

#include <QObject>

class QWidget;

namespace cefqt {

class ViewTreeWatcher : public QObject {
 protected:
  explicit ViewTreeWatcher(QWidget* view);
  // Starts watching; a derived class calls it once it is ready to see events.
  void WatchTree(QObject* object);
  // Each event of the tree; true keeps it from its widget.
  virtual bool Watched(QObject* watched, QEvent* event) = 0;

 private:
  bool eventFilter(QObject* watched, QEvent* event) final;
};

}  // namespace cefqt
