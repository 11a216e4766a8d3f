// Errors, time, keyboard and cursor state, COM start-up and string helpers.
#include "Application.h"
#include "KeyMap.h"

#include <QCursor>
#include <QGuiApplication>
#include <chrono>
#include <ctime>
#include <cwctype>
#include <thread>

using namespace win32;

namespace {

// Answers calls for errors, clocks, input state and string comparison with the C++ library, POSIX
// time and Qt. The last error is kept per thread, so one thread's failure cannot overwrite
// another's. Key state is put together at each call from Qt's modifiers, Qt's mouse buttons and
// KeyMap, once Application::Ensure has succeeded. The COM and OLE start-up calls do no work.
thread_local DWORD tLastError = ERROR_SUCCESS;

// The top bit of the SHORT means down, which makes the result negative, so both a test for < 0 and
// a mask with 0x8000 work.
constexpr SHORT kDown = static_cast<SHORT>(0x8000);

// Qt's modifier flags do not tell left from right, so holding the left Shift also reports
// VK_RSHIFT as down.
bool ModifierDown(int virtualKey) {
  const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  switch (virtualKey) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT: return mods & Qt::ShiftModifier;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL: return mods & Qt::ControlModifier;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU: return mods & Qt::AltModifier;
    default: return false;
  }
}

bool ButtonDown(int virtualKey) {
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  switch (virtualKey) {
    case VK_LBUTTON: return buttons & Qt::LeftButton;
    case VK_RBUTTON: return buttons & Qt::RightButton;
    case VK_MBUTTON: return buttons & Qt::MiddleButton;
    default: return false;
  }
}

}  // namespace

DWORD WINAPI GetLastError() { return tLastError; }

void WINAPI SetLastError(DWORD error) { tLastError = error; }

void WINAPI Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

ULONGLONG WINAPI GetTickCount64() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days; unsigned
// subtraction of two counts still gives the right interval across one wrap.
DWORD WINAPI GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void WINAPI GetLocalTime(LPSYSTEMTIME time) {
  if (!time) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // The C library counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  time->wYear = static_cast<WORD>(local.tm_year + 1900);
  time->wMonth = static_cast<WORD>(local.tm_mon + 1);
  time->wDayOfWeek = static_cast<WORD>(local.tm_wday);
  time->wDay = static_cast<WORD>(local.tm_mday);
  time->wHour = static_cast<WORD>(local.tm_hour);
  time->wMinute = static_cast<WORD>(local.tm_min);
  time->wSecond = static_cast<WORD>(local.tm_sec);
  time->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

HRESULT WINAPI CoInitialize(LPVOID) { return S_OK; }

HRESULT WINAPI CoInitializeEx(LPVOID, DWORD) { return S_OK; }

void WINAPI CoUninitialize() {}

HRESULT WINAPI OleInitialize(LPVOID) { return S_OK; }

void WINAPI OleUninitialize() {}

SHORT WINAPI GetKeyState(int virtualKey) {
  if (!Application::Ensure()) return 0;
  const bool down =
      ModifierDown(virtualKey) || ButtonDown(virtualKey) || KeyMap::IsPressed(static_cast<UINT>(virtualKey));
  return down ? kDown : 0;
}

SHORT WINAPI GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }

BOOL WINAPI GetCursorPos(LPPOINT point) {
  if (!point || !Application::Ensure()) return FALSE;
  const QPoint pos = QCursor::pos();
  *point = POINT{pos.x(), pos.y()};
  return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y) {
  if (!Application::Ensure()) return FALSE;
  QCursor::setPos(x, y);
  return TRUE;
}

int WINAPI lstrcmpiW(LPCWSTR a, LPCWSTR b) {
  a = a ? a : L"";
  b = b ? b : L"";
  // Testing only a for its end is enough, because b's terminator differs from any other character
  // of a and stops the loop. "ab" against "ABC" stops at a's end and returns 0 - 'c', which is
  // -99.
  for (; *a && std::towlower(*a) == std::towlower(*b); ++a, ++b) {
  }
  return static_cast<int>(std::towlower(*a)) - static_cast<int>(std::towlower(*b));
}
