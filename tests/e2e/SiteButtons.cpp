/*
 * Presses the four site buttons through the caller's callback and, after each, waits until the
 * recorded xdg-open calls equal the growing list of expected ones. A final watch then checks that
 * nothing is added late. Failed expectations do not stop the run, so the remaining buttons are
 * still tried.
 */
#include "e2e/SiteButtons.h"

#include <gtest/gtest.h>

#include "e2e/Session.h"

namespace e2e {

void ExpectSiteButtonsOpenTheirAddresses(const testsupport::FakeOpener& opener,
                                         const std::function<void(const std::string& button)>& click,
                                         const std::function<std::string()>& context) {
  struct ButtonCase {
    const char* button;
    std::string address;
  };
  const std::string site = std::string("http://") + TESSVANE_SITE_HOST_UTF8;
  const ButtonCase cases[] = {
      {"officialbtn", site},
      {"rechargebtn", site + "/media.php?s=/Pay/index.html"},
      {"forumbtn", site},
      {"servicebtn", site},
  };
  // The whole history is compared because three buttons share one address: after "forumbtn" only a
  // third entry shows that its click arrived.
  testsupport::FakeOpener::Calls expected;
  for (const ButtonCase& c : cases) {
    click(c.button);
    expected.push_back({c.address});
    EXPECT_TRUE(Eventually([&] { return opener.CallsOf("xdg-open") == expected; }, kDeadline))
        << c.button << ": " << ::testing::PrintToString(opener.CallsOf("xdg-open")) << "\n"
        << context();
  }
  // The handler accepted every address: no second start of it and no fallback browser, even late.
  EXPECT_TRUE(HoldsFor([&] { return opener.CallsOf("xdg-open") == expected && opener.CallsOf("iexplore").empty(); },
                       kNothingMoreSpan))
      << ::testing::PrintToString(opener.CallsOf("xdg-open")) << " "
      << ::testing::PrintToString(opener.CallsOf("iexplore"));
}

}  // namespace e2e
