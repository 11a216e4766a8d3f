// The seam between the Win32 layer and the Qt-based layers above it (skinned windows, browser).
// Thread and ownership: GUI thread only; the layer owns every widget behind a window handle, except that
// an adopted widget is deleted by the layer when its window is destroyed (watch QObject::destroyed).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class QIcon;
class QKeyEvent;
class QString;
class QPainter;
class QWidget;

namespace win32qt {

// Creates the one QApplication (xcb platform, arguments recorded by main) unless one exists.
// Never called from main itself: the same executable also runs as a browser sub-process.
void EnsureApplication();

// Sets an environment variable that this process and the engine's helper processes need, and
// only they: programs started for the player (ShellExecuteW) get the player's value, or none.
// Main thread, before the engine starts; keeps a value already set unless `replace`.
void SetEngineEnvironment(const std::string& name, const std::string& value, bool replace = true);

// Whether the machine has a GPU render node, for Chromium's GPU process.
bool HasGpu();

// How the engine draws its pages, and so how the windows that show them draw.
enum class GraphicsPath {
  // Everything in software; no OpenGL driver is loaded.
  kSoftware,
  // The windows and the pages in software, beside an OpenGL context that the engine keeps for
  // itself (its GPU service, which its renderers need to reach).
  kSoftwareBesideOpenGl,
  // Through OpenGL.
  kOpenGl,
};

// Names the engine's path for every window: main thread, before the QApplication exists (a later
// choice that differs is reported, and the windows keep theirs). Without one, OpenGL where there is
// a GPU render node.
void ChooseGraphicsPath(GraphicsPath path);

// Whether the windows draw without OpenGL (the software path, and no Qt Quick scene graph named by
// the environment): the layers above then draw their views in software too.
bool DrawsInSoftware();

// While one lives, the calling thread runs one of the program's engine callbacks, which the real
// engine runs on its own UI thread: GetCurrentThreadId() then names that thread, so the program's
// window-thread checks see the callback for what it is. A window procedure still runs as its
// window's thread, whatever called it (a SendMessageW, a focus change), as Windows runs it.
class EngineCallbackScope {
 public:
  EngineCallbackScope();
  ~EngineCallbackScope();
  EngineCallbackScope(const EngineCallbackScope&) = delete;
  EngineCallbackScope& operator=(const EngineCallbackScope&) = delete;
};

// Whether the calling thread is inside an EngineCallbackScope (and not in a send it made from one).
bool InEngineCallback();

// Main thread, before the engine starts: `routine` runs on the main thread when the X server went
// away, before the process ends. Where an OpenGL driver is loaded it runs instead of the toolkit's
// routines (qAddPostRoutine), whose stop of the engine crashes in the OpenGL library then.
void BeforeEndingWithoutDisplay(void (*routine)());

// The arguments main recorded, argv as given; empty when main did not run (tests).
const std::vector<std::string>& RecordedArguments();

// Records the arguments; called by main before wWinMain.
void RecordArguments(int argc, char** argv);

// The widget behind a window handle, or null for an unknown or destroyed handle.
QWidget* WidgetFromHwnd(HWND hwnd);

// The handle of a widget created or adopted by this layer, or null.
HWND HwndFromWidget(const QWidget* widget);

// Registers an existing widget as a child window of `parent` placed at `rect` (client coordinates of
// the parent). The window then answers the ordinary window calls; destroying it or its parent
// deletes the widget with deleteLater (so it may be destroyed from inside one of its own signals).
// Returns null (and prints why) when the parent is not a window.
HWND AdoptChildWidget(QWidget* widget, HWND parent, DWORD style, const RECT& rect);

// Keeps a top-level widget that is no window of this layer (a dialog of a layer above) out of the
// taskbar, as Windows keeps an owned window out of it. Call at every show, before the native
// window is mapped: the window manager reads the state then.
void KeepOffTaskbar(QWidget* window);

// The virtual-key code of a key event, as WM_KEYDOWN would carry it; 0 when Windows has none.
UINT VirtualKeyOf(const QKeyEvent& event);

// The painter behind the HDC returned by BeginPaint, valid until EndPaint; null otherwise.
QPainter* PainterFromHdc(HDC hdc);

// Destroys the remaining windows and the QApplication this layer created; main calls it after
// wWinMain returns, test mains after the last test.
void ShutdownApplication();

// The image behind an icon handle from LoadIconW; a null QIcon for an unknown handle.
QIcon IconFromHicon(HICON icon);

// Wide text and UTF-8 as this layer converts them, as Windows does: a leading byte-order mark is a
// character like any other, where Qt's own conversions drop it. Any thread.
QString QStringFromWide(const wchar_t* text, size_t length);
std::wstring WideFromUtf8(const std::string& text);

}  // namespace win32qt
