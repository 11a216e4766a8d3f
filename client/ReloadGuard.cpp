/*
 * Keeps a sliding window of reload times for each browser, behind one lock.
 */
#include "client/ReloadGuard.h"

bool ReloadGuard::Allow(int browser_id, Clock::time_point now) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::deque<Clock::time_point>& times = reloads_[browser_id];
  while (!times.empty() && now - times.front() >= kSpan) times.pop_front();
  // A refusal is not recorded, so reloads at 0, 10 and 20 s permit another at 60 s.
  if (static_cast<int>(times.size()) >= kMaxReloads) return false;
  times.push_back(now);
  return true;
}

void ReloadGuard::Forget(int browser_id) {
  std::lock_guard<std::mutex> lock(mutex_);
  reloads_.erase(browser_id);
}
