#include "KeyRelay.h"

#include <QKeyEvent>
#include <QWidget>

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

}  // namespace

KeyRelay::KeyRelay(QWidget* view, CefBrowser* browser) : ViewTreeWatcher(view), browser_(browser) {}

void KeyRelay::Watch(QWidget* view, CefBrowser* browser) {
  auto* relay = new KeyRelay(view, browser);
  relay->WatchTree(view);
}

bool KeyRelay::Watched(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  return Offer(*static_cast<QKeyEvent*>(event));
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
