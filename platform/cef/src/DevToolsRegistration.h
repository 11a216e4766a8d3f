// The observers of one browser's DevTools results, and the registration that keeps one of them
// registered; window thread only. The browser's agent and every registration share the list, so a
// registration let go after its browser closed removes nothing from a list that is gone.
#pragma once

#include <memory>
#include <vector>

#include "include/cef_devtools_message_observer.h"
#include "include/cef_registration.h"

namespace cefqt {

struct DevToolsObservers {
  std::vector<std::pair<int, CefRefPtr<CefDevToolsMessageObserver>>> list;  // by registration number
  int next = 0;
};

class DevToolsRegistration : public CefRegistration {
 public:
  DevToolsRegistration(const std::shared_ptr<DevToolsObservers>& observers, int number)
      : observers_(observers), number_(number) {}
  ~DevToolsRegistration() override;

 private:
  std::weak_ptr<DevToolsObservers> observers_;
  int number_;

  IMPLEMENT_REFCOUNTING(DevToolsRegistration);
};

}  // namespace cefqt
