// The browser client's pure rules: which addresses mean game entry, what the error pages say and
// how often a crashed page is reloaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ErrorPage.h"
#include "client/GameMarker.h"
#include "client/ReloadGuard.h"

namespace {

struct AddressCase {
  const char* name;
  const wchar_t* address;
  bool expected;
};

const AddressCase kMarkerCases[] = {
    {"PlainMarker", L"http://game.example/play?client=2", true},
    {"SecondMarker", L"http://game.example/play?client=3&s=1", true},
    {"MarkerStartsLongerValue", L"http://game.example/play?client=25", true},
    {"BothMarkers", L"http://game.example/?client=2&client=3", true},
    {"MarkerInPath", L"http://game.example/client=2/index.html", true},
    {"UpperCaseFirstLetter", L"http://game.example/play?Client=2", false},
    {"OtherClient", L"http://game.example/play?client=1", false},
    {"Empty", L"", false},
};

class GameMarkerTable : public ::testing::TestWithParam<AddressCase> {};

TEST_P(GameMarkerTable, RecognisesTheMarkersExactly) {
  EXPECT_EQ(GetParam().expected, ContainsGameMarker(GetParam().address));
}

INSTANTIATE_TEST_SUITE_P(Cases, GameMarkerTable, ::testing::ValuesIn(kMarkerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorPage, NamesAddressErrorAndCodeInTheFixedPiecesAndOffersARetry) {
  const std::string page = BuildErrorPage(L"http://nowhere.invalid/", L"net::ERR_NAME_NOT_RESOLVED", -105);
  EXPECT_NE(std::string::npos, page.find("<body bgcolor=\"white\"><h2>Failed to load URL http://nowhere.invalid/"
                                         " with error net::ERR_NAME_NOT_RESOLVED (-105).</h2>"
                                         "<p><a href=\"http://nowhere.invalid/\">Retry</a></p></body></html>"))
      << page;
}

struct PageCase {
  const char* name;
  std::string page;
};

// Both pages put a page's address into text and into a link.
const std::wstring kHostile = L"http://x.invalid/?q=<script>alert('&\"')</script>";
const PageCase kPages[] = {
    {"ErrorPage", BuildErrorPage(kHostile, L"<b>", -2)},
    {"CrashPage", BuildCrashPage(kHostile)},
};

class LockedDownPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(LockedDownPage, EscapesMarkupAndForbidsScriptsAndResources) {
  const std::string& page = GetParam().page;
  EXPECT_EQ(std::string::npos, page.find("<script>"));
  EXPECT_EQ(std::string::npos, page.find("<b>"));
  EXPECT_NE(std::string::npos, page.find("href=\"http://x.invalid/?q=&lt;script&gt;alert(&#39;&amp;&quot;&#39;)"
                                         "&lt;/script&gt;\""));
  EXPECT_NE(std::string::npos, page.find("content=\"default-src 'none'; style-src 'unsafe-inline'\""));
}

INSTANTIATE_TEST_SUITE_P(Pages, LockedDownPage, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorPage, KeepsNonAsciiAddressesAsUtf8) {
  const std::string page = BuildErrorPage(L"http://spiel.invalid/\u00e4\u4e2d", L"failed", -105);
  EXPECT_NE(std::string::npos, page.find("http://spiel.invalid/\xc3\xa4\xe4\xb8\xad"));
}

struct ReloadCase {
  const char* name;
  std::vector<int> seconds;  // crash times of one browser
  std::vector<bool> allowed;
};

const ReloadCase kReloads[] = {
    {"ThreeInAMinute", {0, 1, 2}, {true, true, true}},
    {"FourthInTheMinuteRefused", {0, 1, 2, 3, 4}, {true, true, true, false, false}},
    {"RefusalsDoNotExtendTheMinute", {0, 10, 20, 30, 60}, {true, true, true, false, true}},
    {"SpacedOutCrashesAlwaysReload", {0, 30, 60, 90, 120, 150}, {true, true, true, true, true, true}},
};

class ReloadGuardTable : public ::testing::TestWithParam<ReloadCase> {};

TEST_P(ReloadGuardTable, AllowsAtMostThreeReloadsInAnyMinute) {
  ReloadGuard guard;
  const auto start = ReloadGuard::Clock::time_point();
  std::vector<bool> allowed;
  for (int second : GetParam().seconds) allowed.push_back(guard.Allow(7, start + std::chrono::seconds(second)));
  EXPECT_EQ(GetParam().allowed, allowed);
}

INSTANTIATE_TEST_SUITE_P(Crashes, ReloadGuardTable, ::testing::ValuesIn(kReloads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReloadGuard, CountsEachBrowserOnItsOwnAndForgetsClosedOnes) {
  ReloadGuard guard;
  const auto now = ReloadGuard::Clock::now();
  for (int i = 0; i < ReloadGuard::kMaxReloads; ++i) ASSERT_TRUE(guard.Allow(1, now));
  EXPECT_FALSE(guard.Allow(1, now));
  EXPECT_TRUE(guard.Allow(2, now)) << "another browser's crashes do not count";
  guard.Forget(1);
  EXPECT_TRUE(guard.Allow(1, now));
}

}  // namespace
