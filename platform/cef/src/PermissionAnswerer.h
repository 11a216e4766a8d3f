// Answers every permission request of one page at once and never asks the player; window thread
// only. The browser's view owns the answerer (Qt parent), which watches the view's widgets for the
// player's clicks and key presses and holds only a weak link to the page.
//
// Pointer lock is granted while the player has just used the page (games steer with it; Escape
// releases it); everything else a page can ask for (notifications, location, camera, microphone,
// screen capture, protocol handlers, file system access) is refused.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWebEnginePage>
#include <optional>

#include "ViewTreeWatcher.h"

class QWidget;

namespace cefqt {

class PermissionAnswerer : public ViewTreeWatcher {
 public:
  static void Watch(QWidget* view, QWebEnginePage* page);

  // Whether a request is granted to a page the player clicked or typed into `sinceInputMs` ago
  // (nothing when the player never has); `pointerLock` when the page asks to lock the pointer.
  static bool Grants(bool pointerLock, std::optional<qint64> sinceInputMs);

 private:
  PermissionAnswerer(QWidget* view, QWebEnginePage* page);
  bool Watched(QObject* watched, QEvent* event) override;
  void ListenForRequests();
  bool Grants(bool pointerLock) const;

  QPointer<QWebEnginePage> page_;
  QElapsedTimer lastInput_;
};

}  // namespace cefqt
