// How often one page may put up a dialog; window thread only.
#include "DialogThrottle.h"

namespace cefqt {

namespace {

// A page that keeps the player answering dialogs, as browsers judge it: the third within ten
// seconds.
constexpr auto kSpan = std::chrono::seconds(10);
constexpr std::size_t kDialogsBeforeOffer = 2;

}  // namespace

bool DialogThrottle::Note(Clock::time_point now) {
  while (!recent_.empty() && now - recent_.front() >= kSpan) recent_.pop_front();
  recent_.push_back(now);
  return recent_.size() > kDialogsBeforeOffer;
}

void DialogThrottle::Reset() {
  recent_.clear();
  stopped_ = false;
}

}  // namespace cefqt
