/*
 * Tests the end condition before each peek, so a loop whose condition already holds takes no
 * message.
 */
#include "ModalLoop.h"

#include <windows.h>

namespace win32 {

bool ModalLoop::Run(const std::function<bool()>& done) {
  MSG msg{};
  while (!done()) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

// WM_NULL asks for nothing; its arrival alone ends the WaitMessage.
void ModalLoop::Wake() { PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0); }

}  // namespace win32
