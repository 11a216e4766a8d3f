// The round trip a player makes, with the real executable on a 1600x1000 display under icewm:
// log in on the portal page, play in the game window, change its size and place, use its
// title bar, close it by every route there is, and log in again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <functional>
#include <limits>
#include <string>

#include "e2e/Session.h"
#include "e2e/SiteButtons.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"
#include "support/FakeOpener.h"
#include "support/WindowManagerRequest.h"
#include "support/WindowSearch.h"
#include "support/Xdo.h"

namespace e2e {
namespace {

using testsupport::FakeOpener;
using testsupport::Xdo;

// The browser's place in a game window of this size, as the page measures its viewport.
std::string ViewportOf(const Rect& window) {
  return std::to_string(window.width - 3) + "x" + std::to_string(window.height - 34);
}

// Waits until the game page measures the viewport the game window's size calls for.
bool GameFitsItsWindow(Session& session, std::string* seen) {
  return Eventually(
      [&] {
        const Rect window = session.GameWindowRect();
        const std::string viewport = session.GameViewport();
        *seen = viewport + " in " + ::testing::PrintToString(window);
        return window.width > 0 && viewport == ViewportOf(window);
      },
      kDeadline);
}

// What the player sees of the program's windows, for failure messages.
std::string Windows(const Session& session) {
  std::ostringstream out;
  out << "game window " << session.GameWindowRect() << ", start window " << session.StartWindowRect()
      << ", login page window " << session.LoginWindowRect() << "; all of them:\n"
      << session.DescribeWindows();
  return out.str();
}

bool BackOnTheLoginPage(Session& session) {
  return Eventually(
      [&] {
        const Rect start = session.StartWindowRect();
        const Rect login = session.LoginWindowRect();
        return session.GameWindow() == 0 && start.width > 0 && login.x == start.x + 497 && login.y == start.y + 287;
      },
      kDeadline);
}

// A player in the game: the program started with a fake system browser on PATH, logged in, and
// the game page fitted to its window.
class InGame : public ::testing::Test {
 protected:
  void SetUp() override {
    opener.AddProgram("iexplore");
    ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow()) << session.Log();
    ASSERT_TRUE(session.EnterGame()) << session.Log();
    ASSERT_TRUE(GameFitsItsWindow(session, &seen)) << seen;
  }

  FakeOpener opener{0};
  Session session;
  std::string seen;  // the last viewport and window GameFitsItsWindow saw
};

TEST_F(InGame, OpensCentredOnTheWorkAreaWithTheGameUnderItsTitleBar) {
  const testsupport::ScreenRect work = Xdo::WorkArea();
  const Rect expected{(1600 - 1440) / 2, work.y + (work.height - 900) / 2, 1440, 900};
  EXPECT_TRUE(Eventually([&] { return session.GameWindowRect() == expected; }, kDeadline))
      << session.GameWindowRect() << " instead of " << expected;
  EXPECT_TRUE(GameFitsItsWindow(session, &seen)) << seen;
  EXPECT_EQ("1437x866", session.GameViewport());
  EXPECT_EQ(std::optional<bool>(true), session.EventualTaskbarListing([&] { return session.GameWindow(); }));
  EXPECT_EQ(0u, session.StartWindow()) << "the start window is still mapped";
  EXPECT_EQ(0u, session.LoginWindow()) << "the login page window is still mapped";
}

TEST_F(InGame, KeepsItsTitleWhileTheGamePageChangesThePageTitle) {
  std::string pageTitle;
  ASSERT_TRUE(Eventually(
      [&] {
        const auto page = session.Pages().PageWith("client=2");
        pageTitle = page ? page->title : "";
        return pageTitle.rfind("Varnholt - ", 0) == 0;
      },
      kDeadline))
      << "the game page set no title of its own: '" << pageTitle << "'";
  EXPECT_NE(0u, session.GameWindow()) << "no mapped window titled exactly Varnholt";
}

// The game page's own navigation to a game address reports game entry again: the player
// stays in the one game window, on the page it navigated to.
TEST_F(InGame, GameAddressesTheGameNavigatesToOpenNoSecondWindow) {
  const auto game = session.Pages().PageWith("client=2");
  ASSERT_TRUE(game.has_value());

  session.Pages().Evaluate(*game, "location.href = location.href.replace('client=2', 'client=3')");

  EXPECT_TRUE(Eventually([&] { return session.Pages().PageWith("client=3").has_value(); }, kDeadline)) << [&] {
    std::string pages;
    for (const auto& page : session.Pages().Pages()) pages += page.url + " '" + page.title + "'\n";
    return pages;
  }() << session.Log();
  EXPECT_EQ(1u, testsupport::WindowSearch::Visible("^Varnholt$", session.Process().Pid()).size());
  EXPECT_NE(0u, session.GameWindow());
  EXPECT_EQ(0u, session.StartWindow());
  EXPECT_EQ(0u, session.LoginWindow());
  EXPECT_TRUE(GameFitsItsWindow(session, &seen)) << seen;
}

// The game window lays itself out on every activation change; that must never pull the
// activation back from a window the player switched to.
TEST_F(InGame, LetsThePlayerSwitchToAnotherWindow) {
  testsupport::ChildProcess other;
  ASSERT_TRUE(other.Start({"xmessage", "-name", "other", "-geometry", "+50+50", "another program"}));
  unsigned long otherWindow = 0;
  ASSERT_TRUE(Eventually(
      [&] {
        const auto found = testsupport::WindowSearch::Visible("^other$");
        otherWindow = found.empty() ? 0 : found.front();
        return otherWindow != 0;
      },
      kDeadline));

  Xdo::Run({"xdotool", "windowactivate", "--sync", std::to_string(otherWindow)});

  EXPECT_FALSE(Eventually([&] { return Session::ActiveWindow() != otherWindow; }, std::chrono::milliseconds(2000)))
      << "the active window went from the other program to " << Session::ActiveWindow() << ", game window "
      << session.GameWindow();
}

struct Reshape {
  const char* name;
  std::function<void(Session&)> act;
  std::function<bool(const Rect& before, const Rect& after)> happened;
};

TEST_F(InGame, KeepsTheGameFittedAsThePlayerReshapesIt) {
  const testsupport::ScreenRect work = Xdo::WorkArea();
  const Reshape steps[] = {
      {"maximise button", [](Session& s) { s.ClickGameButton("maxbtn"); },
       [&](const Rect&, const Rect& r) { return r.width == work.width && r.height == work.height; }},
      {"restore button", [](Session& s) { s.ClickGameButton("restorebtn"); },
       [](const Rect&, const Rect& r) { return r.width == 1440 && r.height == 900; }},
      {"caption drag",
       [](Session& s) {
         const Rect r = s.GameWindowRect();
         Xdo::Drag(r.x + 400, r.y + 16, r.x + 340, r.y - 14);
       },
       [](const Rect& before, const Rect& r) { return r.x == before.x - 60 && r.y == before.y - 30; }},
      {"edge resize",
       [](Session& s) {
         const Rect r = s.GameWindowRect();
         Xdo::Drag(r.x + r.width - 1, r.y + r.height - 1, r.x + r.width - 201, r.y + r.height - 101);
       },
       [](const Rect& before, const Rect& r) {
         return r.width == before.width - 200 && r.height == before.height - 100;
       }},
      {"caption double-click",
       [](Session& s) {
         const Rect r = s.GameWindowRect();
         Xdo::DoubleClick(r.x + 400, r.y + 16);
       },
       [&](const Rect&, const Rect& r) { return r.width == work.width && r.height == work.height; }},
      {"second caption double-click",
       [](Session& s) {
         const Rect r = s.GameWindowRect();
         Xdo::DoubleClick(r.x + 400, r.y + 16);
       },
       [](const Rect&, const Rect& r) { return r.width == 1240 && r.height == 800; }},
  };

  for (const Reshape& step : steps) {
    const Rect before = session.GameWindowRect();
    step.act(session);
    EXPECT_TRUE(Eventually([&] { return step.happened(before, session.GameWindowRect()); }, kDeadline))
        << step.name << ": " << before << " became " << session.GameWindowRect();
    EXPECT_TRUE(GameFitsItsWindow(session, &seen)) << step.name << ": " << seen;
  }
}

// Full screen saves and restores the placement of a maximised window; the normal place it had
// before survives both trips and comes back with the restore button.
TEST_F(InGame, FullScreenFromMaximisedKeepsTheNormalPlace) {
  const Rect opened = session.GameWindowRect();
  const testsupport::ScreenRect work = Xdo::WorkArea();
  const Rect maximised{work.x, work.y, work.width, work.height};
  const auto pressInTheGame = [](const char* key) {
    Xdo::Click(800, 500);
    Xdo::Key(key);
  };

  session.ClickGameButton("maxbtn");
  ASSERT_TRUE(Eventually([&] { return session.GameWindowRect() == maximised; }, kDeadline)) << Windows(session);
  pressInTheGame("F11");
  EXPECT_TRUE(Eventually(
      [&] {
        return session.GameWindowRect() == Rect{0, 0, 1600, 1000} && session.GameViewport() == "1600x1000";
      },
      kDeadline))
      << Windows(session) << ", viewport " << session.GameViewport();
  pressInTheGame("F11");
  EXPECT_TRUE(Eventually([&] { return session.GameWindowRect() == maximised; }, kDeadline)) << Windows(session);
  EXPECT_TRUE(GameFitsItsWindow(session, &seen)) << seen;
  session.ClickGameButton("restorebtn");
  EXPECT_TRUE(Eventually([&] { return session.GameWindowRect() == opened; }, kDeadline)) << Windows(session);
  EXPECT_TRUE(GameFitsItsWindow(session, &seen)) << seen;
}

TEST_F(InGame, MinimiseButtonIconifiesTheWindow) {
  const unsigned long window = session.GameWindow();

  session.ClickGameButton("minbtn");

  EXPECT_TRUE(Eventually([&] { return session.GameWindow() == 0; }, kDeadline)) << "still mapped";
  EXPECT_NE(std::string::npos, Xdo::Run({"xprop", "-id", std::to_string(window), "WM_STATE"}).find("Iconic"));
}

TEST_F(InGame, SiteButtonsOpenTheirAddressesInTheSystemBrowser) {
  ExpectSiteButtonsOpenTheirAddresses(
      opener, [&](const std::string& button) { session.ClickGameButton(button); }, [&] { return session.Log(); });
  EXPECT_NE(0u, session.GameWindow()) << "a site button closed the game";
}

// A pop-up the game page opens from the player's click: the page's own Recharge button
// (window.open), or a link with target=_blank placed on the page by the test.
struct GamePopup {
  const char* name;
  const char* link;     // HTML added to the game page, or null for the page as it comes
  int x, y;             // where to click, from the viewport's top right (x) and top (y)
  const char* address;  // what the system browser is asked to open begins with this
};

const GamePopup kGamePopups[] = {
    {"RechargeButtonWindowOpen", nullptr, 78, 31, "https://varnholt.example/recharge?account="},
    {"LinkWithTargetBlank",
     "<a id='help' href='https://varnholt.example/help' target='_blank' style='position:fixed;right:200px;"
     "top:14px;width:120px;height:34px;display:block;z-index:10;background:#fff'>Help</a>",
     260, 31, "https://varnholt.example/help"},
};

class GamePagePopup : public InGame, public ::testing::WithParamInterface<GamePopup> {};

TEST_P(GamePagePopup, GoesToTheSystemBrowserOncePerClick) {
  const GamePopup& c = GetParam();
  const auto game = session.Pages().PageWith("client=2");
  ASSERT_TRUE(game.has_value());
  if (c.link) {
    session.Pages().Evaluate(*game, std::string("document.body.insertAdjacentHTML('beforeend', \"") + c.link + "\")");
    ASSERT_EQ("true", session.Pages().Evaluate(*game, "!!document.getElementById('help')").value_or(""));
  }
  const std::size_t pagesBefore = session.Pages().Pages().size();
  const Rect window = session.GameWindowRect();
  const int viewportWidth = window.width - 3;
  Xdo::Click(window.x + 2 + viewportWidth - c.x, window.y + 32 + c.y);

  ASSERT_TRUE(Eventually([&] { return !opener.CallsOf("xdg-open").empty(); }, kDeadline)) << session.Log();
  const FakeOpener::Calls calls = opener.CallsOf("xdg-open");
  ASSERT_EQ(1u, calls.size());
  ASSERT_EQ(1u, calls[0].size()) << ::testing::PrintToString(calls);
  EXPECT_EQ(0u, calls[0][0].rfind(c.address, 0)) << calls[0][0];
  EXPECT_TRUE(HoldsFor(
      [&] {
        return opener.CallsOf("xdg-open") == calls && opener.CallsOf("iexplore").empty() &&
               session.Pages().Pages().size() == pagesBefore;
      },
      kNothingMoreSpan))
      << "xdg-open " << ::testing::PrintToString(opener.CallsOf("xdg-open")) << ", iexplore "
      << ::testing::PrintToString(opener.CallsOf("iexplore")) << ", " << session.Pages().Pages().size()
      << " pages instead of " << pagesBefore;
  EXPECT_EQ(1u, testsupport::WindowSearch::Visible("^Varnholt$", session.Process().Pid()).size())
      << "the pop-up opened a window of the program";
  EXPECT_NE(0u, session.GameWindow());
}

INSTANTIATE_TEST_SUITE_P(GameWindow, GamePagePopup, ::testing::ValuesIn(kGamePopups),
                         [](const auto& info) { return std::string(info.param.name); });

struct CloseRoute {
  const char* name;
  std::function<void(Session&)> close;
};

class EveryCloseRoute : public InGame, public ::testing::WithParamInterface<CloseRoute> {};

// Whichever way the game window goes, the player is back on a freshly loaded login page, and
// the next login opens a game that works: the first game browser's closing leaves the engine
// running.
TEST_P(EveryCloseRoute, ReturnsToTheLoginPageAndTheNextLoginPlaysAgain) {
  GetParam().close(session);

  ASSERT_TRUE(BackOnTheLoginPage(session)) << Windows(session) << "\n" << session.Log();
  const auto login = session.Pages().PageWith("login.html");
  ASSERT_TRUE(login.has_value());
  EXPECT_EQ(std::string::npos, login->url.find("client=")) << login->url;
  EXPECT_EQ("complete", session.Pages().Evaluate(*login, "document.readyState").value_or(""));

  ASSERT_TRUE(session.EnterGame()) << session.Log();
  EXPECT_TRUE(GameFitsItsWindow(session, &seen)) << seen;
}

INSTANTIATE_TEST_SUITE_P(
    GameWindow, EveryCloseRoute,
    ::testing::Values(CloseRoute{"CloseButton", [](Session& s) { s.ClickGameButton("closebtn"); }},
                      CloseRoute{"AltF4",
                                 [](Session& s) {
                                   Xdo::Run({"xdotool", "windowactivate", "--sync", std::to_string(s.GameWindow())});
                                   Xdo::Key("alt+F4");
                                 }},
                      CloseRoute{"WindowManager",
                                 [](Session& s) { testsupport::WindowManagerRequest::Close(s.GameWindow()); }}),
    [](const ::testing::TestParamInfo<CloseRoute>& info) { return std::string(info.param.name); });

bool Maximised(unsigned long window) {
  return Xdo::Run({"xprop", "-id", std::to_string(window), "_NET_WM_STATE"}).find("_NET_WM_STATE_MAXIMIZED_VERT") !=
         std::string::npos;
}

bool ReturnAndEnterAgain(Session& session) {
  session.ClickGameButton("closebtn");
  return BackOnTheLoginPage(session) && session.EnterGame();
}

// The game window comes back at the place, size and maximised state the player left it in: after
// a round trip to the login page and in the next launch. Full screen is no place of its own: the
// normal place under it comes back.
TEST(GameWindowPlace, ComesBackWhereThePlayerLeftItAcrossRoundTripsAndLaunches) {
  testsupport::ScratchFolder data{"game-place"};
  SessionOptions options;
  options.config = (data / "config").string();
  const testsupport::ScreenRect work = Xdo::WorkArea();
  const Rect maximised{work.x, work.y, work.width, work.height};
  std::string seen;
  Rect left;
  {
    Session session(options);
    ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow() && session.EnterGame()) << session.Log();
    ASSERT_TRUE(GameFitsItsWindow(session, &seen)) << seen;
    const Rect opened = session.GameWindowRect();
    Xdo::Drag(opened.x + 400, opened.y + 16, opened.x + 340, opened.y - 14);
    ASSERT_TRUE(Eventually([&] { return session.GameWindowRect().x == opened.x - 60; }, kDeadline))
        << opened << " became " << session.GameWindowRect();
    const Rect moved = session.GameWindowRect();
    Xdo::Drag(moved.x + moved.width - 1, moved.y + moved.height - 1, moved.x + moved.width - 241,
              moved.y + moved.height - 121);
    ASSERT_TRUE(Eventually([&] { return session.GameWindowRect().width == moved.width - 240; }, kDeadline));
    left = session.GameWindowRect();

    ASSERT_TRUE(ReturnAndEnterAgain(session)) << session.Log();
    EXPECT_TRUE(Eventually([&] { return session.GameWindowRect() == left; }, kDeadline))
        << "after a round trip: " << session.GameWindowRect() << " instead of " << left;
    EXPECT_TRUE(GameFitsItsWindow(session, &seen)) << seen;

    session.ClickGameButton("maxbtn");
    ASSERT_TRUE(Eventually([&] { return session.GameWindowRect() == maximised; }, kDeadline));
    ASSERT_TRUE(ReturnAndEnterAgain(session)) << session.Log();
    EXPECT_TRUE(
        Eventually([&] { return session.GameWindowRect() == maximised && Maximised(session.GameWindow()); }, kDeadline))
        << "maximised again: " << session.GameWindowRect();
    session.ClickGameButton("restorebtn");
    EXPECT_TRUE(Eventually([&] { return session.GameWindowRect() == left; }, kDeadline))
        << "the normal place under the maximised window: " << session.GameWindowRect();

    Xdo::Click(left.x + 600, left.y + 400);
    Xdo::Key("F11");
    ASSERT_TRUE(Eventually([&] { return session.GameWindowRect() == Rect{0, 0, 1600, 1000}; }, kDeadline));
    testsupport::WindowManagerRequest::Close(session.GameWindow());
    ASSERT_TRUE(BackOnTheLoginPage(session)) << Windows(session);
  }
  Session again(options);
  ASSERT_TRUE(again.WaitForStartWindow() && again.WaitForLoginWindow() && again.EnterGame()) << again.Log();
  EXPECT_TRUE(Eventually([&] { return again.GameWindowRect() == left; }, kDeadline))
      << "in the next launch, after closing in full screen: " << again.GameWindowRect() << " instead of " << left;
  EXPECT_TRUE(GameFitsItsWindow(again, &seen)) << seen;
}

struct SavedPlaceCase {
  const char* name;
  const char* saved;                                          // GameWindow= in the settings file
  std::function<Rect(const testsupport::ScreenRect&)> place;  // where the window opens on this work area
};

// The first place: 1440 x 900 centred on the work area.
Rect FirstPlace(const testsupport::ScreenRect& work) {
  return Rect{(1600 - 1440) / 2, work.y + (work.height - 900) / 2, 1440, 900};
}

class GameWindowSavedPlace : public ::testing::TestWithParam<SavedPlaceCase> {};

// A place saved on a screen the player no longer has (a monitor unplugged, a lower resolution)
// gives way to the first place; a place partly off the screen is moved wholly onto it.
TEST_P(GameWindowSavedPlace, OpensOnTheScreen) {
  SessionOptions options;
  options.configFiles["tessvane.ini"] = std::string("[Settings]\nGameWindow=") + GetParam().saved + "\n";
  Session session(options);
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow() && session.EnterGame()) << session.Log();
  const Rect expected = GetParam().place(Xdo::WorkArea());
  EXPECT_TRUE(Eventually([&] { return session.GameWindowRect() == expected; }, kDeadline))
      << session.GameWindowRect() << " instead of " << expected;
  std::string seen;
  EXPECT_TRUE(GameFitsItsWindow(session, &seen)) << seen;
}

INSTANTIATE_TEST_SUITE_P(
    GameWindow, GameWindowSavedPlace,
    ::testing::Values(SavedPlaceCase{"OffEveryScreen", "3000,2000,1200,800,normal", FirstPlace},
                      SavedPlaceCase{"LargerThanTheScreen", "0,0,1900,1200,normal", FirstPlace},
                      SavedPlaceCase{"PartlyOffTheRightAndBottom", "600,500,1200,800,normal",
                                     [](const testsupport::ScreenRect& work) {
                                       return Rect{1600 - 1200, work.y + work.height - 800, 1200, 800};
                                     }}),
    [](const ::testing::TestParamInfo<SavedPlaceCase>& info) { return std::string(info.param.name); });

// Twenty logins and returns in a row: one game window and one game page at a time, no process
// or memory left behind per trip, nothing for the log, and a clean exit at the end.
TEST(GameWindow, RoundTripsLeaveNothingBehind) {
  constexpr int kTrips = 20;
  Session session;
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow()) << session.Log();

  size_t processesAfterFirst = 0;
  long pssEarly = std::numeric_limits<long>::max();
  long pssLate = std::numeric_limits<long>::max();
  std::string processesEarly, processesLate;  // at the lowest readings, KiB each
  for (int trip = 1; trip <= kTrips; ++trip) {
    ASSERT_TRUE(session.EnterGame()) << "trip " << trip << "\n" << session.Log();
    std::string seen;
    ASSERT_TRUE(GameFitsItsWindow(session, &seen)) << "trip " << trip << ": " << seen;
    EXPECT_EQ(1u, testsupport::WindowSearch::Visible("^Varnholt$", session.Process().Pid()).size());
    session.ClickGameButton("closebtn");
    ASSERT_TRUE(BackOnTheLoginPage(session)) << "trip " << trip << ": " << Windows(session) << "\n" << session.Log();
    EXPECT_TRUE(Eventually([&] { return session.Pages().Pages().size() == 1; }, kDeadline))
        << "trip " << trip << ": " << session.Pages().Pages().size() << " pages open";
    if (trip == 1) processesAfterFirst = session.Process().SubProcesses().size();
    const bool early = trip >= 3 && trip <= 5, late = trip > kTrips - 5;
    if (!early && !late) continue;
    ASSERT_TRUE(session.CollectPagesGarbage()) << "trip " << trip << ": a page did not collect its garbage";
    const long made = session.Process().TreeMadePss();
    long& lowest = early ? pssEarly : pssLate;
    if (made < lowest) (early ? processesEarly : processesLate) = session.Process().MadePssByProcess();
    lowest = std::min(lowest, made);
  }
  EXPECT_TRUE(Eventually([&] { return session.Process().SubProcesses().size() == processesAfterFirst; }, kDeadline))
      << session.Process().SubProcesses().size() << " engine processes instead of " << processesAfterFirst;
  const long growth = pssLate - pssEarly;
  RecordProperty("PssGrowthKiB", std::to_string(growth));
#ifndef __SANITIZE_ADDRESS__
  // AddressSanitizer keeps freed memory in quarantine, so the tree grows there by design.
  // Measured here over 20 to 40 trips: after the third trip the tree's PSS stays within about
  // 15 MiB of where it was, apart from stretches of several trips up to 90 MiB higher while the
  // engine holds on to memory it later gives back. The bound catches what grows with every
  // trip (a renderer or a game page left behind costs more than this over the run); the lowest
  // reading of a stretch of trips filters out the engine's own swings. Each reading is taken once
  // the pages have collected their garbage: Qt WebEngine 6.8's login page otherwise holds on to
  // 1 to 8 MiB of it a trip for dozens of trips (60 trips of the soak: 79 MiB gained without the
  // collection, 2 MiB with it), which is the script engine's pace, not memory kept. The readings
  // count the memory the processes made, not the pages of the libraries they map: those are
  // shared with every other engine on the machine, and a second engine beside this one took 75 MiB
  // off this tree's PSS while it ran (the suites run two at a time).
  constexpr long kPssGrowthBoundKiB = 96 * 1024;
  EXPECT_LT(growth, kPssGrowthBoundKiB) << "KiB of made memory gained from trips 3-5 to trips 16-20\nearly: "
                                        << processesEarly << "\nlate: " << processesLate;
#endif
  for (const char* layer : {"win32:", "duilib:", "cef:"})
    EXPECT_EQ(std::string::npos, session.Log().find(layer)) << session.Log();

  session.ClickStartButton("closebtn");
  EXPECT_EQ(std::optional<int>(0), session.Process().WaitForExit(3 * kDeadline)) << session.Log();
}

}  // namespace
}  // namespace e2e
