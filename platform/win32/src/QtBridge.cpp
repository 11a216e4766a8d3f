// The bridge used by the Qt-based layers; see qt/QtBridge.h.
#include "qt/QtBridge.h"

#include "Application.h"
#include "DisplayLoss.h"
#include "GraphicsChoice.h"
#include "IconRegistry.h"
#include "KeyMap.h"
#include "PaintRegistry.h"
#include "PlayerEnvironment.h"
#include "TaskbarHint.h"
#include "Text.h"
#include "ThreadIdentity.h"
#include "WindowLifecycle.h"
#include "WindowRegistry.h"

#include <QIcon>
#include <QWidget>

namespace win32qt {

void EnsureApplication() { win32::Application::Ensure(); }

// Goes through PlayerEnvironment, not straight to the process's environment: a variable set behind
// its back would have no recorded earlier value and would reach the player's programs too.
void SetEngineEnvironment(const std::string& name, const std::string& value, bool replace) {
  win32::PlayerEnvironment::Instance().SetForEngine(name, value, replace);
}

bool HasGpu() { return win32::GraphicsChoice::HasGpu(); }

void ChooseGraphicsPath(GraphicsPath path) { win32::GraphicsChoice::Choose(path); }

bool DrawsInSoftware() { return win32::GraphicsChoice::DrawsInSoftware(); }

void BeforeEndingWithoutDisplay(void (*routine)()) { win32::DisplayLoss::BeforeEnding(routine); }

const std::vector<std::string>& RecordedArguments() { return win32::Application::Arguments(); }

void RecordArguments(int argc, char** argv) { win32::Application::Record(argc, argv); }

// Null for a handle the registry does not find.
QWidget* WidgetFromHwnd(HWND hwnd) {
  auto window = win32::WindowRegistry::Instance().Find(hwnd);
  return window ? window->widget.data() : nullptr;
}

// Searches the registered windows one by one. The test of `widget` keeps a null argument from
// matching a window whose own widget pointer is null.
HWND HwndFromWidget(const QWidget* widget) {
  for (const auto& window : win32::WindowRegistry::Instance().All()) {
    if (widget && window->widget == widget) return window->hwnd;
  }
  return nullptr;
}

HWND AdoptChildWidget(QWidget* widget, HWND parent, DWORD style, const RECT& rect) {
  return win32::WindowLifecycle::Adopt(widget, parent, style, rect);
}

UINT VirtualKeyOf(const QKeyEvent& event) { return win32::KeyMap::ToVirtualKey(event); }

// The registry owns the painter and ends it at EndPaint, so a caller must neither delete it nor
// keep it past that.
QPainter* PainterFromHdc(HDC hdc) { return win32::PaintRegistry::Instance().Painter(hdc); }

void KeepOffTaskbar(QWidget* window) { win32::TaskbarHint::SetSkipped(window, true); }

QIcon IconFromHicon(HICON icon) { return win32::IconRegistry::Instance().Icon(icon); }

QString QStringFromWide(const wchar_t* text, size_t length) { return win32::ToQString(text, length); }

std::wstring WideFromUtf8(const std::string& text) { return win32::Utf8ToWide(text); }

void ShutdownApplication() { win32::Application::Shutdown(); }

// Entering in the constructor and leaving in the destructor keeps the two paired when the scope is
// left early or by an exception.
EngineCallbackScope::EngineCallbackScope() { win32::ThreadIdentity::EnterEngineCallback(); }

EngineCallbackScope::~EngineCallbackScope() { win32::ThreadIdentity::LeaveEngineCallback(); }

// Read from the thread's two identities, which differ while a callback is marked, so there is no
// separate flag to keep in step.
bool InEngineCallback() { return win32::ThreadIdentity::Seen() != win32::ThreadIdentity::Real(); }

}  // namespace win32qt
