// The site buttons both title bars carry, and the check that each reaches the system browser
// with the address the build configures. Test main thread only.
#pragma once

#include <functional>
#include <string>

#include "support/FakeOpener.h"

namespace e2e {

// Clicks "officialbtn", "rechargebtn", "forumbtn" and "servicebtn" in turn with `click` and
// expects the fake xdg-open of `opener` asked for each button's address, in that order, and the
// fallback browser never; `context` goes with every failure.
void ExpectSiteButtonsOpenTheirAddresses(const testsupport::FakeOpener& opener,
                                         const std::function<void(const std::string& button)>& click,
                                         const std::function<std::string()>& context);

}  // namespace e2e
