// The engine page behind one browser; window thread only.
#include "WebPage.h"

#include <QPointer>
#include <QWidget>
#include <iterator>
#include <optional>

#include "Engine.h"
#include "EngineAddresses.h"
#include "qt/QtBridge.h"

namespace cefqt {

namespace {

// The dialog carries the title of the program's main window, the one at the end of the owner
// chain of the page's window.
QString ProgramTitle(QWidget* window) {
  HWND top = win32qt::HwndFromWidget(window);
  while (HWND owner = top ? GetWindow(top, GW_OWNER) : nullptr) top = owner;
  wchar_t text[256] = {};
  if (top) GetWindowTextW(top, text, static_cast<int>(std::size(text)));
  return QString::fromWCharArray(text);
}

}  // namespace

WebPage::WebPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent), screenReport_(new ScreenReport(this)) {
  connect(this, &QWebEnginePage::loadStarted, this, [this] { throttle_.Reset(); });
  EngineAddresses::Guard(this);
}

void WebPage::FollowScreen(const QScreen* screen) { screenReport_->Follow(screen); }

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (!EngineAddresses::AllowsNavigation(this->url(), url, type)) return false;
  if (!navigation_) return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  return navigation_(url, type, isMainFrame);
}

void WebPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg) {
  RunDialog(JsDialog::Kind::kAlert, securityOrigin, msg, QString());
}

bool WebPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) {
  return RunDialog(JsDialog::Kind::kConfirm, securityOrigin, msg, QString()).accepted;
}

bool WebPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                               QString* result) {
  const JsDialog::Answer answer = RunDialog(JsDialog::Kind::kPrompt, securityOrigin, msg, defaultValue);
  if (answer.accepted && result) *result = answer.input;
  return answer.accepted;
}

JsDialog::Answer WebPage::RunDialog(JsDialog::Kind kind, const QUrl& origin, const QString& text,
                                    const QString& defaultInput) {
  QPointer<QWidget> view = qobject_cast<QWidget*>(parent());
  if (throttle_.Stopped() || !view || !view->window()) return JsDialog::Answer{};
  JsDialog::Request request{
      kind, ProgramTitle(view->window()), origin, text, defaultInput, throttle_.Note(DialogThrottle::Clock::now())};
  std::optional<JsDialog::Answer> answer;
  const DWORD thread = GetCurrentThreadId();
  QPointer<JsDialog> dialog = JsDialog::Open(view->window(), request, [&answer, thread](const JsDialog::Answer& a) {
    answer = a;
    // Wakes the wait below, which sleeps until the next window message.
    PostThreadMessageW(thread, WM_NULL, 0, 0);
  });
  setParent(nullptr);
  Engine::Instance().DialogWaitStarted();
  Engine::ServeWindowsUntil([&answer] { return answer.has_value(); });
  Engine::Instance().DialogWaitEnded();
  if (dialog) delete dialog.data();
  if (view) {
    setParent(view);
  } else {
    // Its window closed while the player was asked: the page goes once the engine is done with it.
    deleteLater();
  }
  if (!answer) return JsDialog::Answer{};
  if (answer->stopDialogs) throttle_.Stop();
  return *answer;
}

}  // namespace cefqt
