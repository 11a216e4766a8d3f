#include "HotKeys.h"

#include "Diagnostics.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <string>

namespace win32 {
namespace {

// Caps Lock and Num Lock must not stop a hot key, so each combination is grabbed four times.
const unsigned kLockVariants[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

struct X11 {
  Display* display = nullptr;
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
};

X11 Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->display() || !x11->connection()) return {};
  return {x11->display(), x11->connection(), static_cast<xcb_window_t>(DefaultRootWindow(x11->display()))};
}

unsigned XModifiers(UINT modifiers) {
  unsigned mask = 0;
  if (modifiers & MOD_ALT) mask |= XCB_MOD_MASK_1;
  if (modifiers & MOD_CONTROL) mask |= XCB_MOD_MASK_CONTROL;
  if (modifiers & MOD_SHIFT) mask |= XCB_MOD_MASK_SHIFT;
  if (modifiers & MOD_WIN) mask |= XCB_MOD_MASK_4;
  return mask;
}

KeySym KeySymFor(UINT virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return XK_a + (virtualKey - 'A');
  if (virtualKey >= '0' && virtualKey <= '9') return XK_0 + (virtualKey - '0');
  if (virtualKey >= VK_F1 && virtualKey <= VK_F12) return XK_F1 + (virtualKey - VK_F1);
  return NoSymbol;
}

// Every event of the grab is reported on the root window, where the filter below looks: reported
// on one of our windows instead, the key's release would be missed while that window has the
// focus, and the key then counts as held, so its next press is taken for a repeat and dropped.
bool GrabAll(const X11& x, unsigned keycode, unsigned modifiers) {
  for (unsigned lock : kLockVariants) {
    const xcb_void_cookie_t cookie =
        xcb_grab_key_checked(x.connection, 0, x.root, static_cast<uint16_t>(modifiers | lock),
                             static_cast<xcb_keycode_t>(keycode), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    if (xcb_generic_error_t* error = xcb_request_check(x.connection, cookie)) {
      free(error);
      return false;
    }
  }
  return true;
}

void UngrabAll(const X11& x, unsigned keycode, unsigned modifiers) {
  for (unsigned lock : kLockVariants) {
    xcb_ungrab_key(x.connection, static_cast<xcb_keycode_t>(keycode), x.root, static_cast<uint16_t>(modifiers | lock));
  }
  xcb_flush(x.connection);
}

// Key presses on the root window reach nobody in Qt; the grabbed ones become WM_HOTKEY.
class RootKeyFilter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t kind = event->response_type & 0x7f;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (key->event != Connection().root) return false;
    return HotKeys::Instance().Dispatch(key->detail, key->state, kind == XCB_KEY_PRESS);
  }
};

}  // namespace

HotKeys::HotKeys() {
  static RootKeyFilter filter;
  if (qGuiApp) qGuiApp->installNativeEventFilter(&filter);
}

HotKeys& HotKeys::Instance() {
  static HotKeys keys;
  return keys;
}

bool HotKeys::Register(HWND hwnd, int id, UINT modifiers, UINT virtualKey) {
  if (grabs_.count({hwnd, id})) {
    Fail("RegisterHotKey", ERROR_HOTKEY_ALREADY_REGISTERED, "id " + std::to_string(id) + " is taken");
    return false;
  }
  const X11 x = Connection();
  const KeySym sym = KeySymFor(virtualKey);
  const unsigned keycode = x.display && sym != NoSymbol ? XKeysymToKeycode(x.display, sym) : 0;
  if (!keycode) {
    Fail("RegisterHotKey", ERROR_INVALID_PARAMETER, "key " + std::to_string(virtualKey) + " has no X key code");
    return false;
  }
  const unsigned mask = XModifiers(modifiers);
  if (!GrabAll(x, keycode, mask)) {
    UngrabAll(x, keycode, mask);
    ReportTaken(keycode, mask);
    return false;
  }
  grabs_[{hwnd, id}] = Grab{keycode, mask, modifiers & ~MOD_NOREPEAT, virtualKey, (modifiers & MOD_NOREPEAT) != 0};
  return true;
}

// A caller waiting for the combination to come free asks again and again; it is reported once.
void HotKeys::ReportTaken(unsigned keycode, unsigned modifiers) {
  if (!taken_.insert({keycode, modifiers}).second) {
    SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
    return;
  }
  Fail("RegisterHotKey", ERROR_HOTKEY_ALREADY_REGISTERED, "another program holds the key combination");
}

bool HotKeys::Unregister(HWND hwnd, int id) {
  const auto it = grabs_.find({hwnd, id});
  if (it == grabs_.end()) {
    Fail("UnregisterHotKey", ERROR_HOTKEY_NOT_REGISTERED, "no hot key with id " + std::to_string(id));
    return false;
  }
  UngrabAll(Connection(), it->second.keycode, it->second.modifiers);
  grabs_.erase(it);
  return true;
}

void HotKeys::RemoveAll(HWND hwnd) {
  for (auto it = grabs_.begin(); it != grabs_.end();) {
    if (it->first.first != hwnd) {
      ++it;
      continue;
    }
    UngrabAll(Connection(), it->second.keycode, it->second.modifiers);
    it = grabs_.erase(it);
  }
}

// A key held down repeats its presses; MOD_NOREPEAT keeps all but the first from the window.
bool HotKeys::Dispatch(unsigned keycode, unsigned state, bool press) {
  const unsigned held = state & ~static_cast<unsigned>(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2);
  for (auto& [key, grab] : grabs_) {
    if (grab.keycode != keycode || (press && grab.modifiers != held)) continue;
    const bool repeat = grab.down;
    grab.down = press;
    if (!press || (repeat && grab.noRepeat)) return true;
    PostMessageW(key.first, WM_HOTKEY, static_cast<WPARAM>(key.second), MAKELPARAM(grab.winModifiers, grab.virtualKey));
    return true;
  }
  return false;
}

}  // namespace win32
