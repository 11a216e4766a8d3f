// Keeps the pages' Qt Quick widgets from being destroyed while the application ends without its
// display; main thread only. The filter belongs to the application object it watches.
#pragma once

#include <QObject>

namespace cefqt {

class ViewsKept : public QObject {
 public:
  // From now on, a Qt Quick widget's deferred deletion is dropped: the process ends right after.
  static void UntilTheEnd();

 private:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace cefqt
