// Window classes, windows, their attributes, focus, activation and capture.
#include "Application.h"
#include "CursorTable.h"
#include "DefaultProc.h"
#include "Diagnostics.h"
#include "ForeignWindows.h"
#include "MessageQueue.h"
#include "Text.h"
#include "ThreadIdentity.h"
#include "WindowIcon.h"
#include "WindowLifecycle.h"
#include "WindowRegistry.h"
#include "WindowStyle.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <cwctype>

using namespace win32;

namespace {

// Carries out window calls on Window records and, where a record has one, its Qt widget. A call
// looks its handle up in WindowRegistry, then reads or changes the record; the helpers for styles
// and owner store the new value first and then bring the widget in line. Window text travels as
// messages, so the window's own procedure takes part. The capture handle is the only state kept
// here: ChangeCapture moves it, and GetCapture drops it once its window is gone.
HWND g_capture = nullptr;

// Gives null for a widget that the registry does not know, so focus or activation on such a widget
// reads as no window.
HWND HandleOf(QWidget* widget) {
  auto window = WindowRegistry::Instance().FindByWidget(widget);
  return window ? window->hwnd : nullptr;
}

// A null b matches every class, which lets FindWindowW search by title alone. Comparing the
// lengths first keeps the loop from reading past the end of b.
bool SameClassName(const std::wstring& a, LPCWSTR b) {
  if (!b) return true;
  if (a.size() != std::wcslen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  }
  return true;
}

// Stores the style, updates the widget only for the bits that changed, and returns the old style.
// The record is written first because the WindowStyle calls are handed nothing but the window.
LONG_PTR SetStyle(Window& window, DWORD style) {
  const DWORD old = window.style;
  // WS_CHILD keeps its old value whatever the caller passes, so a style change cannot turn a child
  // into a top-level window or back.
  window.style = (style & ~WS_CHILD) | (old & WS_CHILD);
  const DWORD frameBits = WS_CAPTION | WS_THICKFRAME | WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  // The XOR leaves just the bits that differ. A change of WS_DISABLED alone gives no frame bit, so
  // the frame is not applied again.
  if ((old ^ window.style) & frameBits) WindowStyle::Apply(window);
  // Clearing WS_VISIBLE changes the bit and leaves the screen alone, as Windows does: a program may
  // clear it in a layout pass that shows the window again at its end.
  if ((window.style & ~old) & WS_VISIBLE) WindowStyle::SyncVisibility(window);
  if (((old ^ window.style) & WS_DISABLED) && window.widget) window.widget->setEnabled(!(window.style & WS_DISABLED));
  // Passing through the signed LONG sign-extends the style as GetLong does: WS_POPUP, 0x80000000,
  // comes back as 0xFFFFFFFF80000000 in 64 bits.
  return static_cast<LONG_PTR>(static_cast<LONG>(old));
}

LONG_PTR SetExStyle(Window& window, DWORD exStyle) {
  const DWORD old = window.exStyle;
  window.exStyle = exStyle;
  if (old != exStyle) WindowStyle::Apply(window);
  return static_cast<LONG_PTR>(static_cast<LONG>(old));
}

// For a child this changes nothing and returns the current parent; SetParent is the call that
// moves a child. For other windows the owner is stored before Apply and AttachToOwner run, as they
// receive it only through the window.
LONG_PTR SetOwner(Window& window, HWND owner) {
  const HWND old = window.owner;
  if (window.IsChild()) return reinterpret_cast<LONG_PTR>(window.parent);
  window.owner = owner;
  WindowStyle::Apply(window);
  WindowStyle::AttachToOwner(window);
  return reinterpret_cast<LONG_PTR>(old);
}

// Shared by the LONG and LONG_PTR entry points; call carries the public function's name into the
// failure report. A result of 0 may also be a field's real value.
LONG_PTR GetLong(const Window& window, int index, const char* call) {
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window.proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(window.instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(window.IsChild() ? window.parent : window.owner);
    case GWLP_ID: return window.id;
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(window.style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(window.exStyle));
    case GWLP_USERDATA: return window.userData;
    default: break;
  }
  Fail(call, ERROR_INVALID_INDEX, "unsupported index " + std::to_string(index));
  return 0;
}

// Each supported index returns the previous value. Plain fields are swapped in place, while styles
// and owner go through their setters because the widget must follow them.
LONG_PTR SetLong(Window& window, int index, LONG_PTR value, const char* call) {
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(std::exchange(window.proc, reinterpret_cast<WNDPROC>(value)));
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(std::exchange(window.instance, reinterpret_cast<HINSTANCE>(value)));
    case GWLP_HWNDPARENT: return SetOwner(window, reinterpret_cast<HWND>(value));
    case GWLP_ID: return std::exchange(window.id, value);
    case GWL_STYLE: return SetStyle(window, static_cast<DWORD>(value));
    case GWL_EXSTYLE: return SetExStyle(window, static_cast<DWORD>(value));
    case GWLP_USERDATA: return std::exchange(window.userData, value);
    default: break;
  }
  Fail(call, ERROR_INVALID_INDEX, "unsupported index " + std::to_string(index));
  return 0;
}

// The class fields this layer keeps are its two icons; a window adopted from a toolkit has no class.
bool ClassIconOrFail(const Window& window, int index, const char* call) {
  if (!window.cls) {
    Fail(call, ERROR_INVALID_WINDOW_HANDLE, "the window has no class of its own");
    return false;
  }
  if (index == GCLP_HICON || index == GCLP_HICONSM) return true;
  Fail(call, ERROR_INVALID_INDEX, "unsupported index " + std::to_string(index));
  return false;
}

// Moves the capture and tells the window that loses it. Setting the same handle again does
// nothing, so a repeated release sends no second WM_CAPTURECHANGED.
void ChangeCapture(HWND to) {
  // The new handle is stored before the message goes out, so a handler that calls GetCapture
  // already sees the new holder.
  const HWND from = std::exchange(g_capture, to);
  if (from == to) return;
  if (auto old = WindowRegistry::Instance().Find(from)) {
    // Another widget may have taken Qt's mouse grab in the meantime; the test leaves that grab
    // alone.
    if (old->widget && QWidget::mouseGrabber() == old->widget) old->widget->releaseMouse();
    old->Call(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(to));
  }
  // Looked up only after the message, since the old window's handler can run any code, even
  // destroy the new holder. Qt grabs the mouse only for visible widgets, so a hidden window holds
  // the capture in g_capture alone.
  auto now = WindowRegistry::Instance().Find(to);
  if (now && now->widget && now->widget->isVisible()) now->widget->grabMouse();
}

}  // namespace

ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXW)) {
    Fail("RegisterClassExW", ERROR_INVALID_PARAMETER, "cbSize must be sizeof(WNDCLASSEXW)");
    return 0;
  }
  return ClassRegistry::Instance().Register(*wc);
}

ATOM WINAPI RegisterClassW(const WNDCLASSW* wc) {
  // A null pointer is passed on so that RegisterClassExW reports the failure for both calls.
  if (!wc) return RegisterClassExW(nullptr);
  // WNDCLASSW has no size field and no small icon, so the size is filled in here and the last
  // member is null.
  const WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                       wc->cbWndExtra,      wc->hInstance,    wc->hIcon,         wc->hCursor,
                       wc->hbrBackground,   wc->lpszMenuName, wc->lpszClassName, nullptr};
  return RegisterClassExW(&ex);
}

BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE) {
  auto cls = ClassRegistry::Instance().Find(className);
  for (const auto& window : WindowRegistry::Instance().All()) {
    // Adopted windows have a null class. Without the test of cls, an unknown class name would
    // match them and report ERROR_CLASS_HAS_WINDOWS.
    if (cls && window->cls == cls) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
  }
  return ClassRegistry::Instance().Unregister(className) ? TRUE : FALSE;
}

BOOL WINAPI GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* wc) {
  auto cls = ClassRegistry::Instance().Find(className);
  if (!cls || !wc) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *wc = cls->info;
  // The atom serves as the nonzero success value, as on Windows.
  return cls->atom;
}

HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return WindowLifecycle::Create(
      CreateRequest{exStyle, className, windowName, style, x, y, width, height, parent, menu, instance, param});
}

LRESULT WINAPI DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto window = WindowRegistry::Instance().Find(hwnd);
  return window ? DefaultProc::Handle(*window, msg, wParam, lParam) : 0;
}

// Calls the given procedure directly and not the window's current one. A subclass procedure can
// thus pass messages to the procedure that SetWindowLongPtrW returned when it was replaced,
// without calling itself again.
LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
  auto window = FindOrFail(hwnd, "DestroyWindow");
  if (!window) return FALSE;
  // Windows binds a window to the thread that created it, so a call from another thread is refused
  // before any teardown begins.
  if (window->threadId != ThreadIdentity::Real()) {
    Fail("DestroyWindow", ERROR_ACCESS_DENIED, "a window can only be destroyed by its own thread");
    return FALSE;
  }
  return WindowLifecycle::Destroy(*window) ? TRUE : FALSE;
}

BOOL WINAPI IsWindow(HWND hwnd) {
  auto window = WindowRegistry::Instance().Find(hwnd);
  // A window being destroyed can still be found in the registry, but it already counts as gone for
  // the caller.
  return window && !window->destroying ? TRUE : FALSE;
}

// Climbs from the window through its parents and needs WS_VISIBLE on each, up to the first window
// that is not a child. A button with the bit set inside a hidden dialog gives FALSE. A parent
// missing from the registry also gives FALSE.
BOOL WINAPI IsWindowVisible(HWND hwnd) {
  for (auto window = WindowRegistry::Instance().Find(hwnd); window;
       window = WindowRegistry::Instance().Find(window->parent)) {
    if (!(window->style & WS_VISIBLE)) return FALSE;
    if (!window->IsChild()) return TRUE;
  }
  return FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
  auto window = FindOrFail(hwnd, "IsWindowEnabled");
  return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

// The result tells whether the window was disabled before, not whether the call worked, so FALSE
// is normal for a window that was enabled.
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
  auto window = FindOwnedOrFail(hwnd, "EnableWindow");
  if (!window) return FALSE;
  const BOOL wasDisabled = (window->style & WS_DISABLED) ? TRUE : FALSE;
  // Nothing to change, so no WM_ENABLE is sent. For a disabled window and enable FALSE, both sides
  // are 1 and the call returns TRUE here.
  if (wasDisabled == !enable) return wasDisabled;
  // SetStyle also enables or disables the widget, so the style bit and the widget agree before the
  // window hears WM_ENABLE.
  SetStyle(*window, enable ? (window->style & ~WS_DISABLED) : (window->style | WS_DISABLED));
  window->Call(WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

// Follows parents only and stops at the first window that is not a child, so an owned popup is not
// a child of its owner. A window is not its own child either.
BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
  auto window = WindowRegistry::Instance().Find(hwnd);
  while (window && window->IsChild()) {
    if (window->parent == parent) return TRUE;
    window = WindowRegistry::Instance().Find(window->parent);
  }
  return FALSE;
}

HWND WINAPI GetParent(HWND hwnd) {
  auto window = FindOrFail(hwnd, "GetParent");
  if (!window) return nullptr;
  if (window->IsChild()) return window->parent;
  // The owner is reported only for popups; an overlapped window gives null even when it has an
  // owner, which GetWindow with GW_OWNER still returns.
  return (window->style & WS_POPUP) ? window->owner : nullptr;
}

HWND WINAPI SetParent(HWND child, HWND newParent) {
  auto window = FindOwnedOrFail(child, "SetParent");
  auto parent = newParent ? FindOrFail(newParent, "SetParent") : nullptr;
  // Both ends must be known windows, the child must already be a child, and the new parent needs a
  // widget to hold it. A null new parent, which would detach the child, is turned down as well.
  if (!window || (newParent && !parent) || !window->IsChild() || !parent || !parent->widget) {
    if (window) Diagnose("SetParent", "only re-parenting a child window to another window is supported");
    return nullptr;
  }
  const HWND old = std::exchange(window->parent, newParent);
  if (window->widget) {
    // Qt hides a widget when its parent changes, so the visibility is set again from the style bit
    // afterwards.
    const bool visible = window->style & WS_VISIBLE;
    window->widget->setParent(parent->widget);
    window->widget->setVisible(visible);
  }
  return old;
}

HWND WINAPI GetAncestor(HWND hwnd, UINT flags) {
  auto window = FindOrFail(hwnd, "GetAncestor");
  if (!window) return nullptr;
  // Unlike GetParent, this never gives an owner: a top-level popup has no ancestor here.
  if (flags == GA_PARENT) return window->IsChild() ? window->parent : nullptr;
  while (window->IsChild()) window = WindowRegistry::Instance().Find(window->parent);
  // Goes on from the root along the owners. For a button in a dialog owned by a main window,
  // GA_ROOT gives the dialog and GA_ROOTOWNER the main window.
  if (flags == GA_ROOTOWNER) {
    while (auto owner = WindowRegistry::Instance().Find(window->owner)) window = owner;
  }
  return window->hwnd;
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
  auto window = FindOrFail(hwnd, "GetWindow");
  if (!window) return nullptr;
  if (cmd == GW_OWNER) return window->IsChild() ? nullptr : window->owner;
  if (cmd == GW_CHILD) {
    const auto children = WindowRegistry::Instance().Children(hwnd);
    return children.empty() ? nullptr : children.front()->hwnd;
  }
  Fail("GetWindow", ERROR_INVALID_PARAMETER, "unsupported command " + std::to_string(cmd));
  return nullptr;
}

HWND WINAPI GetDesktopWindow() { return kDesktopWindow; }

// Searches this program's own top-level windows first and asks ForeignWindows only when none
// matches. The class name is compared without case and the title exactly; a null for either
// matches anything.
HWND WINAPI FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  for (const auto& window : WindowRegistry::Instance().All()) {
    // Windows without a class, adopted from a toolkit, are passed over; the test also protects the
    // use of cls->name below.
    if (window->IsChild() || window->destroying || !window->cls) continue;
    if (!SameClassName(window->cls->name, className)) continue;
    if (windowName && window->text != windowName) continue;
    return window->hwnd;
  }
  return ForeignWindows::Find(className, windowName);
}

LONG_PTR WINAPI GetWindowLongPtrW(HWND hwnd, int index) {
  auto window = FindOrFail(hwnd, "GetWindowLongPtrW");
  return window ? GetLong(*window, index, "GetWindowLongPtrW") : 0;
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  auto window = FindOwnedOrFail(hwnd, "SetWindowLongPtrW");
  return window ? SetLong(*window, index, value, "SetWindowLongPtrW") : 0;
}

LONG WINAPI GetWindowLongW(HWND hwnd, int index) {
  auto window = FindOrFail(hwnd, "GetWindowLongW");
  // The cast keeps 32 bits, so on a 64-bit build procedures and other pointers must be read with
  // GetWindowLongPtrW.
  return window ? static_cast<LONG>(GetLong(*window, index, "GetWindowLongW")) : 0;
}

LONG WINAPI SetWindowLongW(HWND hwnd, int index, LONG value) {
  auto window = FindOwnedOrFail(hwnd, "SetWindowLongW");
  // Styles are bit sets and are widened without a sign, while other values keep theirs: an id of
  // -1 stays -1 in 64 bits.
  const LONG_PTR wide = (index == GWL_STYLE || index == GWL_EXSTYLE) ? static_cast<LONG_PTR>(static_cast<DWORD>(value))
                                                                     : static_cast<LONG_PTR>(value);
  return window ? static_cast<LONG>(SetLong(*window, index, wide, "SetWindowLongW")) : 0;
}

ULONG_PTR WINAPI GetClassLongPtrW(HWND hwnd, int index) {
  auto window = FindOrFail(hwnd, "GetClassLongPtrW");
  if (!window || !ClassIconOrFail(*window, index, "GetClassLongPtrW")) return 0;
  return reinterpret_cast<ULONG_PTR>(ClassRegistry::Instance().IconOf(*window->cls, index));
}

// A new class icon shows at once on every window of the class that has no icon of its own.
ULONG_PTR WINAPI SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  auto window = FindOwnedOrFail(hwnd, "SetClassLongPtrW");
  if (!window || !ClassIconOrFail(*window, index, "SetClassLongPtrW")) return 0;
  const HICON previous = ClassRegistry::Instance().ReplaceIcon(*window->cls, index, reinterpret_cast<HICON>(value));
  for (const auto& other : WindowRegistry::Instance().All()) {
    // Only windows with the same threadId as hwnd's window are refreshed.
    if (other->cls == window->cls && other->threadId == window->threadId) WindowIcon::Apply(*other);
  }
  return reinterpret_cast<ULONG_PTR>(previous);
}

BOOL WINAPI SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!FindOrFail(hwnd, "SetWindowTextW")) return FALSE;
  // Sent as a message so that a window procedure can handle or change the text before it is
  // stored.
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int WINAPI GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
  // Emptied first, so a caller that ignores the result reads an empty string when the window is
  // not found.
  if (buffer && maxCount > 0) buffer[0] = L'\0';
  if (!FindOrFail(hwnd, "GetWindowTextW")) return 0;
  return static_cast<int>(
      SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthW(HWND hwnd) {
  if (!FindOrFail(hwnd, "GetWindowTextLengthW")) return 0;
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

int WINAPI GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount) {
  auto window = FindOrFail(hwnd, "GetClassNameW");
  if (!window) return 0;
  // A window adopted from a toolkit has no class, so it answers with a fixed name.
  return CopyOut(window->cls ? window->cls->name : std::wstring(L"QtWidget"), buffer, maxCount);
}

HWND WINAPI SetFocus(HWND hwnd) {
  // Read before anything changes, because the calls below can move the focus at once.
  const HWND previous = GetFocus();
  if (!hwnd) {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    return previous;
  }
  auto window = FindOwnedOrFail(hwnd, "SetFocus");
  if (!window || !window->widget) return nullptr;
  // Qt gives the keyboard only to the active window, so the top-level window is activated before
  // the widget inside it takes the focus.
  window->widget->window()->activateWindow();
  window->widget->setFocus(Qt::OtherFocusReason);
  return previous;
}

HWND WINAPI GetFocus() { return Application::Ensure() ? HandleOf(QApplication::focusWidget()) : nullptr; }

HWND WINAPI SetActiveWindow(HWND hwnd) {
  const HWND previous = GetActiveWindow();
  auto window = FindOwnedOrFail(hwnd, "SetActiveWindow");
  if (!window || !window->widget) return nullptr;
  window->widget->window()->activateWindow();
  return previous;
}

HWND WINAPI GetActiveWindow() { return Application::Ensure() ? HandleOf(QApplication::activeWindow()) : nullptr; }

// Knows only this program's windows, so it gives null while another program is in front.
HWND WINAPI GetForegroundWindow() { return GetActiveWindow(); }

BOOL WINAPI SetForegroundWindow(HWND hwnd) {
  // FindWindowW can return a window of another program. Such a handle must be recognised before
  // the registry look-up, which would report it as a failure.
  if (ForeignWindows::IsForeign(hwnd)) return ForeignWindows::Activate(hwnd);
  auto window = FindOrFail(hwnd, "SetForegroundWindow");
  if (!window || !window->widget) return FALSE;
  window->widget->window()->raise();
  window->widget->window()->activateWindow();
  return TRUE;
}

BOOL WINAPI BringWindowToTop(HWND hwnd) {
  auto window = FindOrFail(hwnd, "BringWindowToTop");
  if (!window || !window->widget) return FALSE;
  // Raises the widget itself, so a child moves only above its siblings; SetForegroundWindow raises
  // and activates the whole top-level window.
  window->widget->raise();
  return TRUE;
}

HWND WINAPI SetCapture(HWND hwnd) {
  const HWND previous = g_capture;
  if (!FindOwnedOrFail(hwnd, "SetCapture")) return nullptr;
  ChangeCapture(hwnd);
  return previous;
}

// Succeeds even when no window holds the capture, in which case ChangeCapture returns early.
BOOL WINAPI ReleaseCapture() {
  ChangeCapture(nullptr);
  return TRUE;
}

HWND WINAPI GetCapture() {
  // The holder may have been destroyed since SetCapture; the stale handle is cleared here, the
  // next time someone asks.
  if (g_capture && !WindowRegistry::Instance().Find(g_capture)) g_capture = nullptr;
  return g_capture;
}

BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
    Fail("TrackMouseEvent", ERROR_INVALID_PARAMETER, "cbSize must be sizeof(TRACKMOUSEEVENT)");
    return FALSE;
  }
  auto window = FindOwnedOrFail(track->hwndTrack, "TrackMouseEvent");
  if (!window || !window->widget) return FALSE;
  // A query writes its answer into the caller's own structure and leaves the tracking as it is.
  if (track->dwFlags & TME_QUERY) {
    track->dwFlags = window->trackingLeave ? TME_LEAVE : 0;
    return TRUE;
  }
  if (!(track->dwFlags & TME_LEAVE)) return TRUE;
  // TME_LEAVE alone starts tracking, and together with TME_CANCEL it stops it.
  window->trackingLeave = !(track->dwFlags & TME_CANCEL);
  const QPoint local = window->widget->mapFromGlobal(QCursor::pos());
  // Windows answers at once when the mouse is already elsewhere.
  if (window->trackingLeave && !window->widget->rect().contains(local)) {
    // One request yields one WM_MOUSELEAVE, so tracking ends before the message is queued. It is
    // posted, not sent, so the handler does not run inside this call.
    window->trackingLeave = false;
    PostMessageW(window->hwnd, WM_MOUSELEAVE, 0, 0);
  }
  return TRUE;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) { return CursorTable::Apply(cursor); }

HCURSOR WINAPI LoadCursorW(HINSTANCE, LPCWSTR name) {
  const HCURSOR cursor = CursorTable::Load(name);
  if (!cursor) Fail("LoadCursorW", ERROR_RESOURCE_NAME_NOT_FOUND, "only system cursors (IDC_*) exist");
  return cursor;
}

int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  if (!Application::Ensure()) return 0;
  auto window = WindowRegistry::Instance().Find(owner);
  // The box belongs to the owner's top-level window; an unknown or null owner gives a box without
  // a parent.
  QMessageBox box(window && window->widget ? window->widget->window() : nullptr);
  box.setText(ToQString(text));
  box.setWindowTitle(ToQString(caption));
  // The low four bits choose the buttons. MB_YESNO | MB_ICONQUESTION is 0x24, and the mask leaves
  // 4, MB_YESNO; the icon bits have no effect here.
  switch (type & 0xF) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  // exec runs its own event loop until the box closes, so other windows keep getting messages and
  // their handlers may run before this call returns.
  switch (box.exec()) {
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDOK;
  }
}

BOOL WINAPI FlashWindow(HWND hwnd, BOOL) {
  auto window = FindOrFail(hwnd, "FlashWindow");
  if (!window || !window->widget) return FALSE;
  // Without a duration, Qt keeps the alert until the window becomes active, and does nothing if it
  // already is.
  QApplication::alert(window->widget->window());
  return TRUE;
}
