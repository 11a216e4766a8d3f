// The browser client's pure rules: which addresses mean game entry, what the error pages say (and
// that their one script runs under their policy), how often a crashed page is reloaded, which keys
// reload and zoom, and the zoom's steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include <cmath>

#include "client/BrowserKeys.h"
#include "client/ErrorPage.h"
#include "client/GameMarker.h"
#include "client/PageZoom.h"
#include "client/ReloadGuard.h"
#include "client/RetrySchedule.h"
#include "client/ZoomSteps.h"
#include "include/cef_keyboard_handler.h"
#include "skin/Palette.h"

#include <QByteArray>
#include <QCryptographicHash>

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

TEST(ErrorPage, NamesShortAddressErrorAndCodeInTheFixedPiecesWithTheWholeAddressAClickAwayAndARetryButton) {
  const std::wstring address = L"http://portal.invalid:8080/pc/login.php?lm=x&referer=y#top";
  const std::string page = BuildErrorPage(address, L"net::ERR_NAME_NOT_RESOLVED", -105, 0);
  const std::string escaped = "http://portal.invalid:8080/pc/login.php?lm=x&amp;referer=y#top";
  EXPECT_NE(std::string::npos,
            page.find("<h1>Failed to load URL <span class=\"address\">portal.invalid:8080/pc/login.php"
                      "</span> with error net::ERR_NAME_NOT_RESOLVED (-105).</h1>"))
      << page;
  EXPECT_NE(std::string::npos,
            page.find("<details><summary>Full address</summary><p class=\"full\">" + escaped + "</p></details>"));
  EXPECT_NE(std::string::npos, page.find("<a class=\"button\" href=\"" + escaped + "\">Retry</a>"));
}

TEST(ErrorPage, SaysItRetriesAndGivesItsScriptTheWaitOnlyWhenAskedTo) {
  const std::string retrying = BuildErrorPage(L"http://portal.invalid/", L"net::ERR_CONNECTION_REFUSED", -102, 4);
  EXPECT_NE(std::string::npos, retrying.find("Trying again by itself in 4 s")) << retrying;
  EXPECT_NE(std::string::npos, retrying.find("<body data-retry=\"4\">"));

  const std::string still = BuildErrorPage(L"http://portal.invalid/", L"net::ERR_INVALID_URL", -300, 0);
  EXPECT_EQ(std::string::npos, still.find("Trying again"));
  EXPECT_EQ(std::string::npos, still.find("data-retry"));
}

struct PageCase {
  const char* name;
  std::string page;
};

// The pages put a page's address into text and into a link, beside a script of their own.
const std::wstring kHostile = L"http://x.invalid/?q=<script>alert('&\"')</script>";
const PageCase kPages[] = {
    {"ErrorPage", BuildErrorPage(kHostile, L"<b>", -2, 0)},
    {"RetryingErrorPage", BuildErrorPage(kHostile, L"<b>", -105, 2)},
    {"CrashPage", BuildCrashPage(kHostile)},
};

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class LockedDownPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(LockedDownPage, EscapesMarkupAndForbidsScriptsAndResourcesButItsOwn) {
  const std::string& page = GetParam().page;
  EXPECT_EQ(std::string::npos, page.find("<script>alert"));
  EXPECT_EQ(std::string::npos, page.find("<b>"));
  EXPECT_EQ(1u, Count(page, "<script")) << "its own";
  EXPECT_NE(std::string::npos, page.find("script-src 'sha256-"));
  EXPECT_NE(std::string::npos, page.find("href=\"http://x.invalid/?q=&lt;script&gt;alert(&#39;&amp;&quot;&#39;)"
                                         "&lt;/script&gt;\""));
  EXPECT_NE(std::string::npos, page.find("content=\"default-src 'none'; style-src 'unsafe-inline'"));
}

// The policy names the script by the hash of its text, which is kept by hand beside it: a changed
// script with the old hash would not run, and Retry and the page's own retries with it.
TEST_P(LockedDownPage, PinsTheHashOfTheScriptItCarries) {
  const std::string& page = GetParam().page;
  const size_t open = page.find("<script>");
  const size_t close = page.find("</script>");
  ASSERT_NE(std::string::npos, open);
  ASSERT_NE(std::string::npos, close);
  const QByteArray script = QByteArray::fromStdString(page.substr(open + 8, close - open - 8));
  const QByteArray digest = QCryptographicHash::hash(script, QCryptographicHash::Sha256).toBase64();
  EXPECT_NE(std::string::npos, page.find("script-src 'sha256-" + digest.toStdString() + "'"))
      << "the script's hash is sha256-" << digest.toStdString();
}

TEST_P(LockedDownPage, IsInTheSkinsColoursEveryOneOfThemKnown) {
  const std::string& page = GetParam().page;
  const std::string style = page.substr(page.find("<style>"), page.find("</style>") - page.find("<style>"));
  EXPECT_EQ(std::string::npos, style.find('$')) << style;
  EXPECT_NE(std::string::npos, style.find("background:" + skin::Hex(skin::kNight))) << style;
}

INSTANTIATE_TEST_SUITE_P(Pages, LockedDownPage, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorPage, KeepsNonAsciiAddressesAsUtf8) {
  const std::string page = BuildErrorPage(L"http://spiel.invalid/\u00e4\u4e2d", L"failed", -105, 2);
  EXPECT_NE(std::string::npos, page.find("http://spiel.invalid/\xc3\xa4\xe4\xb8\xad"));
}

struct ShortAddressCase {
  const char* name;
  const wchar_t* address;
  const wchar_t* expected;
};

const ShortAddressCase kShortAddresses[] = {
    {"QueryAndFragmentGo", L"https://portal.invalid/pc_game.php?lm=a&b=c#x", L"portal.invalid/pc_game.php"},
    {"PortStays", L"http://127.0.0.1:8080/login.html", L"127.0.0.1:8080/login.html"},
    {"UserGoes", L"http://me:secret@portal.invalid/", L"portal.invalid/"},
    {"NoHostIsGivenWhole", L"file:///opt/tessvane/demo/login.html", L"file:///opt/tessvane/demo/login.html"},
    {"NotAnAddressIsGivenWhole", L"not an address", L"not an address"},
};

class ShortAddressTable : public ::testing::TestWithParam<ShortAddressCase> {};

TEST_P(ShortAddressTable, KeepsHostAndPath) {
  EXPECT_EQ(std::wstring(GetParam().expected), ShortAddress(GetParam().address));
}

INSTANTIATE_TEST_SUITE_P(Addresses, ShortAddressTable, ::testing::ValuesIn(kShortAddresses),
                         [](const auto& info) { return std::string(info.param.name); });

struct ErrorCodeCase {
  const char* name;
  int code;
  bool network_down;
};

const ErrorCodeCase kErrorCodes[] = {
    {"InternetDisconnected", -106, true},
    {"NameNotResolved", -105, true},
    {"ConnectionRefused", -102, true},
    {"ConnectionTimedOut", -118, true},
    {"TimedOut", -7, true},
    {"ProxyConnectionFailed", -130, true},
    {"AddressUnreachable", -109, true},
    {"NetworkChanged", -21, true},
    {"FileNotFound", -6, false},
    {"InvalidUrl", -300, false},
    {"CertificateInvalid", -207, false},
    {"Failed", -2, false},
};

class NetworkDownTable : public ::testing::TestWithParam<ErrorCodeCase> {};

TEST_P(NetworkDownTable, TellsAnUnreachableNetworkFromOtherFailures) {
  EXPECT_EQ(GetParam().network_down, IsNetworkDown(GetParam().code));
}

INSTANTIATE_TEST_SUITE_P(Codes, NetworkDownTable, ::testing::ValuesIn(kErrorCodes),
                         [](const auto& info) { return std::string(info.param.name); });

// One browser's loads, in order: a failure at an address ("a" or "b", giving the wait), or a page
// that finished loading ("loaded").
struct RetryCase {
  const char* name;
  std::vector<std::wstring> events;
  std::vector<int> waits;  // after each failure
};

const RetryCase kRetries[] = {
    {"DoublesUpToAMinute",
     {L"a", L"loaded", L"a", L"loaded", L"a", L"loaded", L"a", L"loaded", L"a", L"loaded", L"a", L"loaded", L"a"},
     {2, 4, 8, 16, 32, 60, 60}},
    {"AnotherAddressStartsAgain", {L"a", L"loaded", L"a", L"loaded", L"b", L"loaded", L"b"}, {2, 4, 2, 4}},
    {"APageThatCameBackStartsAgain", {L"a", L"loaded", L"a", L"loaded", L"loaded", L"a"}, {2, 4, 2}},
};

class RetryScheduleTable : public ::testing::TestWithParam<RetryCase> {};

// After each failure the first page loaded is the error page; a second one is the page itself.
TEST_P(RetryScheduleTable, WaitsLongerWhileTheSameAddressKeepsFailing) {
  RetrySchedule schedule;
  std::vector<int> waits;
  for (const std::wstring& event : GetParam().events) {
    if (event == L"loaded")
      schedule.PageLoaded(7);
    else
      waits.push_back(schedule.NextWaitSeconds(7, event));
  }
  EXPECT_EQ(GetParam().waits, waits);
}

INSTANTIATE_TEST_SUITE_P(Loads, RetryScheduleTable, ::testing::ValuesIn(kRetries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RetrySchedule, CountsEachBrowserOnItsOwnAndForgetsClosedOnes) {
  RetrySchedule schedule;
  EXPECT_EQ(2, schedule.NextWaitSeconds(1, L"a"));
  EXPECT_EQ(4, schedule.NextWaitSeconds(1, L"a"));
  EXPECT_EQ(2, schedule.NextWaitSeconds(2, L"a")) << "another browser's failures do not count";
  schedule.Forget(1);
  EXPECT_EQ(2, schedule.NextWaitSeconds(1, L"a"));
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

struct KeyCase {
  const char* name;
  int key;
  uint32_t modifiers;
  BrowserCommand expected;
};

const uint32_t kCtrl = EVENTFLAG_CONTROL_DOWN;
const uint32_t kShift = EVENTFLAG_SHIFT_DOWN;
const uint32_t kAlt = EVENTFLAG_ALT_DOWN;

const KeyCase kKeyCases[] = {
    {"F5", VK_F5, 0, BrowserCommand::kReload},
    {"CtrlF5", VK_F5, kCtrl, BrowserCommand::kReloadIgnoringCache},
    {"ShiftF5", VK_F5, kShift, BrowserCommand::kReloadIgnoringCache},
    {"AltF5", VK_F5, kAlt, BrowserCommand::kNone},
    {"CtrlEquals", VK_OEM_PLUS, kCtrl, BrowserCommand::kZoomIn},
    {"CtrlPlusAboveEquals", VK_OEM_PLUS, kCtrl | kShift, BrowserCommand::kZoomIn},
    {"CtrlKeypadPlus", VK_ADD, kCtrl, BrowserCommand::kZoomIn},
    {"CtrlMinus", VK_OEM_MINUS, kCtrl, BrowserCommand::kZoomOut},
    {"CtrlKeypadMinus", VK_SUBTRACT, kCtrl, BrowserCommand::kZoomOut},
    {"CtrlZero", '0', kCtrl, BrowserCommand::kZoomReset},
    {"CtrlKeypadZero", VK_NUMPAD0, kCtrl, BrowserCommand::kZoomReset},
    {"PlainPlusIsTheGames", VK_OEM_PLUS, 0, BrowserCommand::kNone},
    {"PlainZeroIsTheGames", '0', 0, BrowserCommand::kNone},
    {"CtrlAltMinusIsNotZoom", VK_OEM_MINUS, kCtrl | kAlt, BrowserCommand::kNone},
    {"CtrlM", 'M', kCtrl, BrowserCommand::kMute},
    {"CtrlShiftMIsTheGames", 'M', kCtrl | kShift, BrowserCommand::kNone},
    {"PlainMIsTheGames", 'M', 0, BrowserCommand::kNone},
};

class BrowserKeyTable : public testing::TestWithParam<KeyCase> {};

TEST_P(BrowserKeyTable, MapsExactlyTheBrowsersKeys) {
  EXPECT_EQ(GetParam().expected, BrowserKeys::CommandFor(GetParam().key, GetParam().modifiers));
}

INSTANTIATE_TEST_SUITE_P(Keys, BrowserKeyTable, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The screenshot key is pressed with exactly its modifiers: Shift+F12 is not F12, so a game may
// keep the key with a modifier for itself.
TEST(BrowserKeys, AScreenshotKeyIsPressedWithExactlyItsModifiers) {
  const HotKey f12{0, VK_F12};
  const HotKey ctrlShiftS{MOD_CONTROL | MOD_SHIFT, 'S'};
  const HotKey winF12{MOD_WIN, VK_F12};
  const struct {
    const char* name;
    HotKey key;
    int pressed;
    uint32_t modifiers;
    bool expected;
  } cases[] = {
      {"F12", f12, VK_F12, 0, true},
      {"Shift+F12 for F12", f12, VK_F12, kShift, false},
      {"F11 for F12", f12, VK_F11, 0, false},
      {"Ctrl+Shift+S", ctrlShiftS, 'S', kCtrl | kShift, true},
      {"Ctrl+S for Ctrl+Shift+S", ctrlShiftS, 'S', kCtrl, false},
      {"Win+F12, which a page never hears", winF12, VK_F12, 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, BrowserKeys::IsPress(c.key, c.pressed, c.modifiers)) << c.name;
}

TEST(ZoomSteps, WalkTheBrowsersStepsBetweenTheEnds) {
  const std::vector<int> steps = {25, 33, 50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400, 500};
  std::vector<int> up = {25};
  while (up.back() != 500 && up.size() < 40) up.push_back(ZoomSteps::Next(up.back(), +1));
  EXPECT_EQ(steps, up);
  std::vector<int> down = {500};
  while (down.back() != 25 && down.size() < 40) down.push_back(ZoomSteps::Next(down.back(), -1));
  EXPECT_EQ(std::vector<int>(steps.rbegin(), steps.rend()), down);
  EXPECT_EQ(500, ZoomSteps::Next(500, +1)) << "the largest stays";
  EXPECT_EQ(25, ZoomSteps::Next(25, -1)) << "the smallest stays";
  // A percentage the player wrote between two steps goes to the next one each way.
  EXPECT_EQ(125, ZoomSteps::Next(120, +1));
  EXPECT_EQ(110, ZoomSteps::Next(120, -1));
  EXPECT_EQ(100, ZoomSteps::Next(333, 0));
}

TEST(ZoomSteps, LevelsAreLogarithmsOfTheFactorToBase1Point2) {
  EXPECT_DOUBLE_EQ(0.0, ZoomSteps::LevelOf(100));
  EXPECT_NEAR(1.0, ZoomSteps::LevelOf(120), 1e-12);
  EXPECT_NEAR(1.0 / 3, std::pow(1.2, ZoomSteps::LevelOf(33)), 1e-12) << "a third, not 0.33";
  EXPECT_NEAR(5.0, std::pow(1.2, ZoomSteps::LevelOf(500)), 1e-12);
}

TEST(PageZoom, ASiteIsItsHostOrTheSchemeOfAHostlessAddress) {
  EXPECT_EQ(L"game.example.org", PageZoom::SiteOf(L"https://game.example.org:8443/play?client=2"));
  EXPECT_EQ(L"127.0.0.1", PageZoom::SiteOf(L"http://127.0.0.1:4100/game.html"));
  EXPECT_EQ(L"file", PageZoom::SiteOf(L"file:///usr/lib/tessvane/demo/game.html?client=2"));
  EXPECT_EQ(L"", PageZoom::SiteOf(L"not an address"));
}

}  // namespace
