// Message sequences, queues, sending across threads, quitting and timers, as Windows defines them.
#include "TestWindow.h"
#include "support/Dispatch.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <chrono>
#include <thread>

using testsupport::WaitUntil;

namespace {

// The filter for the tests that compare whole sequences. Messages outside it, such as WM_PAINT,
// are ignored, while adding one here means revising the expected lists of every test that uses it.
const std::vector<UINT> kStructural = {WM_GETMINMAXINFO, WM_NCCREATE,          WM_NCCALCSIZE,       WM_CREATE,
                                       WM_SHOWWINDOW,    WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE,
                                       WM_MOVE,          WM_DESTROY,           WM_NCDESTROY};

// Drains the queue, dispatching everything except the messages a test wants to look at itself.
std::vector<MSG> TakeAll(HWND hwnd) {
  // The messages come back in queue order and undelivered, so no window procedure sees them. A
  // null hwnd takes those of all the thread's windows, and thread messages as well.
  std::vector<MSG> taken;
  MSG msg;
  while (PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE)) taken.push_back(msg);
  return taken;
}

class MessageSequence : public WindowTest<> {};

TEST_F(MessageSequence, CreateShowHideDestroyArriveInWindowsOrder) {
  TestWindow& window = Open("w", {.style = WS_POPUP});
  const HWND hwnd = window.Handle();
  ASSERT_TRUE(hwnd);

  struct Phase {
    const char* name;
    std::function<void()> act;
    std::vector<Expected> expected;
  };
  // The phases run in order, each on the state the one before left. Open has already created the
  // window, so the first only checks the log. SWP_NOSIZE keeps WM_SIZE out of the move, and
  // SWP_NOMOVE keeps WM_MOVE out of the resize. The window is shown once more before the end
  // because destroying a visible window hides it first, which gives the WM_WINDOWPOS pair ahead of
  // WM_DESTROY.
  const std::vector<Phase> phases = {
      {"after create",
       [] {},
       {Sent(WM_GETMINMAXINFO), Sent(WM_NCCREATE), Sent(WM_NCCALCSIZE, FALSE), Sent(WM_CREATE),
        Sent(WM_SIZE, SIZE_RESTORED), Sent(WM_MOVE)}},
      {"show",
       [&] { ShowWindow(hwnd, SW_SHOW); },
       {Sent(WM_SHOWWINDOW, TRUE), Sent(WM_WINDOWPOSCHANGING), Sent(WM_WINDOWPOSCHANGED)}},
      {"show again changes nothing", [&] { ShowWindow(hwnd, SW_SHOW); }, {}},
      {"move",
       [&] { SetWindowPos(hwnd, nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
       {Sent(WM_WINDOWPOSCHANGING), Sent(WM_WINDOWPOSCHANGED), Sent(WM_MOVE)}},
      {"resize",
       [&] { SetWindowPos(hwnd, nullptr, 0, 0, 320, 240, SWP_NOMOVE | SWP_NOZORDER); },
       {Sent(WM_WINDOWPOSCHANGING), Sent(WM_NCCALCSIZE, TRUE), Sent(WM_WINDOWPOSCHANGED),
        Sent(WM_SIZE, SIZE_RESTORED)}},
      {"hide",
       [&] { ShowWindow(hwnd, SW_HIDE); },
       {Sent(WM_SHOWWINDOW, FALSE), Sent(WM_WINDOWPOSCHANGING), Sent(WM_WINDOWPOSCHANGED)}},
      {"show for destroy",
       [&] { ShowWindow(hwnd, SW_SHOWNA); },
       {Sent(WM_SHOWWINDOW, TRUE), Sent(WM_WINDOWPOSCHANGING), Sent(WM_WINDOWPOSCHANGED)}},
      {"destroy",
       [&] { DestroyWindow(hwnd); },
       {Sent(WM_WINDOWPOSCHANGING), Sent(WM_WINDOWPOSCHANGED), Sent(WM_DESTROY), Sent(WM_NCDESTROY)}},
  };
  for (const Phase& phase : phases) {
    phase.act();
    // Qt's answers from the X server (configure, expose) must not add to what Windows sends.
    testsupport::PumpFor(std::chrono::milliseconds(150));
    EXPECT_TRUE(SameSequence(window.Messages(kStructural), phase.expected)) << phase.name;
    // Each phase is compared with its own messages only, so the log starts empty for the next one.
    log->clear();
  }
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(MessageSequence, ParentAndChildDestroyTopDownAndNcDestroyBottomUp) {
  TestWindow& parent = Open("parent");
  ASSERT_TRUE(parent.Handle());
  TestWindow& child =
      Open("child",
           {.style = WS_CHILD | WS_VISIBLE, .x = 10, .y = 10, .width = 50, .height = 50, .parent = parent.Handle()});
  ASSERT_TRUE(child.Handle());
  log->clear();
  DestroyWindow(parent.Handle());
  // The log is shared by both windows, which is what makes their relative order visible. The
  // parent hears WM_DESTROY while its child still exists, but gets WM_NCDESTROY only after the
  // child is gone.
  EXPECT_TRUE(SameSequence(Sequence(*log, {WM_DESTROY, WM_NCDESTROY}),
                           {Sent("parent", WM_DESTROY), Sent("child", WM_DESTROY), Sent("child", WM_NCDESTROY),
                            Sent("parent", WM_NCDESTROY)}));
  EXPECT_FALSE(IsWindow(child.Handle()));
}

TEST_F(MessageSequence, OwnedWindowIsDestroyedBeforeItsOwner) {
  TestWindow& owner = Open("owner");
  ASSERT_TRUE(owner.Handle());
  TestWindow& owned = Open("owned", {.x = 150, .y = 150, .width = 100, .height = 100, .parent = owner.Handle()});
  ASSERT_TRUE(owned.Handle());
  // The handle given as parent must have made an owner, not a parent, or the order below would be
  // that of the previous test.
  EXPECT_EQ(GetWindow(owned.Handle(), GW_OWNER), owner.Handle());
  log->clear();
  DestroyWindow(owner.Handle());
  // Unlike a child, an owned window is finished completely, WM_NCDESTROY included, before its
  // owner receives WM_DESTROY.
  EXPECT_TRUE(SameSequence(Sequence(*log, {WM_DESTROY, WM_NCDESTROY}),
                           {Sent("owned", WM_DESTROY), Sent("owned", WM_NCDESTROY), Sent("owner", WM_DESTROY),
                            Sent("owner", WM_NCDESTROY)}));
}

TEST_F(MessageSequence, CreateReturningMinusOneFailsCreation) {
  // Only WM_CREATE is answered here; nullopt leaves every other message to the usual handling.
  TestWindow& window = Open("w", {.hook = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
                              if (msg == WM_CREATE) return -1;
                              return std::nullopt;
                            }});
  EXPECT_EQ(window.Handle(), nullptr);
  // WM_SIZE and WM_MOVE would follow a successful WM_CREATE and are missing here, yet the
  // half-made window still gets both destroy messages.
  EXPECT_TRUE(
      SameSequence(window.Messages(kStructural), {Sent(WM_GETMINMAXINFO), Sent(WM_NCCREATE), Sent(WM_NCCALCSIZE, FALSE),
                                                  Sent(WM_CREATE), Sent(WM_DESTROY), Sent(WM_NCDESTROY)}));
  // Handle() is null after the failure, so the handle the procedure saw during creation is the one
  // to check.
  EXPECT_FALSE(IsWindow(window.HandleDuringCreate()));
}

TEST_F(MessageSequence, CloseGoesThroughDefWindowProcToDestroy) {
  TestWindow& window = Open("w");
  ASSERT_TRUE(window.Handle());
  // DefWindowProc answers SC_CLOSE by sending WM_CLOSE, and answers that by destroying the window.
  // All of it happens inside this call, so no wait is needed before the log is read.
  SendMessageW(window.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(SameSequence(window.Messages({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY, WM_NCDESTROY}),
                           {Sent(WM_SYSCOMMAND, SC_CLOSE), Sent(WM_CLOSE), Sent(WM_DESTROY), Sent(WM_NCDESTROY)}));
}

class MessageQueue : public WindowTest<> {};

TEST_F(MessageQueue, PostedMessagesArriveInOrderAndQuitComesLast) {
  TestWindow& window = Open("w", {.style = WS_POPUP});
  ASSERT_TRUE(window.Handle());
  // Quitting is asked for first on purpose: WM_QUIT is handed out only once no posted message is
  // left in the queue.
  PostQuitMessage(7);
  for (UINT i = 1; i <= 3; ++i) PostMessageW(window.Handle(), WM_APP + i, i, 0);
  // A thread message has no window, so it shows up in the loop's list but not in the window's log.
  PostThreadMessageW(GetCurrentThreadId(), WM_APP + 9, 0, 0);
  std::vector<UINT> got;
  MSG msg;
  // GetMessageW returns 0 for WM_QUIT, so the loop ends before recording it, and msg still holds
  // the exit code 7 for the checks below.
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    got.push_back(msg.message);
    testsupport::Dispatch(msg);
  }
  EXPECT_EQ(got, (std::vector<UINT>{WM_APP + 1, WM_APP + 2, WM_APP + 3, WM_APP + 9}));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_TRUE(SameSequence(window.Messages({WM_APP + 1, WM_APP + 2, WM_APP + 3}),
                           {Posted(WM_APP + 1, 1), Posted(WM_APP + 2, 2), Posted(WM_APP + 3, 3)}));
}

// A posted WM_ACTIVATE is only a message: it reaches the procedure as it was posted and
// deactivates nothing.
TEST_F(MessageQueue, PostedActivateArrivesAsPosted) {
  TestWindow& window = Open("w", {.x = 0, .y = 0, .width = 100, .height = 100});
  const HWND hwnd = window.Handle();
  ASSERT_TRUE(hwnd);
  // The window has to be active to begin with, or the last check could not show that the posted
  // message left activation alone.
  ASSERT_TRUE(WaitUntil([&] { return GetActiveWindow() == hwnd; }));
  ASSERT_TRUE(PostMessageW(hwnd, WM_ACTIVATE, WA_INACTIVE, 0));
  MSG msg;
  // The filter, with WM_ACTIVATE as both lowest and highest message, picks out the posted one
  // whatever else is queued.
  ASSERT_TRUE(PeekMessageW(&msg, hwnd, WM_ACTIVATE, WM_ACTIVATE, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, hwnd);
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_EQ(msg.lParam, 0);
  // Real activation has already logged WM_ACTIVATE messages of its own; only the dispatched one
  // may remain.
  log->clear();
  testsupport::Dispatch(msg);
  EXPECT_TRUE(SameSequence(Sequence(*log, {WM_ACTIVATE}), {Posted(WM_ACTIVATE, WA_INACTIVE)}));
  EXPECT_EQ(log->front().lParam, 0);
  EXPECT_EQ(GetActiveWindow(), hwnd);
}

TEST_F(MessageQueue, PeekWithoutRemoveLeavesTheMessage) {
  PostThreadMessageW(GetCurrentThreadId(), WM_APP + 1, 5, 6);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 1));
  // The second call took the only such message, so the filtered look finds nothing.
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_APP + 1, WM_APP + 1, PM_REMOVE));
}

TEST_F(MessageQueue, QueuedQtWorkRunsWhileGetMessageWaits) {
  ASSERT_TRUE(Open("w", {.style = WS_POPUP}).Handle());  // makes sure the QApplication exists
  // The queued call runs only when Qt's events are processed. GetMessageW must do that while it
  // waits, or the quit would never be posted and the call below would not return.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { PostQuitMessage(5); }, Qt::QueuedConnection);
  MSG msg;
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(MessageQueue, PostFromAnotherThreadWakesGetMessage) {
  const HWND hwnd = Open("w", {.style = WS_POPUP}).Handle();
  ASSERT_TRUE(hwnd);
  // The post may land before or after GetMessageW starts to wait, and the message must be found
  // either way.
  std::thread poster([hwnd] { PostMessageW(hwnd, WM_APP + 3, 33, 0); });
  MSG msg;
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  poster.join();
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 3));
  EXPECT_EQ(msg.hwnd, hwnd);
}

class CrossThreadSend : public WindowTest<> {};

TEST_F(CrossThreadSend, SenderBlocksGetsResultAndServesMessagesSentBack) {
  std::atomic<HWND> workerWindow{nullptr};
  std::atomic<DWORD> servedOn{0};
  // The worker's window procedure is a plain function pointer, so its lambda cannot capture
  // servedOn and reaches it through this static instead.
  static std::atomic<DWORD>* served = nullptr;
  served = &servedOn;
  TestWindow& gui =
      Open("gui", {.style = WS_POPUP, .hook = [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                     if (msg != WM_APP + 1) return std::nullopt;
                     // The worker is blocked in SendMessageW; it must still serve this.
                     const LRESULT echoed = SendMessageW(workerWindow.load(), WM_APP + 2, wParam, 0);
                     return echoed + 1;
                   }});
  const HWND guiHwnd = gui.Handle();
  ASSERT_TRUE(guiHwnd);
  std::atomic<LRESULT> result{0};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (m != WM_APP + 2) return DefWindowProcW(h, m, w, l);
      *served = GetCurrentThreadId();
      return static_cast<LRESULT>(w * 10);
    };
    wc.lpszClassName = L"TessvaneWorkerWindow";
    RegisterClassExW(&wc);
    // A message-only window belongs to the thread that creates it, so WM_APP + 2 has to be handled
    // on the worker. The handle is stored before the send below, because the gui hook reads it
    // while that send is in progress.
    workerWindow = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    result = SendMessageW(guiHwnd, WM_APP + 1, 4, 0);
    DestroyWindow(workerWindow);
    done = true;
  });
  // The worker's send is handled on this thread, so messages must be served while waiting. Joining
  // first would leave each thread waiting for the other.
  EXPECT_TRUE(WaitUntil([&] { return done.load(); }));
  worker.join();
  // The worker sends 4, its window answers 4 * 10 = 40, and the gui hook adds 1.
  EXPECT_EQ(result.load(), 41);
  EXPECT_NE(servedOn.load(), 0u);
  EXPECT_NE(servedOn.load(), GetCurrentThreadId());
  EXPECT_TRUE(SameSequence(gui.Messages({WM_APP + 1}), {Sent(WM_APP + 1, 4)}));
}

// UpdateWindow paints what InvalidateRect marked before it returns; without it the paint comes
// from the message loop.
class Painting : public WindowTest<> {};

TEST_F(Painting, InvalidatedWindowIsPaintedByUpdateWindowOrTheLoop) {
  TestWindow& window = Open("w", {.width = 200, .height = 150});
  const HWND hwnd = window.Handle();
  ASSERT_TRUE(hwnd);
  ASSERT_TRUE(WaitUntil([&] { return window.Count(WM_PAINT) > 0; }));
  // Showing the window can cause more than one paint; let the late ones pass so that they are not
  // counted below.
  testsupport::PumpFor(std::chrono::milliseconds(100));
  log->clear();
  const RECT part{10, 10, 60, 40};
  ASSERT_TRUE(InvalidateRect(hwnd, &part, TRUE));
  ASSERT_TRUE(UpdateWindow(hwnd));
  // Counted without a wait, since the paint must have happened before UpdateWindow returned.
  EXPECT_EQ(window.Count(WM_PAINT), 1u);
  log->clear();
  // A null rectangle marks the whole client area. With no UpdateWindow this time, the paint has to
  // come from the loop that WaitUntil runs.
  ASSERT_TRUE(InvalidateRect(hwnd, nullptr, FALSE));
  EXPECT_TRUE(WaitUntil([&] { return window.Count(WM_PAINT) == 1; }));
}

class Timers : public WindowTest<> {};

TEST_F(Timers, WindowTimerRepeatsUntilKilled) {
  TestWindow& window = Open("w", {.style = WS_POPUP});
  ASSERT_TRUE(window.Handle());
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(SetTimer(window.Handle(), 7, 30, nullptr), 7u);
  ASSERT_TRUE(WaitUntil([&] { return window.Count(WM_TIMER) >= 3; }));
  // Three ticks of 30 ms take 90 ms; the 10 ms of slack allows for timers that fire slightly
  // early.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(80));
  // More than three ticks may have arrived by now, so the expected list is made as long as the
  // real one and checks only the kind and the id.
  const std::vector<Expected> ticks(window.Count(WM_TIMER), Posted(WM_TIMER, 7));
  EXPECT_TRUE(SameSequence(window.Messages({WM_TIMER}), ticks));
  ASSERT_TRUE(KillTimer(window.Handle(), 7));
  const size_t count = window.Count(WM_TIMER);
  // Five periods pass without a new tick, so this wait is meant to time out.
  EXPECT_FALSE(WaitUntil([&] { return window.Count(WM_TIMER) > count; }, std::chrono::milliseconds(150)));
  EXPECT_FALSE(KillTimer(window.Handle(), 7));
}

TEST_F(Timers, ThreadTimerCallsItsProcedureThroughDispatch) {
  static int calls = 0;
  // The counter is static because the timer procedure cannot capture, so a repeated run in the
  // same process has to reset it.
  calls = 0;
  // Without a window the system picks the id and ignores the 0 passed in. The returned value is
  // the only way to kill this timer.
  const UINT_PTR id = SetTimer(nullptr, 0, 20, [](HWND, UINT msg, UINT_PTR, DWORD) {
    if (msg == WM_TIMER) ++calls;
  });
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(WaitUntil([] { return calls >= 2; }));
  KillTimer(nullptr, id);
}

TEST_F(Timers, DestroyingTheWindowStopsItsTimers) {
  const HWND hwnd = Open("w", {.style = WS_POPUP}).Handle();
  ASSERT_TRUE(hwnd);
  SetTimer(hwnd, 1, 10, nullptr);
  DestroyWindow(hwnd);
  // Ten periods of the 10 ms timer, ample time for a surviving one to show itself.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  bool timerArrived = false;
  while (std::chrono::steady_clock::now() < end) {
    // Taking the messages directly matters here: the window is gone, so its log could not show a
    // stray WM_TIMER.
    for (const MSG& m : TakeAll(nullptr)) timerArrived |= m.message == WM_TIMER && m.hwnd == hwnd;
  }
  EXPECT_FALSE(timerArrived);
}

}  // namespace

class RegisteredMessages : public WindowTest<> {};

TEST_F(RegisteredMessages, ANameKeepsItsNumberAndNumbersAreAboveTheClassAtoms) {
  const UINT first = RegisterWindowMessageW(L"tessvane-test-one");
  EXPECT_GE(first, 0xC000u);
  EXPECT_LE(first, 0xFFFFu);
  EXPECT_EQ(first, RegisterWindowMessageW(L"tessvane-test-one"));
  EXPECT_NE(first, RegisterWindowMessageW(L"tessvane-test-two"));
  // Cleared so that the error read below must come from the failing call.
  SetLastError(0);
  EXPECT_EQ(0u, RegisterWindowMessageW(L""));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}

// Every top-level window gets a broadcast, a hidden one too; a child window never does. What
// would not fit the 32 bits a registered message crosses to other processes with goes nowhere.
TEST_F(RegisteredMessages, ABroadcastReachesEveryTopLevelWindowAndNoChild) {
  const UINT message = RegisterWindowMessageW(L"tessvane-test-broadcast");
  TestWindow& shown = Open("shown", {.style = WS_POPUP | WS_VISIBLE});
  TestWindow& hidden = Open("hidden", {.style = WS_POPUP});
  Open("child", {.style = WS_CHILD | WS_VISIBLE, .x = 0, .y = 0, .width = 50, .height = 50, .parent = shown.Handle()});

  struct Case {
    const char* name;
    WPARAM wParam;
    LPARAM lParam;
    BOOL posted;
  };
  // wParam is judged as unsigned and lParam as signed. 0xFFFFFFFF still fits in 32 bits and 1 <<
  // 32 does not; -9 fits, but 1 << 31 is 2147483648, one more than the largest signed value.
  const Case cases[] = {
      {"small values", 7, -9, TRUE},
      {"the largest wParam", 0xFFFFFFFFu, 0, TRUE},
      {"a wParam past 32 bits", WPARAM{1} << 32, 0, FALSE},
      {"an lParam past 32 bits", 0, LPARAM{1} << 31, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three windows write to one log, so clearing it through one of them clears it for all.
    shown.Log()->clear();
    EXPECT_EQ(c.posted, PostMessageW(HWND_BROADCAST, message, c.wParam, c.lParam));
    // Posted before the thread first looked at its queue: the queue is the windows' own from their
    // creation, as on Windows.
    const bool arrived = WaitUntil([&] { return hidden.Count(message) > 0; }, std::chrono::milliseconds(500));
    EXPECT_EQ(c.posted == TRUE, arrived);
    std::vector<Expected> expected;
    if (c.posted)
      expected = {{"shown", message, Delivery::Posted, c.wParam}, {"hidden", message, Delivery::Posted, c.wParam}};
    // The child shares the log, so a broadcast that reached it would appear as an extra entry and
    // fail the comparison.
    EXPECT_TRUE(SameSequence(Sequence(*shown.Log(), {message}), expected));
    if (arrived) {
      // The value must come back with its sign intact, as -9 does in the first case.
      EXPECT_EQ(c.lParam, hidden.Last(message)->lParam);
    }
  }
}
