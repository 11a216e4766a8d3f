// Tells a new browser's first page that its view changed size as the page started, where the engine
// leaves the page with the size it started at. Window thread only; the page owns the watcher.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWebEnginePage;
class QWidget;

namespace cefqt {

class LoadTimeResize : public QObject {
 public:
  // Watches `view`, which shows `page`; does nothing on an engine that tells its pages itself.
  static void Watch(QWidget* view, QWebEnginePage* page);

 private:
  LoadTimeResize(QWidget* view, QWebEnginePage* page);
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool Starting() const;
  void Tell();

  QWebEnginePage* page_;
  QElapsedTimer sinceLoaded_;  // from its first page's load
  QTimer tell_;
};

}  // namespace cefqt
