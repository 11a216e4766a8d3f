// How long a browser waits before it loads again a page that failed because the network was down:
// the waits grow while the same address keeps failing. Engine UI thread only; owned by its browser
// client, it keeps only a count and an address per browser id.
#pragma once

#include <map>
#include <string>

class RetrySchedule {
 public:
  static constexpr int kFirstWaitSeconds = 2;
  static constexpr int kLongestWaitSeconds = 60;

  // Counts a failed load of `address` in browser `browser_id` and returns the wait before the next
  // attempt: kFirstWaitSeconds after the first failure, twice the previous wait after each further
  // failure of the same address in a row, never more than kLongestWaitSeconds. A failure at
  // another address starts again from the first wait. The browser's next page is taken to be the
  // error page that says so.
  int NextWaitSeconds(int browser_id, const std::wstring& address);
  // Browser `browser_id` finished loading a page: the error page after a failure, else a page that
  // came back, after which the next failure is a first one again.
  void PageLoaded(int browser_id);
  // The browser closed.
  void Forget(int browser_id);

 private:
  struct Failures {
    std::wstring address;
    int count = 0;
    bool error_page_coming = false;
  };
  std::map<int, Failures> failures_;
};
