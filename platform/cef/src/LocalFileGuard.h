// Keeps web pages away from the player's files, whatever switches the engine runs with; window
// thread only (the engine calls interceptors there). The profile owns the guard (Qt parent).
//
// Only a file: page may load or navigate to a file: address. The program's own loads
// (LoadURL, the first page of a browser) are not a page's doing and may go anywhere.
#pragma once

#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

namespace cefqt {

class LocalFileGuard : public QWebEngineUrlRequestInterceptor {
 public:
  explicit LocalFileGuard(QObject* parent) : QWebEngineUrlRequestInterceptor(parent) {}

  // Whether the page showing `current` may go to `target` (any frame); a refusal is reported.
  static bool AllowsNavigation(const QUrl& current, const QUrl& target, QWebEnginePage::NavigationType type);

  // Blocks every request for a file: address that a non-file document started or that loads
  // into a non-file page: sub-resources, fetch and XHR, frames, redirects.
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

}  // namespace cefqt
