/*
 * Waits in short turns, each serving the calling thread's message queue before testing the
 * condition; the other two waits reuse that loop with a negated or never-true condition.
 */
#include "support/WaitUntil.h"

#include "support/Dispatch.h"

#include <windows.h>

#include <thread>

namespace testsupport {
namespace {

void DispatchPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the code under test
      // Reading on would fetch the reposted quit again and again, so this loop would never end.
      return;
    }
    TranslateMessage(&msg);
    Dispatch(msg);
  }
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    DispatchPending();
    if (condition()) return true;
    // Tested after the condition, so even a zero deadline gets one full turn.
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool HoldsFor(const std::function<bool()>& condition, std::chrono::milliseconds span) {
  return !WaitUntil([&] { return !condition(); }, span);
}

void PumpFor(std::chrono::milliseconds duration) {
  WaitUntil([] { return false; }, duration);
}

}  // namespace testsupport
