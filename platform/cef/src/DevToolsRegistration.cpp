/*
 * Ends an observer's registration by erasing its number from the shared list, if that still
 * exists.
 */
#include "DevToolsRegistration.h"

#include <algorithm>

namespace cefqt {

DevToolsRegistration::~DevToolsRegistration() {
  const std::shared_ptr<DevToolsObservers> observers = observers_.lock();
  if (!observers) return;
  std::erase_if(observers->list, [this](const auto& entry) { return entry.first == number_; });
}

}  // namespace cefqt
