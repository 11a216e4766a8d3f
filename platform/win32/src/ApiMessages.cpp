// Sending, posting, retrieving and dispatching messages; timers; thread identities.
#include "Application.h"
#include "Diagnostics.h"
#include "HotKeys.h"
#include "KeyMap.h"
#include "MessageBroadcast.h"
#include "MessageQueue.h"
#include "RegisteredMessages.h"
#include "Text.h"
#include "ThreadIdentity.h"
#include "WindowRegistry.h"
#include "WindowWidget.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <unistd.h>

using namespace win32;

namespace {

// Needs both an application object and an event dispatcher on the calling thread; a plain worker
// thread with only a message queue has none, and TurnQt then does nothing.
bool ThreadRunsQt() {
  return QCoreApplication::instance() && QAbstractEventDispatcher::instance(QThread::currentThread());
}

// Input and queued Qt work keep flowing even while posted messages never run out, and widgets of
// destroyed windows go away once no window widget is handling an event.
void TurnQt() {
  if (!ThreadRunsQt()) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // processEvents does not carry out deleteLater() requests by itself, so they are sent
  // explicitly. The depth must be 0: deleting a widget while one of its handlers is still on the
  // stack would leave that handler running on a freed object.
  if (WindowWidget::EventDepth() == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool ValidFilter(HWND hwnd, const char* call) {
  // Null means no restriction and kThreadMessagesOnly is a marker, not a window, so neither is
  // looked up.
  if (!hwnd || hwnd == kThreadMessagesOnly || WindowRegistry::Instance().Find(hwnd)) return true;
  FailInvalidHandle(call, hwnd);
  return false;
}

std::wstring CharactersFor(const MSG& msg) {
  const std::wstring text = MessageQueue::Current().KeyText(msg.lPrivate);
  // A message with a non-zero lPrivate is final even when it has no text, as for a key that types
  // nothing. Messages posted through PostMessageW carry 0 there, and only for those is the
  // character worked out from the key code and the Shift state.
  if (!text.empty() || msg.lPrivate) return text;
  const wchar_t c = KeyMap::CharacterFor(static_cast<UINT>(msg.wParam), KeyMap::IsPressed(VK_SHIFT));
  return c ? std::wstring(1, c) : std::wstring();
}

}  // namespace

LRESULT WINAPI SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto window = FindOrFail(hwnd, "SendMessageW");
  if (!window) return 0;
  // On the window's own thread the procedure is called directly, ahead of everything posted. For
  // another thread the call goes through that thread's queue, so the procedure does not run on the
  // caller's thread. With no queue there the result is 0, which a procedure may also return.
  if (window->threadId == ThreadIdentity::Real()) return window->Call(msg, wParam, lParam);
  auto queue = MessageQueue::ForThread(window->threadId);
  return queue ? queue->Send(hwnd, msg, wParam, lParam) : 0;
}

BOOL WINAPI PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!hwnd) return PostThreadMessageW(ThreadIdentity::Real(), msg, wParam, lParam);
  // HWND_BROADCAST is no real window, so it must be caught before the lookup, which would reject
  // it.
  if (hwnd == HWND_BROADCAST) return MessageBroadcast::Post(msg, wParam, lParam) ? TRUE : FALSE;
  auto window = FindOrFail(hwnd, "PostMessageW");
  if (!window) return FALSE;
  auto queue = MessageQueue::ForThread(window->threadId);
  if (!queue) return FALSE;
  queue->Post(MSG{hwnd, msg, wParam, lParam, GetTickCount(), {}, 0});
  return TRUE;
}

BOOL WINAPI PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The calling thread takes its own queue directly, so the failure below concerns other threads
  // only. Holding a shared pointer keeps the queue alive through Post even if its thread ends
  // meanwhile.
  auto queue = threadId == ThreadIdentity::Real() ? MessageQueue::Current().shared_from_this()
                                                  : MessageQueue::ForThread(threadId);
  if (!queue) {
    Fail("PostThreadMessageW", ERROR_INVALID_THREAD_ID, "thread " + std::to_string(threadId) + " has no message queue");
    return FALSE;
  }
  queue->Post(MSG{nullptr, msg, wParam, lParam, GetTickCount(), {}, 0});
  return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) { MessageQueue::Current().PostQuit(exitCode); }

BOOL WINAPI GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) {
    Fail("GetMessageW", ERROR_INVALID_PARAMETER, "no MSG to fill");
    return -1;
  }
  // A rejected filter gives -1, not FALSE, since FALSE means WM_QUIT and would look like a regular
  // end of the loop.
  if (!ValidFilter(hwnd, "GetMessageW")) return -1;
  MessageQueue& queue = MessageQueue::Current();
  // Qt gets its turn before the queue is looked at. After that the queue is tried first and waited
  // on only when it has nothing fitting; a wake-up may bring a message the filter excludes, so the
  // attempt is repeated.
  TurnQt();
  while (!queue.Take(msg, hwnd, filterMin, filterMax, true)) queue.WaitForWork();
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!msg) {
    Fail("PeekMessageW", ERROR_INVALID_PARAMETER, "no MSG to fill");
    return FALSE;
  }
  if (!ValidFilter(hwnd, "PeekMessageW")) return FALSE;
  TurnQt();
  // Never waits. Without PM_REMOVE the message stays queued, and the next call can return it
  // again.
  return MessageQueue::Current().Take(msg, hwnd, filterMin, filterMax, removeFlags & PM_REMOVE) ? TRUE : FALSE;
}

BOOL WINAPI WaitMessage() {
  MessageQueue::Current().WaitForWork();
  return TRUE;
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  const std::wstring text = CharactersFor(*msg);
  if (text.empty()) return FALSE;
  const UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  std::vector<MSG> chars;
  // A key that yields two characters gives two messages in the same order, each with the time and
  // position of the key press.
  for (wchar_t c : text)
    chars.push_back(MSG{msg->hwnd, charMessage, static_cast<WPARAM>(c), msg->lParam, msg->time, msg->pt, 0});
  // The characters go ahead of what is already waiting. If the key's release is queued, the
  // program still sees WM_CHAR before WM_KEYUP.
  MessageQueue::Current().PostFront(chars);
  return TRUE;
}

LRESULT WINAPI DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  // For WM_TIMER a non-zero lParam is the address of the timer procedure. It is called without the
  // window's procedure, and before the test for a null window, because such timers may have no
  // window.
  const bool timerProc = msg->message == WM_TIMER && msg->lParam;
  if (timerProc) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  // Messages posted to a thread have no window, so there is no procedure to give them to; the
  // program handles them in its own loop.
  if (!msg->hwnd) return 0;
  auto window = FindOwnedOrFail(msg->hwnd, "DispatchMessageW");
  return window ? window->Call(msg->message, msg->wParam, msg->lParam) : 0;
}

BOOL WINAPI InSendMessage() { return InCrossThreadSend() ? TRUE : FALSE; }

// The program is given Seen(), while the routing of messages here compares windows' threads with
// Real(); a change must not swap one for the other.
DWORD WINAPI GetCurrentThreadId() { return ThreadIdentity::Seen(); }

DWORD WINAPI GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

DWORD WINAPI GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  auto window = FindOrFail(hwnd, "GetWindowThreadProcessId");
  if (!window) return 0;
  if (processId) *processId = GetCurrentProcessId();
  return window->threadId;
}

BOOL WINAPI RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT virtualKey) {
  if (hwnd && !FindOwnedOrFail(hwnd, "RegisterHotKey")) return FALSE;
  // The application must be up before a hot key is registered, and a refusal ends the call. A null
  // window is allowed and skips the ownership check.
  if (!Application::Ensure()) return FALSE;
  return HotKeys::Instance().Register(hwnd, id, modifiers, virtualKey) ? TRUE : FALSE;
}

BOOL WINAPI UnregisterHotKey(HWND hwnd, int id) { return HotKeys::Instance().Unregister(hwnd, id) ? TRUE : FALSE; }

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !FindOwnedOrFail(hwnd, "SetTimer")) return 0;
  // The timer is kept in the calling thread's queue, and KillTimer searches only that queue, so a
  // timer has to be stopped on the thread that set it.
  return MessageQueue::Current().SetTimer(hwnd, id, elapse, proc);
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
  if (MessageQueue::Current().KillTimer(hwnd, id)) return TRUE;
  SetLastError(ERROR_TIMER_NOT_FOUND);
  return FALSE;
}

UINT WINAPI RegisterWindowMessageW(LPCWSTR name) {
  if (!name || !*name) {
    Fail("RegisterWindowMessageW", ERROR_INVALID_PARAMETER, "empty message name");
    return 0;
  }
  const UINT number = RegisteredMessages::Register(name);
  // 0 is no message number but the sign that none is left; it is passed on to the caller, who must
  // test for it before posting.
  if (!number) Fail("RegisterWindowMessageW", ERROR_NOT_ENOUGH_MEMORY, "every registered message number is taken");
  return number;
}
