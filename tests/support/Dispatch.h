// Dispatching queued messages in tests so that a window procedure can tell the messages posted to
// it from those sent to it, as Wine's message tests record them. Call on the window's thread.
//
//   MSG msg;
//   while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) testsupport::Dispatch(msg);
//   ...in the window procedure: testsupport::ArrivedFromQueue(hwnd, message, wParam, lParam)
#pragma once

#include <windows.h>

namespace testsupport {

// Dispatches a message taken from the queue, as WaitUntil does with every message it finds.
LRESULT Dispatch(const MSG& msg);

// For a window procedure: whether the message it is running for came from the queue through
// Dispatch (posted) rather than being sent. True once per dispatched message, so a send of the
// same message from inside its handling counts as sent.
bool ArrivedFromQueue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace testsupport
