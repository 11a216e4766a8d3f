// Full screen and the boss key as a player uses them, with the real executable on a 1280x800
// display under icewm with its taskbar and notification area: the game covers the whole screen
// above the taskbar, the bar drops down from the top edge and goes back up, every way out returns
// to the saved placement, and the boss key hides the game behind an icon that brings it back.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/Session.h"
#include "support/NetWmIcon.h"
#include "support/SessionBusForThePrograms.h"
#include "support/StatusNotifierTray.h"
#include "support/VirtualDisplay.h"
#include "support/WindowSearch.h"
#include "support/OtherProgramWindow.h"
#include "support/Xdo.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;
using testsupport::Xdo;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
const Rect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};
// Where the bar hangs: centred, lowered showing 33 rows, raised showing its bottom row.
constexpr int kBarX = kScreenWidth / 2 - 105;
constexpr int kBarLowered = -1;
constexpr int kBarRaised = -33;
// The bar's "fullscreenbtn", from the bar's top left corner.
constexpr int kBarButtonX = 148;
constexpr int kBarButtonY = 16;

unsigned long Bar(Session& session) {
  const auto bars = testsupport::WindowSearch::Visible("^FormGame$", session.Process().Pid());
  return bars.empty() ? 0 : bars.front();
}

Rect BarRect(Session& session) { return Session::WindowRect(Bar(session)); }

bool BarAt(Session& session, int y, milliseconds deadline = kDeadline) {
  return Eventually(
      [&] {
        const Rect bar = BarRect(session);
        return bar == Rect{kBarX, y, 210, 34};
      },
      deadline);
}

bool InFullScreen(Session& session) {
  return Eventually([&] { return session.GameWindowRect() == kWholeScreen && session.GameViewport() == "1280x800"; },
                    kDeadline);
}

// The game's night sky is dark; icewm's taskbar is light grey.
bool Dark(const std::string& colour) {
  int r = 255, g = 255, b = 255;
  std::istringstream in(colour);
  char comma = 0;
  in >> r >> comma >> g >> comma >> b;
  return r + g + b < 240;
}

class FullScreenGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow()) << session.Log();
    ASSERT_TRUE(session.EnterGame()) << session.Log();
    ASSERT_TRUE(Eventually([&] { return !session.GameViewport().empty(); }, kDeadline)) << session.Log();
  }

  void EnterFullScreen() {
    session.ClickGameButton("fullscreenbtn");
    ASSERT_TRUE(InFullScreen(session)) << session.GameWindowRect() << " " << session.GameViewport() << session.Log();
  }

  // Gives the game page the keyboard, as a player clicking into the game does.
  void ClickIntoTheGame() { Xdo::Click(kScreenWidth / 2, kScreenHeight / 2); }

  Session session;
};

TEST_F(FullScreenGame, CoversTheWholeScreenAboveTheTaskbar) {
  const std::string taskbarBefore = Xdo::ColourAt(kScreenWidth / 2, kScreenHeight - 5);
  ASSERT_FALSE(Dark(taskbarBefore)) << "no taskbar to cover: " << taskbarBefore;

  EnterFullScreen();

  ClickIntoTheGame();
  EXPECT_TRUE(Eventually([&] { return Dark(Xdo::ColourAt(kScreenWidth / 2, kScreenHeight - 5)); }, kDeadline))
      << "the taskbar still shows: " << Xdo::ColourAt(kScreenWidth / 2, kScreenHeight - 5);
  const auto state = testsupport::WindowSearch::ManagedState(session.GameWindow());
  ASSERT_TRUE(state.has_value());
  EXPECT_NE(std::string::npos, ::testing::PrintToString(*state).find("_NET_WM_STATE_FULLSCREEN"));
}

// What a taskbar or window switcher shows for a window: the program's own icon, the image it is
// built with, on each of its top-level windows (the window manager's missing-icon mark otherwise).
testing::AssertionResult CarriesTheProgramIcon(const char* which, unsigned long window) {
  static const testsupport::IconImage program = testsupport::NetWmIcon::FromPng(TESSVANE_PROGRAM_ICON);
  if (program.argb.empty()) return testing::AssertionFailure() << "cannot read " << TESSVANE_PROGRAM_ICON;
  if (!window) return testing::AssertionFailure() << "no " << which << " window";
  const auto images = testsupport::NetWmIcon::Read(window);
  for (const auto& image : images) {
    if (testsupport::NetWmIcon::SamePicture(image, program)) return testing::AssertionSuccess();
  }
  auto failure = testing::AssertionFailure() << "the " << which << " window's icon images (";
  for (const auto& image : images) failure << image.width << "x" << image.height << " ";
  return failure << ") hold none of the program's " << program.width << "x" << program.height;
}

TEST(ProgramIcon, MarksTheStartLoginGameAndFullScreenBarWindows) {
  Session session;
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow()) << session.Log();
  EXPECT_TRUE(
      Eventually([&] { return static_cast<bool>(CarriesTheProgramIcon("start", session.StartWindow())); }, kDeadline))
      << CarriesTheProgramIcon("start", session.StartWindow()).message();
  EXPECT_TRUE(
      Eventually([&] { return static_cast<bool>(CarriesTheProgramIcon("login", session.LoginWindow())); }, kDeadline))
      << CarriesTheProgramIcon("login", session.LoginWindow()).message();

  ASSERT_TRUE(session.EnterGame()) << session.Log();
  EXPECT_TRUE(
      Eventually([&] { return static_cast<bool>(CarriesTheProgramIcon("game", session.GameWindow())); }, kDeadline))
      << CarriesTheProgramIcon("game", session.GameWindow()).message();
  session.ClickGameButton("fullscreenbtn");
  ASSERT_TRUE(InFullScreen(session)) << session.Log();
  EXPECT_TRUE(Eventually([&] { return static_cast<bool>(CarriesTheProgramIcon("bar", Bar(session))); }, kDeadline))
      << CarriesTheProgramIcon("bar", Bar(session)).message();
}

// The bar starts centred at the top, goes up on the first tick, drops when the pointer touches
// its row, and goes back up three seconds later even with the pointer resting on it.
TEST_F(FullScreenGame, BarDropsDownOnTouchAndGoesBackUpOnTime) {
  EnterFullScreen();
  ASSERT_TRUE(BarAt(session, 0, milliseconds(2500))) << BarRect(session);
  ASSERT_TRUE(BarAt(session, kBarRaised, milliseconds(5000))) << BarRect(session);

  Xdo::MoveMouse(kScreenWidth / 2 - 20, 0);
  Xdo::MoveMouse(kScreenWidth / 2, 0);
  ASSERT_TRUE(BarAt(session, kBarLowered, milliseconds(3000))) << BarRect(session);
  const auto lowered = std::chrono::steady_clock::now();
  Xdo::MoveMouse(kScreenWidth / 2, 10);
  Xdo::MoveMouse(kScreenWidth / 2 + 5, 12);

  ASSERT_TRUE(BarAt(session, kBarRaised, milliseconds(6000))) << BarRect(session);
  const auto down = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - lowered);
  EXPECT_GE(down.count(), 2500) << "raised while the pointer kept moving on it";
  EXPECT_LE(down.count(), 4500);
}

enum class Way { BarButton, EscapeRightAway, EscapeInTheGame, F11InTheGame };

enum class Before { AsOpened, Moved, Maximised };

struct LeaveCase {
  const char* name;
  Way way;
  Before before;
};

class LeavingFullScreen : public FullScreenGame, public ::testing::WithParamInterface<LeaveCase> {
 protected:
  void Leave(Way way) {
    switch (way) {
      case Way::BarButton:
        ASSERT_TRUE(BarAt(session, kBarRaised, milliseconds(5000)));
        Xdo::MoveMouse(kScreenWidth / 2, 0);
        Xdo::MoveMouse(kScreenWidth / 2 + 2, 0);
        ASSERT_TRUE(BarAt(session, kBarLowered, milliseconds(3000)));
        Xdo::Click(kBarX + kBarButtonX, kBarLowered + kBarButtonY);
        return;
      case Way::EscapeRightAway:  // before the first tick, with no click into the game
        Xdo::Key("Escape");
        return;
      case Way::EscapeInTheGame:
      case Way::F11InTheGame:
        ASSERT_TRUE(BarAt(session, kBarRaised, milliseconds(5000)));
        ClickIntoTheGame();
        Xdo::Key(way == Way::F11InTheGame ? "F11" : "Escape");
        return;
    }
  }
};

bool Maximised(unsigned long window) {
  const auto state = testsupport::WindowSearch::ManagedState(window);
  return state && ::testing::PrintToString(*state).find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos;
}

TEST_P(LeavingFullScreen, ReturnsToTheSavedPlacementAndClosesTheBar) {
  const Rect opened = session.GameWindowRect();
  if (GetParam().before == Before::Maximised) session.ClickGameButton("maxbtn");
  if (GetParam().before == Before::Moved) {
    const int right = opened.x + opened.width - 2, bottom = opened.y + opened.height - 2;
    Xdo::Drag(right, bottom, right - 300, bottom - 200);
    ASSERT_TRUE(Eventually([&] { return session.GameWindowRect().width < opened.width; }, kDeadline));
    Xdo::Drag(opened.x + 300, opened.y + 16, opened.x + 360, opened.y + 76);
  }
  // Where the window manager let the player put it once it settles, as long as it left where it opened.
  Rect before;
  ASSERT_TRUE(Eventually(
      [&] {
        const Rect settling = session.GameWindowRect();
        std::this_thread::sleep_for(milliseconds(300));
        before = session.GameWindowRect();
        return before == settling && (GetParam().before == Before::Moved) == (before != opened) && before.width > 0;
      },
      kDeadline))
      << before;
  if (GetParam().before == Before::Maximised) {
    ASSERT_TRUE(Eventually([&] { return Maximised(session.GameWindow()); }, kDeadline));
  }
  EnterFullScreen();
  ASSERT_TRUE(Eventually([&] { return Bar(session) != 0; }, kDeadline));

  Leave(GetParam().way);

  EXPECT_TRUE(Eventually([&] { return session.GameWindowRect() == before && Bar(session) == 0; }, kDeadline))
      << session.GameWindowRect() << " instead of " << before << ", bar " << BarRect(session);
  EXPECT_TRUE(Eventually(
      [&] {
        return session.GameViewport() == std::to_string(before.width - 3) + "x" + std::to_string(before.height - 34);
      },
      kDeadline))
      << session.GameViewport();
  EXPECT_EQ(GetParam().before == Before::Maximised, Maximised(session.GameWindow()));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingFullScreen,
    ::testing::Values(LeaveCase{"BarButtonBackToWherePlayerPutIt", Way::BarButton, Before::Moved},
                      LeaveCase{"EscapeRightAway", Way::EscapeRightAway, Before::AsOpened},
                      LeaveCase{"EscapeInTheGameBackToMaximised", Way::EscapeInTheGame, Before::Maximised},
                      LeaveCase{"F11InTheGameBackToMaximised", Way::F11InTheGame, Before::Maximised}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FullScreenGame, F11InTheGameEntersFullScreen) {
  ClickIntoTheGame();
  Xdo::Key("F11");
  EXPECT_TRUE(InFullScreen(session)) << session.GameWindowRect();
}

// The icons this process docked in icewm's notification area, along the bottom edge.
std::vector<unsigned long> DockedIcons(Session& session) {
  std::vector<unsigned long> icons;
  for (unsigned long window : testsupport::WindowSearch::Visible("^tessvane$", session.Process().Pid())) {
    const Rect where = Session::WindowRect(window);
    if (where.width <= 32 && where.height <= 32 && where.y >= kScreenHeight - 32) icons.push_back(window);
  }
  return icons;
}

unsigned long TrayIcon(Session& session) {
  const auto icons = DockedIcons(session);
  return icons.empty() ? 0 : icons.front();
}

size_t TrayIcons(Session& session) { return DockedIcons(session).size(); }

class BossKey : public FullScreenGame {
 protected:
  void HideByButton() {
    session.ClickGameButton("bosskeybtn");
    ASSERT_TRUE(Eventually([&] { return session.GameWindow() == 0 && TrayIcon(session) != 0; }, kDeadline))
        << "game window " << session.GameWindow() << ", icon " << TrayIcon(session);
  }

  bool GameBackWithoutIcon() {
    return Eventually([&] { return session.GameWindow() != 0 && TrayIcons(session) == 0; }, kDeadline);
  }

  void ClickIcon(int button, bool twice = false) {
    const Rect icon = Session::WindowRect(TrayIcon(session));
    const int x = icon.x + icon.width / 2;
    const int y = icon.y + icon.height / 2;
    twice ? Xdo::DoubleClick(x, y) : Xdo::Click(x, y, button);
  }
};

TEST_F(BossKey, HidesTheGameBehindAnIconThatALeftClickRemoves) {
  const Rect before = session.GameWindowRect();
  for (int cycle = 0; cycle < 10; ++cycle) {
    HideByButton();
    EXPECT_EQ(1u, TrayIcons(session)) << "cycle " << cycle;
    ClickIcon(1);
    ASSERT_TRUE(GameBackWithoutIcon()) << "cycle " << cycle << ": icons " << TrayIcons(session);
  }
  EXPECT_TRUE(Eventually([&] { return session.GameWindowRect() == before; }, kDeadline)) << session.GameWindowRect();
}

TEST_F(BossKey, ADoubleClickRestoresOnceAndARightClickDoesNothing) {
  HideByButton();
  ClickIcon(3);
  EXPECT_TRUE(HoldsFor([&] { return session.GameWindow() == 0 && TrayIcons(session) == 1; }, kNothingMoreSpan))
      << "a right click brought the game back: game window " << session.GameWindow() << ", icons "
      << TrayIcons(session);

  ClickIcon(1, true);
  EXPECT_TRUE(GameBackWithoutIcon());
}

// Presses Ctrl+Alt+B once, as a player would, and waits for the game's answer.
bool PressAndAwait(const std::function<bool()>& answered) {
  Xdo::Key("ctrl+alt+b");
  return Eventually(answered, kDeadline);
}

TEST_F(BossKey, CtrlAltBHidesAndBringsBackTheGame) {
  EXPECT_TRUE(PressAndAwait([&] { return session.GameWindow() == 0 && TrayIcon(session) != 0; })) << session.Log();
  EXPECT_TRUE(PressAndAwait([&] { return session.GameWindow() != 0 && TrayIcons(session) == 0; })) << session.Log();
}

std::string Describe(const std::vector<testsupport::StatusNotifierTray::Item>& items) {
  std::ostringstream out;
  out << items.size() << " items";
  for (const auto& item : items) {
    out << "; " << item.service << item.path << " title '" << item.title << "' tip '" << item.tooltip << "' icon "
        << item.icon;
  }
  return out.str();
}

// Most desktops (KDE, GNOME with the AppIndicator extension) have no XEmbed tray but a
// StatusNotifierItem host on the session bus: the boss key's icon is an item there, the host's
// click (Activate) brings the game back, and the item goes with the icon.
TEST(BossKeyOnADBusNotificationArea, ShowsTheProgramsIconAndTipAndActivatingItRestoresTheGame) {
  testsupport::StatusNotifierTray tray(STATUS_NOTIFIER_HOST_EXECUTABLE, TESSVANE_PROGRAM_ICON);
  ASSERT_TRUE(tray.Start()) << tray.Report();
  testsupport::SessionBusForThePrograms bus(tray.Address());
  Session session;
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow()) << session.Log();
  ASSERT_TRUE(session.EnterGame()) << session.Log();
  ASSERT_TRUE(Eventually([&] { return !session.GameViewport().empty(); }, kDeadline)) << session.Log();
  const Rect before = session.GameWindowRect();

  for (int cycle = 1; cycle <= 2; ++cycle) {
    session.ClickGameButton("bosskeybtn");
    const auto shown = [&] {
      const auto items = tray.Items();
      return session.GameWindow() == 0 && items.size() == 1 && items[0].tooltip == "微端" && items[0].icon == "program";
    };
    ASSERT_TRUE(Eventually(shown, kDeadline))
        << "cycle " << cycle << ": game window " << session.GameWindow() << ", " << Describe(tray.Items()) << "\n"
        << tray.Report() << session.Log();
    EXPECT_EQ(cycle, tray.Registrations()) << tray.Report();
    EXPECT_FALSE(tray.Items()[0].title.empty()) << tray.Report();
    EXPECT_EQ(0u, TrayIcons(session)) << "docked by XEmbed as well";

    ASSERT_TRUE(tray.Activate(tray.Items()[0], 20, 20)) << tray.Report();
    EXPECT_TRUE(Eventually([&] { return session.GameWindowRect() == before && tray.Items().empty(); }, kDeadline))
        << "cycle " << cycle << ": game window " << session.GameWindowRect() << ", " << Describe(tray.Items());
    EXPECT_TRUE(Eventually(
        [&] {
          return session.GameViewport() == std::to_string(before.width - 3) + "x" + std::to_string(before.height - 34);
        },
        kDeadline))
        << "the game was not laid out again: " << session.GameViewport();
  }
}

// The key works from anywhere: with another program's window active, it hides the game and
// brings it back, and that window keeps the keyboard while the game is hidden.
TEST_F(BossKey, CtrlAltBWorksWhileAnotherProgramsWindowIsActive) {
  testsupport::OtherProgramWindow other;
  ASSERT_NE(0u, other.Id());
  ASSERT_TRUE(Eventually([&] { return Session::TaskbarListing(other.Id()).has_value(); }, kDeadline))
      << "the window manager does not manage the other window";
  Xdo::Run({"xdotool", "windowactivate", "--sync", std::to_string(other.Id())});
  ASSERT_TRUE(Eventually([&] { return Session::ActiveWindow() == other.Id(); }, kDeadline))
      << "active: " << Session::ActiveWindow();

  EXPECT_TRUE(PressAndAwait([&] { return session.GameWindow() == 0 && TrayIcon(session) != 0; })) << session.Log();
  ASSERT_EQ(other.Id(), Session::ActiveWindow());
  EXPECT_TRUE(PressAndAwait([&] { return session.GameWindow() != 0 && TrayIcons(session) == 0; })) << session.Log();
}

// Another program holding the key: the program says so once and everything else works.
TEST(BossHotKeyTaken, IsReportedOnceAndTheButtonStillWorks) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(nullptr, display);
  const Window root = DefaultRootWindow(display);
  const int keycode = XKeysymToKeycode(display, XStringToKeysym("b"));
  for (unsigned locks : {0u, static_cast<unsigned>(LockMask), static_cast<unsigned>(Mod2Mask),
                         static_cast<unsigned>(LockMask | Mod2Mask)}) {
    XGrabKey(display, keycode, ControlMask | Mod1Mask | locks, root, False, GrabModeAsync, GrabModeAsync);
  }
  XSync(display, False);
  {
    Session session;
    ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow()) << session.Log();
    ASSERT_TRUE(session.EnterGame()) << session.Log();
    // The browser's arrival gives the window a new native window: click once the page is in.
    ASSERT_TRUE(Eventually([&] { return !session.GameViewport().empty(); }, kDeadline)) << session.Log();
    session.ClickGameButton("bosskeybtn");
    EXPECT_TRUE(Eventually([&] { return session.GameWindow() == 0 && TrayIcon(session) != 0; }, kDeadline));
    // The player learns which key it was and where to choose another, once no copy of the
    // player's has said it holds the key.
    const std::string advice =
        "the boss key Ctrl+Alt+B is taken by another program; choose another with BossKey= "
        "under [Settings] in " +
        session.ConfigFolder() + "/tessvane.ini";
    EXPECT_TRUE(Eventually([&] { return session.Log().find(advice) != std::string::npos; }, kDeadline))
        << session.Log();
    // The program keeps asking for the key, twice a second, to take it when it comes free, but
    // says so only once.
    const auto saidOnce = [&] {
      const std::string log = session.Log();
      const std::string line = "RegisterHotKey: another program holds the key combination";
      const auto first = log.find(line);
      return first != std::string::npos && log.find(line, first + 1) == std::string::npos &&
             log.find(advice) == log.rfind(advice);
    };
    EXPECT_TRUE(HoldsFor(saidOnce, std::chrono::milliseconds(2000))) << session.Log();
  }
  XCloseDisplay(display);
}

// The hot key the player chose in the settings file, or none at all.
struct ChosenHotKey {
  const char* name;
  const char* setting;
  const char* hides;  // the key that hides the game; null: none does
  const char* inert;  // a key that no longer does
};

class BossHotKeyFromSettings : public ::testing::TestWithParam<ChosenHotKey> {};

TEST_P(BossHotKeyFromSettings, IsTheOnlyKeyThatHidesTheGame) {
  SessionOptions options;
  options.configFiles["tessvane.ini"] = std::string("[Settings]\n") + GetParam().setting + "\n";
  Session session(options);
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow()) << session.Log();
  ASSERT_TRUE(session.EnterGame()) << session.Log();
  ASSERT_TRUE(Eventually([&] { return !session.GameViewport().empty(); }, kDeadline)) << session.Log();
  Xdo::Key(GetParam().inert);
  EXPECT_TRUE(HoldsFor([&] { return session.GameWindow() != 0; }, kNothingMoreSpan)) << GetParam().inert;
  if (!GetParam().hides) return;
  Xdo::Key(GetParam().hides);
  EXPECT_TRUE(Eventually([&] { return session.GameWindow() == 0 && TrayIcon(session) != 0; }, kDeadline))
      << session.Log();
  Xdo::Key(GetParam().hides);
  EXPECT_TRUE(Eventually([&] { return session.GameWindow() != 0 && TrayIcons(session) == 0; }, kDeadline))
      << session.Log();
}

INSTANTIATE_TEST_SUITE_P(Settings, BossHotKeyFromSettings,
                         ::testing::Values(ChosenHotKey{"Chosen", "BossKey=Ctrl+Shift+F12", "ctrl+shift+F12",
                                                        "ctrl+alt+b"},
                                           ChosenHotKey{"None", "BossKey=none", nullptr, "ctrl+alt+b"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A panel of the test's own along the right edge, reserved with a strut, so the work area ends
// 60 pixels short of the screen's right edge.
class RightPanel {
 public:
  RightPanel() : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    const int screen = DefaultScreen(display_);
    window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), kScreenWidth - kWidth, 0, kWidth,
                                  kScreenHeight, 0, 0, 0x303030);
    const Atom type = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
    const long strut[12] = {0, kWidth, 0, 0, 0, 0, 0, kScreenHeight - 1, 0, 0, 0, 0};
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    XMapWindow(display_, window_);
    XSync(display_, False);
  }
  ~RightPanel() {
    if (!display_) return;
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  static constexpr int kWidth = 60;

 private:
  Display* display_;
  Window window_ = 0;
};

// The bar's first place is centred on the screen, every later one on the work area.
TEST(FullScreenBarBesideAPanel, CentresOnTheScreenFirstAndOnTheWorkAreaAfter) {
  RightPanel panel;
  ASSERT_TRUE(Eventually([] { return Xdo::WorkArea().width == kScreenWidth - RightPanel::kWidth; }, kDeadline))
      << Xdo::WorkArea().width;
  Session session;
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow()) << session.Log();
  ASSERT_TRUE(session.EnterGame()) << session.Log();
  ASSERT_TRUE(Eventually([&] { return !session.GameViewport().empty(); }, kDeadline)) << session.Log();
  session.ClickGameButton("fullscreenbtn");
  ASSERT_TRUE(InFullScreen(session)) << session.GameWindowRect();

  const int onWorkArea = (kScreenWidth - RightPanel::kWidth - 210) / 2;
  EXPECT_TRUE(Eventually(
      [&] {
        return BarRect(session) == Rect{kBarX, 0, 210, 34};
      },
      milliseconds(2500)))
      << BarRect(session);
  EXPECT_TRUE(Eventually(
      [&] {
        return BarRect(session) == Rect{onWorkArea, kBarRaised, 210, 34};
      },
      milliseconds(5000)))
      << BarRect(session);
  Xdo::MoveMouse(onWorkArea + 100, 0);
  Xdo::MoveMouse(onWorkArea + 105, 0);
  EXPECT_TRUE(Eventually(
      [&] {
        return BarRect(session) == Rect{onWorkArea, kBarLowered, 210, 34};
      },
      milliseconds(3000)))
      << BarRect(session);
}

// On a desktop whose taskbar has no notification area the boss key minimises the game instead
// of hiding it, so its taskbar button can still bring it back.
TEST(BossKeyWithoutNotificationArea, MinimisesAndTheTaskbarButtonBringsTheGameBack) {
  testsupport::VirtualDisplay display(testsupport::VirtualDisplay::WindowManager::IceWmWithoutTray);
  ASSERT_TRUE(display.Start());
  const std::string previous = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  setenv("DISPLAY", display.Name().c_str(), 1);
  {
    Session session;
    ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow()) << session.Log();
    ASSERT_TRUE(session.EnterGame()) << session.Log();
    // The browser's arrival gives the window a new native window: read it once the page is in.
    ASSERT_TRUE(Eventually([&] { return !session.GameViewport().empty(); }, kDeadline)) << session.Log();
    const unsigned long game = session.GameWindow();
    const Rect before = session.GameWindowRect();

    session.ClickGameButton("bosskeybtn");

    // Minimised: unmapped, and marked hidden for the taskbar, whose button is the way back.
    const std::string id = std::to_string(game);
    EXPECT_TRUE(Eventually(
        [&] {
          return session.GameWindow() == 0 &&
                 Xdo::Run({"xprop", "-id", id, "_NET_WM_STATE"}).find("_NET_WM_STATE_HIDDEN") != std::string::npos;
        },
        kDeadline))
        << Xdo::Run({"xprop", "-id", id, "_NET_WM_STATE"});
    Xdo::Click(400, kScreenHeight - 12);
    EXPECT_TRUE(Eventually([&] { return session.GameWindowRect() == before; }, kDeadline))
        << session.GameWindowRect() << session.Log();
    EXPECT_TRUE(Eventually(
        [&] {
          return session.GameViewport() == std::to_string(before.width - 3) + "x" + std::to_string(before.height - 34);
        },
        kDeadline))
        << "the game was not laid out again: " << session.GameViewport();
  }
  setenv("DISPLAY", previous.c_str(), 1);
}

}  // namespace
}  // namespace e2e
