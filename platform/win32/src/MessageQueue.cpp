/*
 * Gives each thread a queue of posted messages, timers, a quit flag and messages sent from other
 * threads. Current creates the calling thread's queue and other threads reach it through
 * ForThread. The owner takes messages with Take and sleeps in WaitForWork, either inside Qt's
 * event dispatcher or on a condition variable. Send blocks the calling thread until the receiver
 * has run the window procedure, and serves the caller's own incoming sends meanwhile. Each queue's
 * mutex guards its state, and whoever adds work wakes the owner under it.
 */
#include "MessageQueue.h"

#include "ThreadIdentity.h"
#include "WindowRegistry.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace win32 {

// Shared by both threads while the sender waits. done is guarded by the mutex of the sender's
// queue, not the receiver's; result is written before done is set.
struct MessageQueue::SentMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  bool done = false;
  std::shared_ptr<MessageQueue> sender;
};

namespace {

constexpr std::chrono::milliseconds kMinimumTimer{10};
constexpr size_t kKeyTextsKept = 256;

std::mutex& DirectoryMutex() {
  static std::mutex mutex;
  return mutex;
}

// Weak pointers, so the directory keeps no queue alive. Access needs DirectoryMutex.
std::map<DWORD, std::weak_ptr<MessageQueue>>& Directory() {
  static std::map<DWORD, std::weak_ptr<MessageQueue>> directory;
  return directory;
}

thread_local bool tInCrossThreadSend = false;

// A window filter also lets its child windows' messages through; a range of 0 to 0 means no range.
bool PassesFilter(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (hwnd == kThreadMessagesOnly && msg.hwnd) return false;
  if (hwnd && hwnd != kThreadMessagesOnly && msg.hwnd != hwnd && !::IsChild(hwnd, msg.hwnd)) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return msg.message >= filterMin && msg.message <= filterMax;
}

// Deregisters the thread's queue when the thread ends.
struct QueueHolder {
  std::shared_ptr<MessageQueue> queue;
  ~QueueHolder() {
    if (!queue) return;
    std::lock_guard lock(DirectoryMutex());
    Directory().erase(queue->ThreadId());
  }
};

}  // namespace

bool InCrossThreadSend() { return tInCrossThreadSend; }

MessageQueue::MessageQueue(DWORD threadId) : threadId_(threadId) {}

MessageQueue::~MessageQueue() = default;

MessageQueue& MessageQueue::Current() {
  thread_local QueueHolder holder;
  if (!holder.queue) {
    holder.queue = std::make_shared<MessageQueue>(ThreadIdentity::Real());
    std::lock_guard lock(DirectoryMutex());
    Directory()[holder.queue->ThreadId()] = holder.queue;
  }
  return *holder.queue;
}

// The result keeps the queue alive for the caller even if its thread ends meanwhile; null when the
// thread has no queue.
std::shared_ptr<MessageQueue> MessageQueue::ForThread(DWORD threadId) {
  std::lock_guard lock(DirectoryMutex());
  const auto it = Directory().find(threadId);
  return it == Directory().end() ? nullptr : it->second.lock();
}

// The caller holds mutex_. The owner may be asleep in either place, so both are woken.
void MessageQueue::WakeLocked() {
  if (qtWaiting_) qtWaiting_->wakeUp();
  changed_.notify_all();
}

void MessageQueue::Post(const MSG& msg) {
  std::lock_guard lock(mutex_);
  posted_.push_back(msg);
  WakeLocked();
}

void MessageQueue::PostFront(const std::vector<MSG>& msgs) {
  std::lock_guard lock(mutex_);
  // The group keeps its own order: a, b put before c gives a, b, c.
  posted_.insert(posted_.begin(), msgs.begin(), msgs.end());
  WakeLocked();
}

// Quit is a flag, not a queued message, so posted messages that pass the filter come out first. A
// second call before it is taken replaces the exit code.
void MessageQueue::PostQuit(int exitCode) {
  std::lock_guard lock(mutex_);
  quitPending_ = true;
  quitCode_ = exitCode;
  WakeLocked();
}

LRESULT MessageQueue::Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MessageQueue& sender = Current();
  auto item =
      std::make_shared<SentMessage>(SentMessage{hwnd, msg, wParam, lParam, 0, false, sender.shared_from_this()});
  {
    std::lock_guard lock(mutex_);
    sent_.push_back(item);
    WakeLocked();
  }
  // A nested Qt loop on the receiving GUI thread (a modal box) still serves the message.
  if (auto* app = QCoreApplication::instance(); app && app->thread() != QThread::currentThread()) {
    // This call and the receiver's own loop may both come to serve the message; whichever is
    // second finds it already removed. The captured pointer keeps the queue alive until the call
    // runs.
    QMetaObject::invokeMethod(
        app, [receiver = shared_from_this()] { receiver->ServeSent(); }, Qt::QueuedConnection);
  }
  sender.WaitForReply(*item);
  return item->result;
}

// Runs on the sender's own queue. Serving incoming sends while waiting keeps two threads that send
// to each other from blocking forever.
void MessageQueue::WaitForReply(const SentMessage& item) {
  for (;;) {
    // Called before locking, since it takes mutex_ itself and runs window procedures.
    ServeSent();
    std::unique_lock lock(mutex_);
    if (item.done) return;
    changed_.wait(lock, [&] { return item.done || !sent_.empty(); });
    if (item.done) return;
  }
}

void MessageQueue::ServeSent() {
  for (;;) {
    std::shared_ptr<SentMessage> item;
    {
      std::lock_guard lock(mutex_);
      if (sent_.empty()) return;
      item = sent_.front();
      // The message leaves the queue before its procedure runs, and the lock is released: the
      // procedure may post, send or serve this queue again without a deadlock or a second
      // delivery.
      sent_.pop_front();
    }
    // Restoring the earlier value keeps the flag set when a nested call returns into an outer one.
    const bool outer = tInCrossThreadSend;
    tInCrossThreadSend = true;
    // If the window is gone the result stays 0, and the sender is still released.
    if (auto window = WindowRegistry::Instance().Find(item->hwnd)) {
      item->result = window->Call(item->msg, item->wParam, item->lParam);
    }
    tInCrossThreadSend = outer;
    // Setting done under the sender's mutex keeps the wake-up from falling between its check and
    // its sleep.
    std::lock_guard lock(item->sender->mutex_);
    item->done = true;
    item->sender->changed_.notify_all();
  }
}

bool MessageQueue::TakePosted(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
  std::lock_guard lock(mutex_);
  const auto it = std::find_if(posted_.begin(), posted_.end(),
                               [&](const MSG& m) { return PassesFilter(m, hwnd, filterMin, filterMax); });
  if (it == posted_.end()) return false;
  *out = *it;
  if (remove) posted_.erase(it);
  return true;
}

// Takes no filter, so a pending quit is returned whatever range or window the caller asked for.
bool MessageQueue::TakeQuit(MSG* out, bool remove) {
  std::lock_guard lock(mutex_);
  if (!quitPending_) return false;
  *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0, GetTickCount(), {}, 0};
  if (remove) quitPending_ = false;
  return true;
}

bool MessageQueue::TakeTimer(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
  std::lock_guard lock(mutex_);
  const auto now = Clock::now();
  for (Timer& timer : timers_) {
    const MSG msg{timer.hwnd, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.proc), GetTickCount(), {}, 0};
    if (timer.due > now || !PassesFilter(msg, hwnd, filterMin, filterMax)) continue;
    *out = msg;
    // The next period counts from now, so missed periods merge into one message: a 100 ms timer
    // due at 100 and taken at 350 is next due at 450. Peeking without removal leaves it due.
    if (remove) timer.due = now + timer.interval;
    return true;
  }
  return false;
}

bool MessageQueue::Take(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
  // Sent messages run here, before the search, and are never returned to the caller.
  ServeSent();
  return TakePosted(out, hwnd, filterMin, filterMax, remove) || TakeQuit(out, remove) ||
         TakeTimer(out, hwnd, filterMin, filterMax, remove);
}

MessageQueue::Clock::time_point MessageQueue::NextDueLocked() const {
  // The maximum time stands for no timer at all; both waits test for it.
  auto next = Clock::time_point::max();
  for (const Timer& timer : timers_) next = std::min(next, timer.due);
  return next;
}

bool MessageQueue::HasWorkLocked() const {
  return !posted_.empty() || !sent_.empty() || quitPending_ || NextDueLocked() <= Clock::now();
}

// May return after Qt events alone, with nothing to take, so a caller has to check the queue
// again.
void MessageQueue::WaitForWork() {
  QAbstractEventDispatcher* dispatcher =
      QCoreApplication::instance() ? QAbstractEventDispatcher::instance(QThread::currentThread()) : nullptr;
  if (dispatcher) {
    WaitInQt(dispatcher);
    return;
  }
  WaitOnCondition();
}

void MessageQueue::WaitInQt(QAbstractEventDispatcher* dispatcher) {
  Clock::time_point due;
  {
    std::lock_guard lock(mutex_);
    if (HasWorkLocked()) return;
    // Set under the same lock as the work check: a message posted after it finds the dispatcher
    // and wakes it, so none is slept through.
    qtWaiting_ = dispatcher;
    due = NextDueLocked();
  }
  if (due != Clock::time_point::max()) {
    if (!wakeTimer_) {
      wakeTimer_ = std::make_unique<QTimer>();
      wakeTimer_->setSingleShot(true);
      wakeTimer_->setTimerType(Qt::PreciseTimer);
    }
    // Rounded up, as waking after 2 ms for a timer due in 2.4 would be too early. A due time
    // already past gives a negative wait, which becomes 0 below.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now());
    wakeTimer_->start(std::max<std::chrono::milliseconds>(wait, std::chrono::milliseconds(0)));
  }
  dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
  if (wakeTimer_) wakeTimer_->stop();
  std::lock_guard lock(mutex_);
  qtWaiting_ = nullptr;
}

void MessageQueue::WaitOnCondition() {
  std::unique_lock lock(mutex_);
  const auto due = NextDueLocked();
  if (due == Clock::time_point::max()) {
    changed_.wait(lock, [&] { return HasWorkLocked(); });
    return;
  }
  changed_.wait_until(lock, due, [&] { return HasWorkLocked(); });
}

UINT_PTR MessageQueue::SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  std::lock_guard lock(mutex_);
  // A timer without a window gets a fresh id in place of the caller's, so it does not replace an
  // earlier one.
  if (!hwnd) id = ++nextThreadTimer_;
  const auto interval = std::max<std::chrono::milliseconds>(std::chrono::milliseconds(elapse), kMinimumTimer);
  // Setting an existing timer again replaces it and restarts its period.
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }),
      timers_.end());
  timers_.push_back(Timer{hwnd, id, interval, Clock::now() + interval, proc});
  WakeLocked();
  // Zero would read as failure, so a window's timer 0 reports 1 while it stays stored, and is
  // delivered, as 0.
  return hwnd ? (id ? id : 1) : id;
}

bool MessageQueue::KillTimer(HWND hwnd, UINT_PTR id) {
  std::lock_guard lock(mutex_);
  const auto before = timers_.size();
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }),
      timers_.end());
  return timers_.size() != before;
}

void MessageQueue::KillTimers(HWND hwnd) {
  std::lock_guard lock(mutex_);
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                timers_.end());
}

DWORD MessageQueue::RememberKeyText(const std::wstring& text) {
  std::lock_guard lock(mutex_);
  const DWORD id = ++nextKeyText_;
  keyTexts_[id] = text;
  // Ids grow and the map is ordered, so the first entry is the oldest. The 257th text pushes it
  // out, and KeyText then returns an empty string for its id.
  if (keyTexts_.size() > kKeyTextsKept) keyTexts_.erase(keyTexts_.begin());
  return id;
}

std::wstring MessageQueue::KeyText(DWORD id) const {
  std::lock_guard lock(mutex_);
  const auto it = keyTexts_.find(id);
  return it == keyTexts_.end() ? std::wstring() : it->second;
}

}  // namespace win32
