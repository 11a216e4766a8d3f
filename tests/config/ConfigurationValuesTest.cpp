// The values the build configuration fixes, as the windows read them.
#include <gtest/gtest.h>

#include <string>

#include "BuildConfig.h"
#include "config/ConfigurationValues.h"

namespace {

TEST(SiteAddresses, RechargeIsTheOfficialSiteWithThePaymentPage) {
  EXPECT_EQ(std::wstring(L"http://") + TESSVANE_SITE_HOST, OFFICIAL_SITE_URL);
  EXPECT_EQ(std::wstring(OFFICIAL_SITE_URL) + L"/media.php?s=/Pay/index.html", RECHARGE_PAGE_URL);
}

}  // namespace
