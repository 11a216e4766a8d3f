// Grants a page's request to enter full screen once its view covers its screen, as a browser grants
// it once its window has gone full screen, so that the page is at the screen's size when its
// request resolves; window thread only. The view owns the grant (Qt parent) until it is given.
#pragma once

#include <QObject>
#include <QTimer>
#include <QWebEngineFullScreenRequest>
#include <functional>

class QWidget;

namespace cefqt {

class FullScreenGrant : public QObject {
 public:
  // Accepts `request` at once when `view` covers its screen already, else when it comes to cover
  // it, or after a short wait for a view whose window stays as it is (the element then fills the
  // view alone); `granted` runs right after the acceptance.
  static void Await(QWidget* view, QWebEngineFullScreenRequest request, std::function<void()> granted);

 private:
  FullScreenGrant(QWidget* view, QWebEngineFullScreenRequest request, std::function<void()> granted);
  bool eventFilter(QObject* watched, QEvent* event) override;
  static bool Covers(const QWidget& view);
  void Grant();

  QWidget* view_;
  QWebEngineFullScreenRequest request_;
  std::function<void()> granted_;
  QTimer wait_;
};

}  // namespace cefqt
