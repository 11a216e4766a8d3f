// How often one page may put up a dialog before the player is offered to stop it; window thread
// only, owned by the page it counts for.
#pragma once

#include <chrono>
#include <deque>

namespace cefqt {

class DialogThrottle {
 public:
  using Clock = std::chrono::steady_clock;

  // Counts a dialog put up at `now`; true when the player is to be offered to stop the page's
  // dialogs, from the third dialog within the span on.
  bool Note(Clock::time_point now);
  // The player chose to stop them: the page shows none until it is loaded again.
  void Stop() { stopped_ = true; }
  bool Stopped() const { return stopped_; }
  // The page was loaded again: it starts afresh.
  void Reset();

 private:
  std::deque<Clock::time_point> recent_;
  bool stopped_ = false;
};

}  // namespace cefqt
