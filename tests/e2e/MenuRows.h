// The rows of the game window's title-bar menu, top to bottom, as the menu suites choose them by
// keyboard. Constants, the test's main thread.
#pragma once

#include <string>
#include <vector>

namespace e2e {

inline const std::vector<std::string> kMenuRows = {"Screenshot", "Clear cache and reload", "Always on top", "Mute",
                                                   "Full screen"};

}  // namespace e2e
