// Answers the permission requests of one page; window thread only.
#include "PermissionAnswerer.h"

#include "EngineVersion.h"

#include <QEvent>
#include <QWebEngineFileSystemAccessRequest>
#if CEFQT_PERMISSION_OBJECTS
#include <QWebEnginePermission>
#endif
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWidget>

namespace cefqt {

namespace {

// How long a click or key press lets a page act on the player's behalf, as the engine's own
// transient activation does.
constexpr qint64 kUserActivationMs = 5000;

// Only the start of a press counts; moves, releases and wheel turns do not renew the player's
// activation.
bool IsInput(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::TouchBegin;
}

}  // namespace

PermissionAnswerer::PermissionAnswerer(QWidget* view, QWebEnginePage* page) : ViewTreeWatcher(view), page_(page) {
  // Needs page_ already set, as the initialiser list does, because it connects to that page's
  // signal. All the connections have the answerer as context, so they end with it.
  ListenForRequests();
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
  // Each press restarts the clock, so the time is measured from the latest input. Returning false
  // lets the event go on to its widget; this watcher only observes.
  if (IsInput(event->type())) lastInput_.start();
  return false;
}

bool PermissionAnswerer::Grants(bool pointerLock, std::optional<qint64> sinceInputMs) {
  // The limit is inclusive: 5000 ms after a click pointer lock is granted, at 5001 ms it is
  // refused. Without any input yet, or for another kind of request, the answer is no.
  return pointerLock && sinceInputMs && *sinceInputMs <= kUserActivationMs;
}

bool PermissionAnswerer::Grants(bool pointerLock) const {
  // The timer is invalid until the first press starts it, and an invalid timer has no meaningful
  // elapsed time, so that case is passed on as "never".
  return Grants(pointerLock, lastInput_.isValid() ? std::optional<qint64>(lastInput_.elapsed()) : std::nullopt);
}

#if CEFQT_PERMISSION_OBJECTS
void PermissionAnswerer::ListenForRequests() {
  connect(page_, &QWebEnginePage::permissionRequested, this, [this](QWebEnginePermission permission) {
    const bool pointerLock = permission.permissionType() == QWebEnginePermission::PermissionType::MouseLock;
    // Answered within the signal, one way or the other, so no request stays pending.
    Grants(pointerLock) ? permission.grant() : permission.deny();
  });
}
#else
void PermissionAnswerer::ListenForRequests() {
  connect(page_, &QWebEnginePage::featurePermissionRequested, this,
          [this](const QUrl& origin, QWebEnginePage::Feature feature) {
            // The weak link is null once the page is gone, and then there is nothing left to
            // answer.
            if (!page_) return;
            const bool granted = Grants(feature == QWebEnginePage::MouseLock);
            // This engine API takes the answer by origin and feature, so both must be passed back
            // just as the signal gave them.
            page_->setFeaturePermission(
                origin, feature,
                granted ? QWebEnginePage::PermissionGrantedByUser : QWebEnginePage::PermissionDeniedByUser);
          });
}
#endif

}  // namespace cefqt
