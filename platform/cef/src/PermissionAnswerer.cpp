// Answers the permission requests of one page; window thread only.
#include "PermissionAnswerer.h"

#include <QEvent>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWidget>

namespace cefqt {

namespace {

// How long a click or key press lets a page act on the player's behalf, as the engine's own
// transient activation does.
constexpr qint64 kUserActivationMs = 5000;

bool IsInput(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::TouchBegin;
}

}  // namespace

PermissionAnswerer::PermissionAnswerer(QWidget* view, QWebEnginePage* page) : ViewTreeWatcher(view), page_(page) {
  connect(page, &QWebEnginePage::featurePermissionRequested, this,
          [this](const QUrl& origin, QWebEnginePage::Feature feature) { Answer(origin, feature); });
  // These two kinds arrive as request objects of their own, not as a Feature, so they are turned
  // down here without passing through Grants.
  connect(page, &QWebEnginePage::registerProtocolHandlerRequested, this,
          [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
  connect(page, &QWebEnginePage::fileSystemAccessRequested, this,
          [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
}

void PermissionAnswerer::Watch(QWidget* view, QWebEnginePage* page) {
  auto* answerer = new PermissionAnswerer(view, page);
  answerer->WatchTree(view);
}

bool PermissionAnswerer::Watched(QObject*, QEvent* event) {
  // Each input restarts the clock, so only the latest one counts. The false below lets the event
  // go on to its widget: the page still gets the very click that activates it.
  if (IsInput(event->type())) lastInput_.start();
  return false;
}

bool PermissionAnswerer::Grants(QWebEnginePage::Feature feature, std::optional<qint64> sinceInputMs) {
  if (feature != QWebEnginePage::MouseLock) return false;
  // The limit is inclusive: input 5000 ms ago still grants the lock, 5001 ms ago does not. An
  // empty optional is tested first and refuses.
  return sinceInputMs && *sinceInputMs <= kUserActivationMs;
}

void PermissionAnswerer::Answer(const QUrl& origin, QWebEnginePage::Feature feature) {
  if (!page_) return;
  // The timer is invalid until its first start() and its elapsed() means nothing before that, so
  // "no input yet" is passed as nullopt instead of a number.
  const std::optional<qint64> sinceInput =
      lastInput_.isValid() ? std::optional<qint64>(lastInput_.elapsed()) : std::nullopt;
  page_->setFeaturePermission(
      origin, feature,
      Grants(feature, sinceInput) ? QWebEnginePage::PermissionGrantedByUser : QWebEnginePage::PermissionDeniedByUser);
}

}  // namespace cefqt
