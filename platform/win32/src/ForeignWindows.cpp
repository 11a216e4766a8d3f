/*
 * Finds windows on the X display by class and title and restores or activates them, using only
 * window properties and requests to the X server. PublishClass writes the property that Find later
 * compares, so a window is found only if its program published its class. Find packs the X window
 * into a tagged HWND; IsForeign recognises the tag, and Show and Activate take the X window out
 * again. Searching and showing go over a connection of their own, with X errors ignored meanwhile
 * because a window can vanish between two requests.
 */
#include "ForeignWindows.h"

#include "DisplayLoss.h"
#include "Diagnostics.h"
#include "Text.h"
#include "Window.h"
#include "X11Probe.h"

#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <optional>
#include <vector>

namespace win32 {
namespace {

// Far above the window and mutex handles; the low 32 bits are the X window.
constexpr uintptr_t kForeignTag = 0x4000'0000'0000'0000;
constexpr long kNormalState = 1;
constexpr long kIconicState = 3;
// EWMH source indication of a pager or taskbar: the user asked for the window.
constexpr long kSourceUser = 2;

const char kClassProperty[] = "_WIN32_WINDOW_CLASS";

// Opened on first use and kept. A failed open is kept too: the null stays, and Find, Show and
// Activate then fail each time without another try.
Display* Connection() {
  static Display* display = [] {
    Display* opened = XOpenDisplay(nullptr);
    DisplayLoss::Watch(opened);
    return opened;
  }();
  return display;
}

::Window NativeOf(HWND hwnd) { return static_cast<::Window>(reinterpret_cast<uintptr_t>(hwnd) & 0xFFFF'FFFFu); }

// The X server may drop a window at any moment; such a window simply has no properties.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The property's raw bytes, empty when the window or property is gone or the property has another
// type. At most 65536 units of four bytes, 256 KiB, are read.
std::vector<unsigned char> ReadProperty(Display* display, ::Window window, const char* name, Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned char> bytes;
  const Atom property = XInternAtom(display, name, False);
  if (XGetWindowProperty(display, window, property, 0, 65536, False, type, &actualType, &format, &count, &remaining,
                         &data) == Success &&
      data && actualType != None) {
    // Xlib hands out 32-bit items as longs, eight bytes each on 64-bit Linux: three windows give
    // 24 bytes here, not 12. ReadWindows and WmState rely on that when they read the bytes as
    // longs.
    bytes.assign(data, data + count * (format == 32 ? sizeof(long) : format / 8));
  }
  if (data) XFree(data);
  return bytes;
}

std::string ReadText(Display* display, ::Window window, const char* name, Atom type) {
  const auto bytes = ReadProperty(display, window, name, type);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<::Window> ReadWindows(Display* display, ::Window window, const char* name) {
  const auto bytes = ReadProperty(display, window, name, XA_WINDOW);
  const auto* first = reinterpret_cast<const unsigned long*>(bytes.data());
  return std::vector<::Window>(first, first + bytes.size() / sizeof(long));
}

// Empty when the window has no WM_STATE, as when no window manager looks after it; callers must
// tell that apart from a state of 0, which is withdrawn.
std::optional<long> WmState(Display* display, ::Window window) {
  const auto bytes = ReadProperty(display, window, "WM_STATE", XInternAtom(display, "WM_STATE", False));
  if (bytes.size() < sizeof(long)) return std::nullopt;
  return *reinterpret_cast<const long*>(bytes.data());
}

// Managed windows are listed by the window manager; with none, the root's children are all there is.
std::vector<::Window> Candidates(Display* display) {
  const ::Window root = DefaultRootWindow(display);
  std::vector<::Window> listed = ReadWindows(display, root, "_NET_CLIENT_LIST");
  if (!listed.empty()) return listed;
  ::Window rootReturn = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) && children)
    listed.assign(children, children + count);
  if (children) XFree(children);
  return listed;
}

// Hidden windows are withdrawn: the player cannot see them and Windows would not bring them up.
bool ShownOrMinimised(Display* display, ::Window window) {
  // A recorded state decides alone, so a withdrawn window is refused here. Only without one does
  // the map state count, which keeps the search working where no window manager runs.
  if (const auto state = WmState(display, window)) return *state == kNormalState || *state == kIconicState;
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

std::string TitleOf(Display* display, ::Window window) {
  const std::string utf8 = ReadText(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False));
  return utf8.empty() ? ReadText(display, window, "WM_NAME", AnyPropertyType) : utf8;
}

// The class is compared first because it rules out nearly all windows with one property read;
// title and state cost further round trips. A null title matches any window, an empty one only a
// window without a title.
bool Matches(Display* display, ::Window window, const std::string& cls, const std::optional<std::string>& title) {
  if (ReadText(display, window, kClassProperty, AnyPropertyType) != cls) return false;
  if (title && TitleOf(display, window) != *title) return false;
  return ShownOrMinimised(display, window);
}

// Sent to the root window with the substructure masks, which is where a window manager listens;
// `window` only names the subject. The event is merely queued, so the caller has to flush.
void SendToRoot(Display* display, ::Window window, const char* message, long l0) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, message, False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

void ForeignWindows::PublishClass(const Window& window) {
  Display* display = X11Probe::QtDisplay();
  if (!display || !window.widget || window.IsChild() || !window.cls) return;
  // internalWinId does not create a native window, as winId would; without one there is nothing to
  // write on yet.
  if (!window.widget->internalWinId()) return;
  const std::string name = ToUtf8(window.cls->name.c_str());
  XChangeProperty(display, static_cast<::Window>(window.widget->internalWinId()),
                  XInternAtom(display, kClassProperty, False), XInternAtom(display, "UTF8_STRING", False), 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(name.data()), static_cast<int>(name.size()));
  XFlush(display);
}

HWND ForeignWindows::Find(LPCWSTR className, LPCWSTR title) {
  Display* display = Connection();
  // A class atom (MAKEINTATOM) names only classes of this process.
  if (!display || reinterpret_cast<uintptr_t>(className) < 0x10000) return nullptr;
  // The error handler belongs to the whole process, Qt's connection included, so it is swapped
  // only for the search and put back on the single way out below. The searches wait for their
  // replies, so their errors have arrived by then.
  const auto previous = XSetErrorHandler(IgnoreErrors);
  const std::string cls = ToUtf8(className);
  const std::optional<std::string> wanted = title ? std::optional(ToUtf8(title)) : std::nullopt;
  HWND found = nullptr;
  for (::Window window : Candidates(display)) {
    if (!Matches(display, window, cls, wanted)) continue;
    // X window 0x3A00007 becomes the handle 0x4000000003A00007; NativeOf masks the upper half off
    // again.
    found = reinterpret_cast<HWND>(kForeignTag | window);
    break;
  }
  XSetErrorHandler(previous);
  return found;
}

// Compares the whole upper half, so a handle with further high bits set is not taken for a foreign
// one. It does not ask whether the window still exists.
bool ForeignWindows::IsForeign(HWND hwnd) {
  return (reinterpret_cast<uintptr_t>(hwnd) & ~uintptr_t{0xFFFF'FFFFu}) == kForeignTag;
}

BOOL ForeignWindows::Show(HWND hwnd, int cmd) {
  Display* display = Connection();
  if (!display) return FALSE;
  if (cmd != SW_RESTORE && cmd != SW_SHOW && cmd != SW_SHOWNORMAL && cmd != SW_SHOWDEFAULT) {
    Fail("ShowWindow", ERROR_ACCESS_DENIED, "only restoring or showing another program's window is possible");
    return FALSE;
  }
  const auto previous = XSetErrorHandler(IgnoreErrors);
  const std::optional<long> state = WmState(display, NativeOf(hwnd));
  // Mapping a minimised window is how a client asks for it back.
  if (state == kIconicState) XMapWindow(display, NativeOf(hwnd));
  // XMapWindow has no reply; waiting here lets an error for a vanished window arrive while
  // IgnoreErrors is still in place.
  XSync(display, False);
  XSetErrorHandler(previous);
  // Success means that a state was found, whatever it is: a window already shown gives TRUE with
  // nothing sent, one without WM_STATE gives FALSE.
  return state ? TRUE : FALSE;
}

// TRUE means the request went out; whether the window comes forward is up to the window manager.
BOOL ForeignWindows::Activate(HWND hwnd) {
  Display* display = Connection();
  if (!display) return FALSE;
  SendToRoot(display, NativeOf(hwnd), "_NET_ACTIVE_WINDOW", kSourceUser);
  XFlush(display);
  return TRUE;
}

}  // namespace win32
