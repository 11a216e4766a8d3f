/*
 * Tracks consecutive failures per browser and turns their count into a wait.
 */
#include "client/RetrySchedule.h"

#include <algorithm>

int RetrySchedule::NextWaitSeconds(int browser_id, const std::wstring& address) {
  Failures& failures = failures_[browser_id];
  if (failures.address != address) failures = Failures{address, 0, false};
  ++failures.count;
  failures.error_page_coming = true;
  int wait = kFirstWaitSeconds;
  // The waits run 2, 4, 8, 16, 32, then 64 cut to 60; the bound also keeps a long run of failures
  // from overflowing.
  for (int i = 1; i < failures.count && wait < kLongestWaitSeconds; ++i) wait *= 2;
  return std::min(wait, kLongestWaitSeconds);
}

void RetrySchedule::PageLoaded(int browser_id) {
  const auto it = failures_.find(browser_id);
  if (it == failures_.end()) return;
  // The error page's own load uses up the flag and leaves the count standing.
  if (it->second.error_page_coming) {
    it->second.error_page_coming = false;
    return;
  }
  failures_.erase(it);
}

void RetrySchedule::Forget(int browser_id) { failures_.erase(browser_id); }
