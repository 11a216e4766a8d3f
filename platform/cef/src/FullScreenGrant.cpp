#include "FullScreenGrant.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace cefqt {
namespace {

// The client lays its window out over the screen on its next turn; a window that stays as it is
// (the login page's) has its element fill the view after this wait.
constexpr int kWaitForTheWindowMs = 300;

}  // namespace

FullScreenGrant::FullScreenGrant(QWidget* view, QWebEngineFullScreenRequest request, std::function<void()> granted)
    : QObject(view), view_(view), request_(std::move(request)), granted_(std::move(granted)) {
  wait_.setSingleShot(true);
  connect(&wait_, &QTimer::timeout, this, [this] { Grant(); });
}

void FullScreenGrant::Await(QWidget* view, QWebEngineFullScreenRequest request, std::function<void()> granted) {
  auto* grant = new FullScreenGrant(view, std::move(request), std::move(granted));
  if (Covers(*view)) return grant->Grant();
  view->installEventFilter(grant);
  grant->wait_.start(kWaitForTheWindowMs);
}

bool FullScreenGrant::Covers(const QWidget& view) {
  const QScreen* screen = view.screen();
  return screen && view.size() == screen->size();
}

bool FullScreenGrant::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::Resize && Covers(*view_)) Grant();
  return QObject::eventFilter(watched, event);
}

void FullScreenGrant::Grant() {
  view_->removeEventFilter(this);
  wait_.stop();
  request_.accept();
  if (granted_) granted_();
  deleteLater();
}

}  // namespace cefqt
