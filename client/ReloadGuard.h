// Decides whether a browser whose renderer ended may reload its page once more; any thread (one
// lock inside). Owned by its browser client; it keeps only reload times per browser id.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <mutex>

class ReloadGuard {
 public:
  using Clock = std::chrono::steady_clock;
  // A page that takes its renderer down on every load would otherwise reload forever.
  static constexpr int kMaxReloads = 3;
  static constexpr std::chrono::seconds kSpan{60};

  // True, and the reload counted, while browser `browser_id` has reloaded fewer than
  // kMaxReloads times in the kSpan before `now`.
  bool Allow(int browser_id, Clock::time_point now);
  // The browser has closed; its id is not reused.
  void Forget(int browser_id);

 private:
  std::mutex mutex_;
  std::map<int, std::deque<Clock::time_point>> reloads_;
};
