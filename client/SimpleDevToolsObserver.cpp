#include "client/SimpleDevToolsObserver.h"

#include <memory>
#include <string>

#include "include/wrapper/cef_helpers.h"
#include "client/DevToolsAnswer.h"
#include "client/ProgramMessages.h"

// A window that went meanwhile takes nothing: the answer is dropped here, or it would be lost.
void SimpleDevToolsObserver::OnDevToolsMethodResult(CefRefPtr<CefBrowser> /*browser*/, int message_id, bool success,
                                                    const void* result, size_t result_size) {
  CEF_REQUIRE_UI_THREAD();
  const HWND target = target_;
  if (!target) return;
  auto answer = std::make_unique<DevToolsAnswer>();
  answer->id = message_id;
  answer->success = success;
  answer->json.assign(static_cast<const char*>(result), result_size);
  if (PostMessageW(target, WM_DEVTOOLS_ANSWER, 0, reinterpret_cast<LPARAM>(answer.get()))) answer.release();
}
