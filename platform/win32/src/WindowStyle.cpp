#include "WindowStyle.h"

#include "WindowRegistry.h"

#include <QWidget>
#include <QWindow>

namespace win32 {
namespace {

Qt::WindowFlags TypeFlags(const Window& window) {
  const bool tool = window.exStyle & WS_EX_TOOLWINDOW;
  // Qt on X11 writes WM_TRANSIENT_FOR only for dialog and tool windows, so owned windows use them.
  if (window.owner) return tool ? Qt::Tool : Qt::Dialog;
  return tool ? Qt::Tool : Qt::Window;
}

Qt::WindowFlags FrameFlags(const Window& window) {
  if (!window.HasFrame()) return Qt::FramelessWindowHint;
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (window.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (window.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (window.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

// A frameless topmost tool window (a bar, a floating palette) goes exactly where the program puts it,
// partly off the screen included, as on Windows; a window manager would pull it back on screen. So
// does a frameless tool window that is never activated (a bar over a full-screen window): a window
// manager taking it on would still treat it as a window to focus, and icewm then lays the window it
// belongs to out below its taskbar.
bool PlacesItself(const Window& window) {
  const bool tool = window.exStyle & WS_EX_TOOLWINDOW;
  return tool && (window.exStyle & (WS_EX_TOPMOST | WS_EX_NOACTIVATE)) && !window.HasFrame();
}

// True when the owner has a native window, made here if need be. The window manager reads the
// link to the owner only when the owned window is mapped, so an owned window that gets its native
// window before its owner has one (a window shown while its owner is still being made) has the
// owner's made first. Not for an owner of no size yet: X would give it a default 160 x 160, and the
// late configure of that size could win over the rectangle set afterwards. Qt reports each new
// native window of an owned window before mapping it (see RelinkNativeWindow), which is when this
// runs for it.
bool EnsureNativeWindowOfOwner(QWidget& ownerTop) {
  if (ownerTop.internalWinId()) return true;
  if (ownerTop.geometry().isEmpty()) return false;
  ownerTop.winId();
  return ownerTop.internalWinId() != 0;
}

}  // namespace

Qt::WindowFlags WindowStyle::FlagsFor(const Window& window) {
  if (window.IsChild()) return Qt::Widget;
  Qt::WindowFlags flags = TypeFlags(window) | FrameFlags(window);
  // A window that bypasses the window manager keeps Qt's own stay-on-top flag, which keeps it above a
  // full-screen game; the flag changes only together with the bypass, and that change makes a new
  // native window in any case, which the widget follows.
  if (PlacesItself(window)) flags |= Qt::BypassWindowManagerHint | Qt::WindowStaysOnTopHint;
  if (window.exStyle & WS_EX_NOACTIVATE) flags |= Qt::WindowDoesNotAcceptFocus;
  return flags;
}

// Links existing native windows of owned windows only: asking Qt for one here would create it at the
// window's current rectangle, which is empty for a pop-up made with CW_USEDEFAULT (see above).
void WindowStyle::AttachToOwner(Window& window) {
  if (window.IsChild() || !window.owner || !window.widget || !window.widget->internalWinId()) return;
  auto owner = WindowRegistry::Instance().Find(window.owner);
  if (!owner || !owner->widget) return;
  QWidget* ownerTop = owner->widget->window();
  if (!EnsureNativeWindowOfOwner(*ownerTop)) return;
  window.widget->windowHandle()->setTransientParent(ownerTop->windowHandle());
}

// Qt makes a new native window when the flags change or when a texture-drawn child such as a
// browser view arrives; the transient link to the owner, and those of the owned windows, would
// otherwise still name the old one and the owned windows would fall below their owner.
void WindowStyle::RelinkNativeWindow(Window& window) {
  if (!window.widget || window.IsChild() || !window.widget->internalWinId()) return;
  AttachToOwner(window);
  for (const auto& owned : WindowRegistry::Instance().Owned(window.hwnd)) AttachToOwner(*owned);
}

void WindowStyle::Apply(Window& window) {
  if (!window.widget || window.IsChild()) return;
  const Qt::WindowFlags flags = FlagsFor(window);
  if (window.widget->windowFlags() == flags) return;
  const bool visible = window.widget->isVisible();
  const QRect geometry = window.widget->geometry();
  window.applyingGeometry = true;
  window.widget->setWindowFlags(flags);
  window.widget->setGeometry(geometry);
  AttachToOwner(window);
  if (visible) window.widget->show();
  window.applyingGeometry = false;
}

// A window whose answer leaves the whole window to its client area draws its own frame, so the
// window manager gives it none, whatever its style bits say.
void WindowStyle::AskClientArea(Window& window, const RECT& proposed, WINDOWPOS* moving) {
  RECT client = proposed;
  if (moving) {
    const RECT before = window.PosRect();
    NCCALCSIZE_PARAMS params{{proposed, before, before}, moving};
    window.Call(WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    client = params.rgrc[0];
  } else {
    window.Call(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
  }
  window.claimsWholeWindow = SameRect(client, proposed);
  Apply(window);
}

void WindowStyle::SyncVisibility(Window& window) {
  if (!window.widget) return;
  const bool wanted = window.style & WS_VISIBLE;
  if (wanted == !window.widget->isHidden()) return;
  window.applyingGeometry = true;
  window.widget->setVisible(wanted);
  window.applyingGeometry = false;
}

}  // namespace win32
