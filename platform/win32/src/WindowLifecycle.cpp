/*
 * Builds window records with their widgets and takes them down again, sending the procedure its
 * messages on the way. Create registers the record before the first message, so the handle already
 * works inside WM_NCCREATE. Teardown makes two passes over the children: WM_DESTROY goes from
 * parent to child, WM_NCDESTROY from child to parent, and each record leaves the registry right
 * after its WM_NCDESTROY. The destroying flag is shared by Destroy and OnWidgetDeleted, so
 * whichever comes first does the work and the other returns.
 */
#include "WindowLifecycle.h"

#include "Application.h"
#include "Diagnostics.h"
#include "HeapTrim.h"
#include "MessageQueue.h"
#include "Text.h"
#include "HotKeys.h"
#include "TrayIcons.h"
#include "WindowGeometry.h"
#include "WindowIcon.h"
#include "WindowRegistry.h"
#include "WindowState.h"
#include "WindowStyle.h"
#include "WindowWidget.h"
#include "qt/Timeline.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace win32 {
namespace {

int g_cascade = 0;
constexpr int kCascadeStep = 26;

// Climbs from a child to its top-level window, since only those own others. Null when the handle,
// or a parent on the way, is not registered.
HWND RootOf(HWND hwnd) {
  auto window = WindowRegistry::Instance().Find(hwnd);
  while (window && window->IsChild()) window = WindowRegistry::Instance().Find(window->parent);
  return window ? window->hwnd : nullptr;
}

QWidget* WidgetOf(HWND hwnd) {
  auto window = WindowRegistry::Instance().Find(hwnd);
  return window ? window->widget.data() : nullptr;
}

std::string ClassLabel(LPCWSTR name) {
  // A class can be named by an atom, a small number in place of the pointer, which must not be
  // read as a string.
  if (IS_INTRESOURCE(name)) return "atom " + std::to_string(reinterpret_cast<ULONG_PTR>(name));
  return ToUtf8(name);
}

// The calling thread, which owns a message queue from its first window on, as on Windows: a
// message posted to the window before the thread first looks at its queue waits there.
DWORD ThreadWithQueue() { return MessageQueue::Current().ThreadId(); }

}  // namespace

std::shared_ptr<Window> WindowLifecycle::NewRecord(const CreateRequest& request,
                                                   std::shared_ptr<const WindowClass> cls) {
  auto window = std::make_shared<Window>();
  window->threadId = ThreadWithQueue();
  // The window takes its own copy of the class's procedure, so replacing it later affects this
  // window alone.
  window->proc = cls->info.lpfnWndProc;
  window->cls = std::move(cls);
  // WS_VISIBLE stays off until the window is really shown; CreateWindowRecord looks at the
  // request's style to decide that.
  window->style = request.style & ~WS_VISIBLE;
  window->exStyle = request.exStyle;
  window->instance = request.instance;
  window->text = request.windowName ? request.windowName : L"";
  const bool child = request.style & WS_CHILD;
  window->parent = child ? request.parent : nullptr;
  // HWND_MESSAGE is a marker rather than a window, so it cannot be an owner.
  window->owner = child || request.parent == HWND_MESSAGE ? nullptr : RootOf(request.parent);
  // For a child, CreateWindowEx's menu argument carries the control's id.
  window->id = child ? reinterpret_cast<LONG_PTR>(request.menu) : 0;
  return window;
}

QRect WindowLifecycle::InitialRect(const Window& window, const CreateRequest& request) {
  const bool overlapped = !window.IsChild() && !(request.style & WS_POPUP);
  // CW_USEDEFAULT is INT_MIN: never let it into QRect's arithmetic.
  const QPoint origin = request.x == CW_USEDEFAULT ? QPoint(0, 0) : QPoint(request.x, request.y);
  const QSize size = request.width == CW_USEDEFAULT ? QSize(0, 0) : QSize(request.width, request.height);
  QRect r(origin, size);
  // Only overlapped windows get a default place and size; for a popup or child, CW_USEDEFAULT has
  // become zero above.
  if (!overlapped) return r;
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  if (request.x == CW_USEDEFAULT) {
    // A default x makes y irrelevant too. Each such window sits 26 pixels further right and down:
    // the third is at 52, the eighth at 182, and the ninth starts again at the corner.
    r.moveTopLeft(work.topLeft() + QPoint(1, 1) * (kCascadeStep * (g_cascade++ % 8)));
  }
  // Three quarters of the work area, whatever height was asked for: 1024 by 768 gives 768 by 576.
  if (request.width == CW_USEDEFAULT) r.setSize(work.size() * 3 / 4);
  return r;
}

void WindowLifecycle::CreateWidget(Window& window, const CreateRequest& request) {
  QWidget* parentWidget = window.IsChild() ? WidgetOf(window.parent) : nullptr;
  auto* widget = new WindowWidget(window.hwnd, window.cls && (window.cls->info.style & CS_DBLCLKS), parentWidget);
  // Set before the calls below, which reach the widget through the record.
  window.widget = widget;
  if (!window.IsChild()) widget->setWindowFlags(WindowStyle::FlagsFor(window));
  widget->setWindowTitle(QString::fromStdWString(window.text));
  WindowIcon::Apply(window);
  if (request.style & WS_DISABLED) widget->setEnabled(false);
  WindowGeometry::ApplyWindowRect(window, InitialRect(window, request));
  WindowStyle::AttachToOwner(window);
  window.normalGeometry = widget->geometry();
}

bool WindowLifecycle::SendCreateSequence(Window& window, const CreateRequest& request) {
  const RECT r = window.PosRect();
  // CREATESTRUCTW lists height before width and y before x.
  CREATESTRUCTW cs{request.param,
                   request.instance,
                   request.menu,
                   request.parent,
                   static_cast<int>(r.bottom - r.top),
                   static_cast<int>(r.right - r.left),
                   static_cast<int>(r.top),
                   static_cast<int>(r.left),
                   static_cast<LONG>(request.style),
                   request.windowName,
                   window.cls->name.c_str(),
                   request.exStyle};
  // As on Windows, this reaches a top-level window ahead of WM_NCCREATE, so a procedure can get it
  // before it has set up any data of its own.
  if (!window.IsChild()) {
    MINMAXINFO info{};
    window.Call(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  }
  // Zero from WM_NCCREATE or -1 from WM_CREATE refuses the window; the caller then destroys it.
  if (!window.Call(WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) return false;
  WindowStyle::AskClientArea(window, window.PosRect(), nullptr);
  if (window.Call(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) return false;
  // Read only now, because the procedure may have moved or sized the window while handling
  // WM_CREATE.
  const SIZE client = window.ClientSize();
  const QPoint origin = window.MovePosition();
  // Marks this rectangle as known, so a later echo of it from Qt is not announced as a change.
  window.reportedRect = window.PosRect();
  window.Call(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.cx, client.cy));
  window.Call(WM_MOVE, 0, MAKELPARAM(origin.x(), origin.y()));
  return true;
}

HWND WindowLifecycle::Create(const CreateRequest& request) {
  const bool messageOnly = request.parent == HWND_MESSAGE;
  const bool timed = !messageOnly && !(request.style & WS_CHILD) && win32qt::TimelineEnabled();
  if (timed) win32qt::Mark("win32 CreateWindow begin " + ToUtf8(request.windowName));
  const HWND hwnd = CreateWindowRecord(request, messageOnly);
  if (timed) win32qt::Mark("win32 CreateWindow end " + ToUtf8(request.windowName));
  return hwnd;
}

HWND WindowLifecycle::CreateWindowRecord(const CreateRequest& request, bool messageOnly) {
  // The checks come before the record is made, so a failed one leaves nothing in the registry to
  // undo.
  if (!messageOnly && !Application::Ensure()) {
    Fail("CreateWindowExW", ERROR_ACCESS_DENIED, "no GUI available on this thread");
    return nullptr;
  }
  auto cls = ClassRegistry::Instance().Find(request.className);
  if (!cls) {
    Fail("CreateWindowExW", ERROR_CANNOT_FIND_WND_CLASS, "class not registered: " + ClassLabel(request.className));
    return nullptr;
  }
  if ((request.style & WS_CHILD) && !WindowRegistry::Instance().Find(request.parent)) {
    FailInvalidHandle("CreateWindowExW (WS_CHILD without a valid parent)", request.parent);
    return nullptr;
  }
  auto window = NewRecord(request, cls);
  // Must precede CreateWidget, which passes the window's handle to the widget; NewRecord does not
  // set it.
  const HWND hwnd = WindowRegistry::Instance().Add(window);
  // Message-only windows have no widget, so any thread may own one.
  if (!messageOnly) CreateWidget(*window, request);
  if (!SendCreateSequence(*window, request)) {
    Destroy(*window);
    return nullptr;
  }
  // The procedure may have destroyed the window and still reported success. The local shared_ptr
  // keeps the record readable, but the handle is dead and must not be returned.
  if (!WindowRegistry::Instance().Find(hwnd)) return nullptr;
  if (request.style & WS_VISIBLE) {
    WindowState::Show(*window, (request.style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
  }
  return hwnd;
}

// Wraps an existing widget as a child window. No creation messages are sent, and DefWindowProcW
// serves as its procedure.
HWND WindowLifecycle::Adopt(QWidget* widget, HWND parent, DWORD style, const RECT& rect) {
  auto parentWindow = WindowRegistry::Instance().Find(parent);
  if (!parentWindow || !parentWindow->widget || !widget) {
    FailInvalidHandle("AdoptChildWidget", parent);
    return nullptr;
  }
  auto window = std::make_shared<Window>();
  window->threadId = ThreadWithQueue();
  window->proc = DefWindowProcW;
  window->style = (style | WS_CHILD) & ~WS_VISIBLE;
  window->parent = parent;
  window->adopted = true;
  window->widget = widget;
  const HWND hwnd = WindowRegistry::Instance().Add(window);
  widget->setParent(parentWindow->widget);
  widget->setGeometry(ToQRect(rect));
  window->reportedRect = window->PosRect();
  // Captures the handle rather than the record: if the window was destroyed first, OnWidgetDeleted
  // finds nothing and returns.
  QObject::connect(widget, &QObject::destroyed, [hwnd] { OnWidgetDeleted(hwnd); });
  if (style & WS_VISIBLE) WindowGeometry::ShowWidget(*window, false);
  return hwnd;
}

void WindowLifecycle::SendDestroy(Window& window) {
  // Set on children as well, so a handler that calls Destroy on one of them does nothing, and
  // ReportFromQt stays silent during the teardown.
  window.destroying = true;
  window.Call(WM_DESTROY, 0, 0);
  for (const auto& child : WindowRegistry::Instance().Children(window.hwnd)) SendDestroy(*child);
}

void WindowLifecycle::SendNcDestroy(Window& window) {
  for (const auto& child : WindowRegistry::Instance().Children(window.hwnd)) SendNcDestroy(*child);
  window.Call(WM_NCDESTROY, 0, 0);
  Forget(window);
}

// Drops what is tied to the handle. The registry's hold on the record ends in the first step, yet
// the record is read afterwards, so the caller must keep it alive.
void WindowLifecycle::Forget(Window& window) {
  WindowRegistry::Instance().Remove(window.hwnd);
  MessageQueue::Current().KillTimers(window.hwnd);
  // Message-only windows may live on other threads, while the tray icons belong to the GUI thread.
  if (Application::IsMainThread()) {
    TrayIcons::Instance().RemoveAll(window.hwnd);
    HotKeys::Instance().RemoveAll(window.hwnd);
  }
  if (::GetCapture() == window.hwnd) ::ReleaseCapture();
}

bool WindowLifecycle::Destroy(Window& window) {
  if (window.destroying) return true;
  window.destroying = true;
  // Owned windows go first, while their owner is still registered and not yet hidden.
  for (const auto& owned : WindowRegistry::Instance().Owned(window.hwnd)) Destroy(*owned);
  if (window.style & WS_VISIBLE) {
    // Hiding changes neither place nor size; these flags tell DefWindowProc not to derive WM_MOVE
    // or WM_SIZE from the message.
    const UINT unchanged = kSwpNoClientMove | kSwpNoClientSize;
    WINDOWPOS pos{
        window.hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | unchanged};
    window.Call(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    WindowGeometry::HideWidget(window);
    window.Call(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  }
  SendDestroy(window);
  // A guarded copy, which turns null if a handler deletes the widget during the messages below.
  QPointer<QWidget> widget = window.widget;
  SendNcDestroy(window);
  // The widget may be running one of its own event handlers right now.
  if (widget) {
    widget->hide();
    widget->deleteLater();
  }
  if (!window.IsChild()) HeapTrim::AfterWindowClosed();
  return true;
}

void WindowLifecycle::OnWidgetDeleted(HWND hwnd) {
  auto window = WindowRegistry::Instance().Find(hwnd);
  if (!window || window->destroying) return;
  window->destroying = true;
  // Geometry queries the procedure makes during the messages below then answer zeros.
  window->widget = nullptr;
  SendDestroy(*window);
  SendNcDestroy(*window);
}

void WindowLifecycle::DestroyAll() {
  for (const auto& window : WindowRegistry::Instance().All()) {
    // Starts from windows with neither parent nor owner, whose Destroy takes their children and
    // owned windows along. The lookup skips those an earlier round already removed.
    if (!window->IsChild() && !window->owner && WindowRegistry::Instance().Find(window->hwnd)) Destroy(*window);
  }
  // Takes whatever the first pass did not reach.
  for (const auto& window : WindowRegistry::Instance().All()) Destroy(*window);
}

}  // namespace win32
