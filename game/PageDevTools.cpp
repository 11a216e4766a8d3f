#include "game/PageDevTools.h"

#include <memory>
#include <utility>

// The observer is registered with the browser it is first needed for; a later browser (none yet,
// but a window could get another) has one of its own.
void PageDevTools::Observe(CefRefPtr<CefBrowser> browser) {
  if (registration_ && observedBrowser_ == browser->GetIdentifier()) return;
  if (observer_) observer_->Stop();
  observer_ = new SimpleDevToolsObserver(window_);
  registration_ = browser->GetHost()->AddDevToolsMessageObserver(observer_.get());
  observedBrowser_ = browser->GetIdentifier();
}

bool PageDevTools::Run(CefRefPtr<CefBrowser> browser, const char* method, CefRefPtr<CefDictionaryValue> params,
                       Done done) {
  if (!browser) return false;
  Observe(browser);
  const int id = browser->GetHost()->ExecuteDevToolsMethod(0, method, params);
  if (!id) return false;
  waiting_[id] = std::move(done);
  return true;
}

// The function may run another method, which adds to the calls waiting: it is taken out first.
void PageDevTools::OnAnswer(LPARAM lParam) {
  const std::unique_ptr<DevToolsAnswer> answer(reinterpret_cast<DevToolsAnswer*>(lParam));
  if (!answer) return;
  const auto it = waiting_.find(answer->id);
  if (it == waiting_.end()) return;
  const Done done = std::move(it->second);
  waiting_.erase(it);
  done(*answer);
}

void PageDevTools::Stop() {
  if (observer_) observer_->Stop();
  registration_ = nullptr;
  observer_ = nullptr;
  waiting_.clear();
}
