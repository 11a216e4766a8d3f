#include "KeyRelay.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include "Browser.h"
#include "HandlerOf.h"
#include "include/cef_client.h"
#include "qt/QtBridge.h"

namespace cefqt {
namespace {

uint32_t ModifiersOf(const QKeyEvent& event) {
  uint32_t flags = EVENTFLAG_NONE;
  if (event.modifiers() & Qt::ShiftModifier) flags |= EVENTFLAG_SHIFT_DOWN;
  if (event.modifiers() & Qt::ControlModifier) flags |= EVENTFLAG_CONTROL_DOWN;
  if (event.modifiers() & Qt::AltModifier) flags |= EVENTFLAG_ALT_DOWN;
  return flags;
}

// A frameless top-level window that covers its whole monitor: the window is in full screen.
bool CoversItsScreen(const QWidget& view) {
  const QWidget* top = view.window();
  const QScreen* screen = top ? top->screen() : nullptr;
  return screen && top->frameGeometry() == screen->geometry();
}

}  // namespace

KeyRelay::KeyRelay(QWidget* view, Browser* browser) : ViewTreeWatcher(view), view_(view), browser_(browser) {}

void KeyRelay::Watch(QWidget* view, Browser* browser) {
  auto* relay = new KeyRelay(view, browser);
  relay->WatchTree(view);
}

bool KeyRelay::Watched(QObject*, QEvent* event) {
  if (event->type() == QEvent::KeyRelease) return Release(*static_cast<QKeyEvent*>(event));
  if (event->type() != QEvent::KeyPress) return false;
  const auto& key = *static_cast<QKeyEvent*>(event);
  // A held key repeats: each repeat is offered (a held zoom key zooms on), and the page gets none
  // of a key whose press it did not get.
  const bool taken = Press(key);
  withholding_ = taken || (key.isAutoRepeat() && withholding_);
  return withholding_;
}

bool KeyRelay::Press(const QKeyEvent& event) {
  const bool handled = Offer(event);
  if (handled || !TakesEscape(event)) return handled;
  // The page's full screen takes a locked pointer with it; the window's does not, and the engine
  // gives the pointer back at Escape's release, which then goes on to the engine.
  escapeFreesPointer_ = !browser_->PageFullScreen() && EngineHoldsThePointer();
  browser_->ExitFullscreen(true);
  return true;
}

bool KeyRelay::Release(const QKeyEvent& event) {
  if (event.key() != Qt::Key_Escape || !escapeFreesPointer_) return withholding_;
  escapeFreesPointer_ = false;
  return false;
}

// The engine hides the pointer with an application-wide blank cursor for as long as it holds it.
bool KeyRelay::EngineHoldsThePointer() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::BlankCursor;
}

bool KeyRelay::TakesEscape(const QKeyEvent& event) const {
  if (event.key() != Qt::Key_Escape) return false;
  return browser_->PageFullScreen() || CoversItsScreen(*view_);
}

bool KeyRelay::Offer(const QKeyEvent& event) {
  CefRefPtr<CefClient> client = browser_->GetHost()->GetClient();
  const auto handler = HandlerOf(client, &CefClient::GetKeyboardHandler);
  if (!handler) return false;
  CefKeyEvent key;
  key.type = KEYEVENT_RAWKEYDOWN;
  key.modifiers = ModifiersOf(event);
  key.windows_key_code = static_cast<int>(win32qt::VirtualKeyOf(event));
  key.native_key_code = static_cast<int>(event.nativeScanCode());
  const QString text = event.text();
  key.character = text.isEmpty() ? 0 : static_cast<wchar_t>(text.at(0).unicode());
  bool shortcut = false;
  return handler->OnPreKeyEvent(browser_, key, nullptr, &shortcut);
}

}  // namespace cefqt
