/*
 * Turns the Qt events of a widget into Win32 messages for the window record behind it. The event
 * dispatcher picks a handler by event type; a handler that returns true ends the event, and one
 * that returns false lets QWidget process it as well. Client-area mouse input and keys are posted
 * to the message queue, while hit tests, non-client mouse messages, painting, focus, activation
 * and closing call the window procedure at once. Moves and releases are offered first to a drag
 * running on the top-level window. The window last announced as active is shared by all widgets,
 * so that each change is announced once.
 */
#include "WindowWidget.h"

#include "CursorTable.h"
#include "ForeignWindows.h"
#include "KeyMap.h"
#include "MessageQueue.h"
#include "PaintRegistry.h"
#include "TaskbarHint.h"
#include "TopmostHint.h"
#include "WindowStyle.h"
#include "WindowGeometry.h"
#include "WindowLifecycle.h"
#include "WindowRegistry.h"
#include "WindowState.h"
#include "Text.h"
#include "qt/Timeline.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>
#include <array>
#include <map>
#include <utility>

namespace win32 {
namespace {

// Indexes the rows of ButtonMessages, so the order must match them. The non-client columns follow
// the client ones at a distance of kNcDown (3): kDoubleClick + kNcDown = 5 = kNcDoubleClick.
enum Column { kDown, kUp, kDoubleClick, kNcDown, kNcUp, kNcDoubleClick };

const std::map<Qt::MouseButton, std::array<UINT, 6>>& ButtonMessages() {
  static const std::map<Qt::MouseButton, std::array<UINT, 6>> table = {
      {Qt::LeftButton,
       {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK}},
      {Qt::RightButton,
       {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCRBUTTONDBLCLK}},
      {Qt::MiddleButton,
       {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, WM_NCMBUTTONDOWN, WM_NCMBUTTONUP, WM_NCMBUTTONDBLCLK}},
  };
  return table;
}

WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  WPARAM keys = 0;
  if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
  if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}

// Each coordinate keeps only its low 16 bits, so (-5, 10) becomes 0x000AFFFB and the receiver must
// sign-extend the halves to get negative positions back.
LPARAM Point(const QPoint& p) { return MAKELPARAM(p.x(), p.y()); }

// Builds the lParam of key messages: repeat count 1, scan code in bits 16 to 23, bit 30 for a key
// that was already down, bit 31 for a release. Scan code 0x1E gives 0x001E0001 when pressed,
// 0x401E0001 on auto-repeat and 0xC01E0001 when released.
LPARAM KeyData(const QKeyEvent& event, bool release) {
  LPARAM data = 1 | ((event.nativeScanCode() & 0xFF) << 16);
  if (event.isAutoRepeat() || release) data |= 1 << 30;
  if (release) data |= static_cast<LPARAM>(1u << 31);
  return data;
}

// How many WindowWidget::event calls are on the stack; it exceeds 1 when a handler's window
// procedure causes further events to be delivered before it returns.
int g_eventDepth = 0;

// The top-level window last told it is active.
HWND g_activeWindow = nullptr;

// WM_ACTIVATE names in lParam the window on the other side of the change.
void AnnounceActivation(Window& window, bool active, HWND other) {
  window.Call(WM_NCACTIVATE, active ? TRUE : FALSE, 0);
  window.Call(WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, reinterpret_cast<LPARAM>(other));
}

// Drags are kept on the top-level window's record, so events reaching a child widget look it up
// here; the result can be null.
std::shared_ptr<Window> RootOf(QWidget* widget) { return WindowRegistry::Instance().FindByWidget(widget->window()); }

}  // namespace

WindowWidget::WindowWidget(HWND hwnd, bool doubleClicks, QWidget* parent)
    : QWidget(parent), hwnd_(hwnd), doubleClicks_(doubleClicks) {
  // Without tracking, Qt reports moves only while a button is held, and hovering would bring no
  // WM_SETCURSOR or WM_MOUSEMOVE.
  setMouseTracking(true);
  // A click into a window does not move the keyboard focus on Windows: a top-level window gets it
  // when it is activated or asked (SetFocus), so a click on its own area (a title bar drawn by the
  // program) leaves it with the child that has it, such as a page.
  setFocusPolicy(parent ? Qt::ClickFocus : Qt::TabFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

// Passes the handle rather than a record, since the registry may have dropped the record before Qt
// deletes the widget.
WindowWidget::~WindowWidget() { WindowLifecycle::OnWidgetDeleted(hwnd_); }

// Null once destruction has begun, and also while the record does not name this widget yet or any
// more; events then get plain QWidget treatment and the window procedure hears nothing.
std::shared_ptr<Window> WindowWidget::Record() const {
  auto window = WindowRegistry::Instance().Find(hwnd_);
  return window && !window->destroying && window->widget == this ? window : nullptr;
}

bool WindowWidget::focusNextPrevChild(bool) {
  return false;  // Tab belongs to the window procedure, as on Windows.
}

bool WindowWidget::event(QEvent* event) {
  static const std::map<QEvent::Type, Handler> table = {
      {QEvent::MouseButtonPress, &WindowWidget::OnPress},
      {QEvent::MouseButtonRelease, &WindowWidget::OnRelease},
      {QEvent::MouseButtonDblClick, &WindowWidget::OnDoubleClick},
      {QEvent::MouseMove, &WindowWidget::OnMove},
      {QEvent::Wheel, &WindowWidget::OnWheel},
      {QEvent::Leave, &WindowWidget::OnLeave},
      {QEvent::KeyPress, &WindowWidget::OnKeyPress},
      {QEvent::KeyRelease, &WindowWidget::OnKeyRelease},
      {QEvent::Paint, &WindowWidget::OnPaint},
      {QEvent::FocusIn, &WindowWidget::OnFocusIn},
      {QEvent::FocusOut, &WindowWidget::OnFocusOut},
      {QEvent::ActivationChange, &WindowWidget::OnActivation},
      {QEvent::Move, &WindowWidget::OnGeometry},
      {QEvent::Resize, &WindowWidget::OnGeometry},
      {QEvent::WindowStateChange, &WindowWidget::OnStateChange},
      {QEvent::Close, &WindowWidget::OnClose},
      {QEvent::WinIdChange, &WindowWidget::OnNativeWindowChange},
      {QEvent::Show, &WindowWidget::OnShow},
  };
  const auto it = table.find(event->type());
  // Holding the shared pointer keeps the record alive through the handler even if the window
  // procedure destroys the window meanwhile.
  auto window = it == table.end() ? nullptr : Record();
  ++g_eventDepth;
  const bool handled = (window && (this->*(it->second))(*window, event)) || QWidget::event(event);
  --g_eventDepth;
  return handled;
}

int WindowWidget::EventDepth() { return g_eventDepth; }

// Asks the window procedure synchronously, in screen coordinates, because a program may call any
// part of its own area a caption or border.
int WindowWidget::HitTest(Window& window, const QPoint& global) {
  return static_cast<int>(window.Call(WM_NCHITTEST, 0, Point(global)));
}

// Time and cursor position are taken now, so the cursor in the message can differ from the
// position the Qt event carried in lParam.
void WindowWidget::PostInput(Window& window, UINT msg, WPARAM wParam, LPARAM lParam, DWORD extra) {
  const QPoint cursor = QCursor::pos();
  MSG m{window.hwnd, msg, wParam, lParam, GetTickCount(), POINT{cursor.x(), cursor.y()}, extra};
  MessageQueue::Current().Post(m);
}

bool WindowWidget::OnButton(Window& window, QMouseEvent* event, int column) {
  const auto row = ButtonMessages().find(event->button());
  // Buttons without a row are swallowed: no message is sent, and QWidget does not see them either.
  if (row == ButtonMessages().end()) return true;
  const QPoint global = event->globalPosition().toPoint();
  const int hit = HitTest(window, global);
  CursorTable::SetTarget(window.hwnd);
  // Remembers where the press began, so that OnRelease and OnMove can treat the rest of the click
  // as non-client or client; a press in the client area clears it.
  window.ncPressed = hit != HTCLIENT && column != kUp;
  if (hit != HTCLIENT) {
    // The shift by kNcDown picks the non-client twin: a right double click on the caption is 2 + 3
    // = 5, WM_NCRBUTTONDBLCLK.
    window.Call(row->second[column + kNcDown], static_cast<WPARAM>(hit), Point(global));
    return true;
  }
  // Only a class with CS_DBLCLKS hears of double clicks in its client area; outside it (the
  // caption above all) every window does.
  if (column == kDoubleClick && !doubleClicks_) column = kDown;
  const WPARAM keys = MouseKeys(event->buttons(), event->modifiers());
  PostInput(window, row->second[column], keys, Point(event->position().toPoint()));
  return true;
}

bool WindowWidget::OnPress(Window& window, QEvent* event) {
  return OnButton(window, static_cast<QMouseEvent*>(event), kDown);
}

// Qt sends this event in place of the second press, so OnButton has to turn it into a down message
// for classes without CS_DBLCLKS, or that click would be lost.
bool WindowWidget::OnDoubleClick(Window& window, QEvent* event) {
  return OnButton(window, static_cast<QMouseEvent*>(event), kDoubleClick);
}

bool WindowWidget::OnRelease(Window& window, QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  auto root = RootOf(this);
  // A release that ends a drag goes no further, so the window procedure gets no button-up message
  // for it.
  if (root && WindowGeometry::EndDrag(*root)) return true;
  const auto row = ButtonMessages().find(mouse->button());
  if (row == ButtonMessages().end()) return true;
  // The place of the press decides, not that of the release: pressed on the caption and let go
  // over the client area, the button still gives a WM_NC...UP, with the hit code of the release
  // point.
  if (window.ncPressed) {
    window.ncPressed = false;
    const QPoint global = mouse->globalPosition().toPoint();
    window.Call(row->second[kNcUp], static_cast<WPARAM>(HitTest(window, global)), Point(global));
    return true;
  }
  // Qt has already taken the released button out of buttons(), so a lone left release carries no
  // MK_LBUTTON.
  const WPARAM keys = MouseKeys(mouse->buttons(), mouse->modifiers());
  PostInput(window, row->second[kUp], keys, Point(mouse->position().toPoint()));
  return true;
}

bool WindowWidget::OnMove(Window& window, QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint global = mouse->globalPosition().toPoint();
  auto root = RootOf(this);
  // A running drag takes the motion before any hit test, so the window procedure sees neither
  // WM_SETCURSOR nor a move message for it.
  if (root && WindowGeometry::ContinueDrag(*root, global, mouse->buttons() != Qt::NoButton)) return true;
  const int hit = HitTest(window, global);
  CursorTable::SetTarget(window.hwnd);
  window.Call(WM_SETCURSOR, reinterpret_cast<WPARAM>(window.hwnd), MAKELPARAM(hit, WM_MOUSEMOVE));
  // A button pressed in the client area acts as a capture: moves keep coming as WM_MOUSEMOVE, with
  // client coordinates that may be negative, even where the hit test no longer says HTCLIENT. A
  // press that began outside the client area does not capture.
  const bool captured = mouse->buttons() != Qt::NoButton && !window.ncPressed;
  if (hit != HTCLIENT && !captured) {
    window.Call(WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), Point(global));
    return true;
  }
  PostInput(window, WM_MOUSEMOVE, MouseKeys(mouse->buttons(), mouse->modifiers()), Point(mouse->position().toPoint()));
  return true;
}

bool WindowWidget::OnWheel(Window& window, QEvent* event) {
  auto* wheel = static_cast<QWheelEvent*>(event);
  const WPARAM keys = MouseKeys(wheel->buttons(), wheel->modifiers());
  // Wheel messages carry screen coordinates, unlike the client coordinates of the other posted
  // mouse messages.
  const LPARAM where = Point(wheel->globalPosition().toPoint());
  const QPoint delta = wheel->angleDelta();
  // Qt counts 120 units to a wheel notch, as WHEEL_DELTA does, so the delta needs no scaling; -120
  // becomes 0xFF88 in the high word. A diagonal scroll posts both messages.
  if (delta.y() != 0) PostInput(window, WM_MOUSEWHEEL, MAKEWPARAM(keys, delta.y()), where);
  if (delta.x() != 0) PostInput(window, WM_MOUSEHWHEEL, MAKEWPARAM(keys, delta.x()), where);
  return true;
}

bool WindowWidget::OnLeave(Window& window, QEvent*) {
  if (!window.trackingLeave) return false;
  // Leave tracking is good for one message, so the flag is cleared and must be set again before
  // another WM_MOUSELEAVE is posted.
  window.trackingLeave = false;
  PostInput(window, WM_MOUSELEAVE, 0, 0);
  return false;
}

bool WindowWidget::OnKeyPress(Window& window, QEvent* event) {
  auto* key = static_cast<QKeyEvent*>(event);
  const UINT vk = KeyMap::ToVirtualKey(*key);
  const std::wstring text = key->text().toStdWString();
  // With no virtual key there is no key-down message, so the text goes out directly as one WM_CHAR
  // per character; empty text posts nothing.
  if (vk == 0) {
    for (wchar_t c : text) PostInput(window, WM_CHAR, static_cast<WPARAM>(c), 1);
    return true;
  }
  KeyMap::SetPressed(vk, true);
  // As on Windows, F10 counts as a system key even without Alt.
  const bool system = (key->modifiers() & Qt::AltModifier) || vk == VK_F10;
  // The text travels as an id in the message's extra field, where 0 means that the key produced
  // none.
  const DWORD textId = text.empty() ? 0 : MessageQueue::Current().RememberKeyText(text);
  PostInput(window, system ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, KeyData(*key, false), textId);
  return true;
}

bool WindowWidget::OnKeyRelease(Window& window, QEvent* event) {
  auto* key = static_cast<QKeyEvent*>(event);
  const UINT vk = KeyMap::ToVirtualKey(*key);
  if (vk == 0) return true;
  KeyMap::SetPressed(vk, false);
  // Judged by the modifiers at release: if Alt is let go first, a key that went down as
  // WM_SYSKEYDOWN comes up as WM_KEYUP.
  const bool system = (key->modifiers() & Qt::AltModifier) || vk == VK_F10;
  PostInput(window, system ? WM_SYSKEYUP : WM_KEYUP, vk, KeyData(*key, true));
  return true;
}

bool WindowWidget::OnNativeWindowChange(Window& window, QEvent*) {
  WindowStyle::RelinkNativeWindow(window);
  TaskbarHint::Apply(window);
  TopmostHint::Apply(window);
  ForeignWindows::PublishClass(window);
  return false;
}

// Qt sends Show before it maps the native window, and a window manager reads the taskbar and
// layer hints at the map (and may drop them when the window is hidden), so they are written at
// every show as well as on every new native window.
bool WindowWidget::OnShow(Window& window, QEvent*) {
  if (!window.IsChild() && win32qt::TimelineEnabled()) win32qt::Mark("win32 shown " + ToUtf8(window.text.c_str()));
  TaskbarHint::Apply(window);
  TopmostHint::Apply(window);
  ForeignWindows::PublishClass(window);
  return false;
}

bool WindowWidget::OnPaint(Window& window, QEvent* event) {
  if (!window.IsChild() && win32qt::TimelineEnabled()) win32qt::Mark("win32 paint " + ToUtf8(window.text.c_str()));
  PaintRegistry::Instance().EnterPaintEvent(window.hwnd, static_cast<QPaintEvent*>(event)->rect());
  // Called directly and not posted, because Qt allows painting on a widget only during its paint
  // event; the registry calls around it must stay paired.
  window.Call(WM_PAINT, 0, 0);
  PaintRegistry::Instance().LeavePaintEvent(window.hwnd);
  return true;
}

bool WindowWidget::OnFocusIn(Window& window, QEvent*) {
  window.Call(WM_SETFOCUS, 0, 0);
  return false;
}

bool WindowWidget::OnFocusOut(Window& window, QEvent*) {
  // Qt has already moved the focus when it sends FocusOut, so this finds the gaining side. A Qt
  // widget without a record counts as its nearest registered ancestor, and no focus widget gives
  // null.
  auto gaining = WindowRegistry::Instance().FindByWidget(QApplication::focusWidget());
  window.Call(WM_KILLFOCUS, reinterpret_cast<WPARAM>(gaining ? gaining->hwnd : nullptr), 0);
  return false;
}

// Qt tells the window that became active before the one that lost activation; Windows deactivates
// the old window first, so the old one hears of it here and not again when Qt gets to it.
bool WindowWidget::OnActivation(Window& window, QEvent*) {
  if (window.IsChild()) return false;
  const bool active = isActiveWindow();
  // Nothing to do when Qt and g_activeWindow agree. Going from A to B, B's event comes first and
  // announces both sides; when A's event follows, A is inactive and no longer recorded, so it ends
  // here.
  if (active == (g_activeWindow == window.hwnd)) return false;
  if (!active) {
    g_activeWindow = nullptr;
    AnnounceActivation(window, false, nullptr);
    return false;
  }
  // The new window is recorded before any message goes out, so activation events raised by the
  // window procedures are compared with the new state. On a first activation previous is null and
  // no old window is found.
  const HWND previous = std::exchange(g_activeWindow, window.hwnd);
  auto old = WindowRegistry::Instance().Find(previous);
  if (old && !old->destroying) AnnounceActivation(*old, false, window.hwnd);
  AnnounceActivation(window, true, previous);
  return false;
}

bool WindowWidget::OnGeometry(Window& window, QEvent*) {
  WindowGeometry::ReportFromQt(window);
  return false;
}

bool WindowWidget::OnStateChange(Window& window, QEvent*) {
  WindowState::OnQtStateChange(window);
  return false;
}

bool WindowWidget::OnClose(Window& window, QEvent* event) {
  // Ignoring the event keeps Qt from hiding the widget; whether the window closes is up to the
  // window procedure's answer to SC_CLOSE, so a program can refuse.
  event->ignore();
  const QPoint cursor = QCursor::pos();
  window.Call(WM_SYSCOMMAND, SC_CLOSE, Point(cursor));
  return true;
}

}  // namespace win32
