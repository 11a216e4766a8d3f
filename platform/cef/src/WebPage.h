// The engine page behind one browser; window thread only. The browser's view
// owns it (Qt parent) and the browser installs the navigation callback; while
// one of its dialogs is up the page owns itself, so that closing the window
// cannot take it away under the engine, which waits for the answer.
#pragma once

#include <QWebEnginePage>
#include <functional>

#include "DialogThrottle.h"
#include "JsDialog.h"
#include "ScreenReport.h"

class QScreen;

namespace cefqt {

class WebPage : public QWebEnginePage {
 public:
  // Returns true to let the navigation go on.
  using NavigationCallback = std::function<bool(const QUrl& url, NavigationType type, bool isMainFrame)>;

  WebPage(QWebEngineProfile* profile, QObject* parent);

  void SetNavigationCallback(NavigationCallback callback) { navigation_ = std::move(callback); }
  // The monitor whose sizes `screen` reports while the page is in full screen.
  void FollowScreen(const QScreen* screen);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
  bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                        QString* result) override;

 private:
  // Puts up the dialog over the window of the page's view and waits for the player, serving
  // every window meanwhile; a refusal when the page's dialogs are stopped or it has no window.
  JsDialog::Answer RunDialog(JsDialog::Kind kind, const QUrl& origin, const QString& text, const QString& defaultInput);

  NavigationCallback navigation_;
  DialogThrottle throttle_;
  ScreenReport* screenReport_;
};

}  // namespace cefqt
