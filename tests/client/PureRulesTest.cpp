// The browser client's pure rules: which addresses mean game entry, what the error pages say (and
// that their one script runs under their policy), how often a crashed page is reloaded, which keys
// reload and zoom, the zoom's steps, and what a page may reach: where an address is in the
// network, which site it is of, and which requests the site rule refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include <cmath>

#include "client/AddressSpace.h"
#include "client/BrowserKeys.h"
#include "client/ErrorPage.h"
#include "client/GameMarker.h"
#include "client/GameSites.h"
#include "client/PageZoom.h"
#include "client/ReloadGuard.h"
#include "client/RetrySchedule.h"
#include "client/SiteRule.h"
#include "client/WebAddress.h"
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

struct SpaceCase {
  const char* name;
  const wchar_t* host;
  AddressSpace space;
};

const SpaceCase kSpaces[] = {
    {"Loopback", L"127.0.0.1", AddressSpace::kLocal},
    {"LoopbackRangeEnd", L"127.255.255.254", AddressSpace::kLocal},
    {"AnyAddressReachesThisMachine", L"0.0.0.0", AddressSpace::kLocal},
    {"LocalhostName", L"localhost", AddressSpace::kLocal},
    {"LocalhostSubdomain", L"game.localhost", AddressSpace::kLocal},
    {"LocalhostWithTrailingDot", L"localhost.", AddressSpace::kLocal},
    {"Ipv6Loopback", L"::1", AddressSpace::kLocal},
    {"Ipv6Unspecified", L"::", AddressSpace::kLocal},
    {"MappedLoopback", L"::ffff:7f00:1", AddressSpace::kLocal},
    {"MappedLoopbackDotted", L"::ffff:127.0.0.1", AddressSpace::kLocal},
    {"TenRange", L"10.1.2.3", AddressSpace::kPrivate},
    {"OneSevenTwoRangeStart", L"172.16.0.1", AddressSpace::kPrivate},
    {"OneSevenTwoRangeEnd", L"172.31.255.255", AddressSpace::kPrivate},
    {"HomeRouter", L"192.168.1.1", AddressSpace::kPrivate},
    {"LinkLocal", L"169.254.1.1", AddressSpace::kPrivate},
    {"SharedAddressSpace", L"100.64.0.1", AddressSpace::kPrivate},
    {"Ipv6LinkLocal", L"fe80::1", AddressSpace::kPrivate},
    {"Ipv6UniqueLocal", L"fd12:3456::1", AddressSpace::kPrivate},
    {"MappedHomeRouter", L"::ffff:c0a8:101", AddressSpace::kPrivate},
    {"UnreadableIpv6", L"fe80::1%eth0", AddressSpace::kPrivate},
    {"JustPastOneSevenTwoRange", L"172.32.0.1", AddressSpace::kPublic},
    {"JustPastSharedAddressSpace", L"100.128.0.1", AddressSpace::kPublic},
    {"PublicAddress", L"8.8.8.8", AddressSpace::kPublic},
    {"PublicIpv6", L"2001:db8::1", AddressSpace::kPublic},
    {"Name", L"game.example", AddressSpace::kPublic},
    {"NameEndingLikeLocalhost", L"mylocalhost", AddressSpace::kPublic},
    {"LocalhostAsASubdomain", L"localhost.example", AddressSpace::kPublic},
    {"NotQuiteAnAddress", L"127.0.0.1.example", AddressSpace::kPublic},
};

class AddressSpaceTable : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(AddressSpaceTable, PlacesTheHostAsBrowsersPrivateNetworkRuleDoes) {
  EXPECT_EQ(GetParam().space, AddressSpaceOf(GetParam().host));
}

INSTANTIATE_TEST_SUITE_P(Hosts, AddressSpaceTable, ::testing::ValuesIn(kSpaces),
                         [](const auto& info) { return std::string(info.param.name); });

struct SiteCase {
  const char* name;
  const wchar_t* url;
  const wchar_t* site;
};

const SiteCase kSites[] = {
    {"Subdomain", L"http://www.varnholt.example/x", L"varnholt.example"},
    {"PortLeftOut", L"https://login.varnholt.example:8443/", L"varnholt.example"},
    {"TwoLabelSuffix", L"http://a.b.example.co.uk/", L"example.co.uk"},
    {"PrivateSuffix", L"https://player.github.io/game", L"player.github.io"},
    {"Address", L"http://127.0.0.1:5000/", L"127.0.0.1"},
    {"Ipv6Address", L"http://[::1]:8080/", L"::1"},
    {"SingleLabel", L"http://localhost:3000/", L"localhost"},
    {"Origin", L"http://ads.example/", L"ads.example"},
    {"LocalFile", L"file:///usr/lib/tessvane/demo/login.html", L"file:"},
    {"BlobOfItsOrigin", L"blob:http://cdn.ads.example/0f6e-4a", L"ads.example"},
    {"DataAddress", L"data:text/html,hi", L""},
    {"OpaqueOrigin", L"null", L""},
};

class SiteTable : public ::testing::TestWithParam<SiteCase> {};

TEST_P(SiteTable, IsTheRegistrableDomainOfTheHost) { EXPECT_EQ(GetParam().site, SiteOf(GetParam().url)); }

INSTANTIATE_TEST_SUITE_P(Addresses, SiteTable, ::testing::ValuesIn(kSites),
                         [](const auto& info) { return std::string(info.param.name); });

// A build whose login page is on the internet, and the demo build, whose portal is a local file.
GameSites PortalOnTheInternet() {
  return GameSites({L"http://login.varnholt.example/pc_game.php", L"http://www.varnholt.example"});
}
GameSites PortalInAFile() { return GameSites({L"file:///usr/lib/tessvane/demo/login.html"}); }

struct RequestCase {
  const char* name;
  GameSites (*sites)();
  const wchar_t* target;
  const wchar_t* referrer;
  const wchar_t* first_party;
  cef_resource_type_t type;
  SiteRule::Verdict verdict;
};

using V = SiteRule::Verdict;

const RequestCase kRequests[] = {
    {"ProgramsOwnLoadGoesAnywhere", PortalOnTheInternet, L"http://127.0.0.1:9/", L"", L"", RT_MAIN_FRAME, V::kAllowed},
    {"AdReadsTheAccountPage", PortalOnTheInternet, L"http://login.varnholt.example/account", L"http://ads.example/",
     L"http://login.varnholt.example/", RT_XHR, V::kOtherSite},
    {"AdReadsAnotherForeignSite", PortalOnTheInternet, L"http://mail.example/inbox", L"http://ads.example/",
     L"http://login.varnholt.example/", RT_XHR, V::kOtherSite},
    {"AdReadsItsOwnSite", PortalOnTheInternet, L"http://cdn.ads.example/ad.json", L"http://ads.example/",
     L"http://login.varnholt.example/", RT_XHR, V::kAllowed},
    {"AdReadsItsOwnBlob", PortalOnTheInternet, L"blob:http://ads.example/0f6e", L"http://ads.example/",
     L"http://login.varnholt.example/", RT_XHR, V::kAllowed},
    {"AdReadsData", PortalOnTheInternet, L"data:application/json,{}", L"http://ads.example/",
     L"http://login.varnholt.example/", RT_XHR, V::kAllowed},
    {"AdShowsAnImageOfTheGame", PortalOnTheInternet, L"http://www.varnholt.example/logo.png", L"http://ads.example/",
     L"http://login.varnholt.example/", RT_IMAGE, V::kAllowed},
    {"AdFramesTheGame", PortalOnTheInternet, L"http://www.varnholt.example/", L"http://ads.example/",
     L"http://login.varnholt.example/", RT_SUB_FRAME, V::kAllowed},
    {"OpaqueFrameReadsTheGame", PortalOnTheInternet, L"http://login.varnholt.example/account", L"null",
     L"http://ads.example/", RT_XHR, V::kOtherSite},
    {"PortalReadsItsOwnSites", PortalOnTheInternet, L"http://www.varnholt.example/news.json",
     L"http://login.varnholt.example/", L"http://login.varnholt.example/", RT_XHR, V::kAllowed},
    {"PortalReadsAnotherSite", PortalOnTheInternet, L"http://api.payments.example/", L"http://login.varnholt.example/",
     L"http://login.varnholt.example/", RT_XHR, V::kAllowed},
    {"PublicPageImageFromThisMachine", PortalOnTheInternet, L"http://127.0.0.1:8080/cam.jpg", L"http://ads.example/",
     L"http://ads.example/", RT_IMAGE, V::kPrivateNetwork},
    {"PublicPageFrameOfTheRouter", PortalOnTheInternet, L"http://192.168.1.1/", L"http://ads.example/",
     L"http://ads.example/", RT_SUB_FRAME, V::kPrivateNetwork},
    {"PublicPageTakenToTheRouter", PortalOnTheInternet, L"http://192.168.1.1/setup", L"http://ads.example/",
     L"http://ads.example/", RT_MAIN_FRAME, V::kPrivateNetwork},
    {"PublicPageSocketToThisMachine", PortalOnTheInternet, L"ws://localhost:6463/", L"http://ads.example/",
     L"http://ads.example/", RT_SUB_RESOURCE, V::kPrivateNetwork},
    {"PublicGamePageReadsThisMachine", PortalOnTheInternet, L"http://127.0.0.1:9/", L"http://login.varnholt.example/",
     L"http://login.varnholt.example/", RT_XHR, V::kPrivateNetwork},
    {"OpaqueFrameOfAPublicPage", PortalOnTheInternet, L"http://10.0.0.1/", L"null", L"http://ads.example/", RT_IMAGE,
     V::kPrivateNetwork},
    {"PrivatePortalReachesItsNetwork", [] { return GameSites({L"http://192.168.7.2/pc_game.php"}); },
     L"http://192.168.7.3/api", L"http://192.168.7.2/", L"http://192.168.7.2/", RT_XHR, V::kAllowed},
    {"PrivatePageImageFromThisMachine", PortalOnTheInternet, L"http://127.0.0.1:9/a.png", L"http://10.0.0.5/",
     L"http://10.0.0.5/", RT_IMAGE, V::kAllowed},
    {"FilePortalReachesThisMachine", PortalInAFile, L"http://127.0.0.1:9/game.html", L"file:///",
     L"file:///usr/lib/tessvane/demo/login.html", RT_XHR, V::kAllowed},
    {"ForeignLocalPageReadsAnotherLocalSite", PortalInAFile, L"http://localhost:9/", L"http://127.0.0.1:8/",
     L"http://127.0.0.1:8/", RT_XHR, V::kOtherSite},
};

class SiteRuleTable : public ::testing::TestWithParam<RequestCase> {};

TEST_P(SiteRuleTable, RefusesWhatABrowserWouldToEverybodyButTheGamesSites) {
  const RequestCase& c = GetParam();
  EXPECT_EQ(c.verdict, SiteRule::Check(c.target, c.referrer, c.first_party, c.type, c.sites()));
}

INSTANTIATE_TEST_SUITE_P(Requests, SiteRuleTable, ::testing::ValuesIn(kRequests),
                         [](const auto& info) { return std::string(info.param.name); });

struct EntryCase {
  const char* name;
  const wchar_t* target;
  const wchar_t* referrer;
  bool joins;  // the target's site becomes one of the game's
};

const EntryCase kEntries[] = {
    {"GameAddressThePortalLedTo", L"http://s1.play.example/game?client=2", L"http://login.varnholt.example/", true},
    {"GameAddressAnAdLedTo", L"http://s1.evil.example/?client=2", L"http://ads.example/", false},
    {"GameAddressNobodyLedTo", L"http://s1.evil.example/?client=3", L"", false},
    {"UnmarkedAddressThePortalLedTo", L"http://s1.play.example/news", L"http://login.varnholt.example/", false},
};

class GameSitesTable : public ::testing::TestWithParam<EntryCase> {};

TEST_P(GameSitesTable, AreThoseOfTheConfigurationAndOfTheGameAddressesTheirPagesLedTo) {
  GameSites sites = PortalOnTheInternet();
  EXPECT_TRUE(sites.Contains(L"https://cdn.varnholt.example/"));
  sites.NoteNavigation(GetParam().target, GetParam().referrer);
  const std::wstring sameSite = std::wstring(L"http://cdn.") + SiteOf(GetParam().target) + L"/";
  EXPECT_EQ(GetParam().joins, sites.Contains(sameSite));
}

INSTANTIATE_TEST_SUITE_P(Entries, GameSitesTable, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
