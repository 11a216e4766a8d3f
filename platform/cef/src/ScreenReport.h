// What `screen` tells a page of its monitor while the page is in full screen; window thread only.
// The page owns the report (Qt parent).
//
// The engine reports the view's size as the screen's and as the work area's while the page is in
// full screen (a compatibility measure of its own). A tab reports the monitor, and games size
// themselves from `screen` as they enter full screen: the page is told the monitor's values, in
// every frame, as a tab tells them.
#pragma once

#include <QObject>
#include <QString>

class QScreen;
class QWebEnginePage;

namespace cefqt {

class ScreenReport : public QObject {
 public:
  explicit ScreenReport(QWebEnginePage* page);

  // Reports `screen` from now on: to the documents loaded later, and to the one shown.
  void Follow(const QScreen* screen);

 private:
  static QString Source(const QScreen& screen);

  QWebEnginePage* page_;
  QString source_;
};

}  // namespace cefqt
