// The comforts of the game window as a player meets them, with the real executable on a 1600x1000
// display under icewm: the title bar's menu, opened and closed by the mouse and the keyboard;
// always on top, as the window manager keeps it and the next launch remembers it; and the tray
// icon's menu, as a D-Bus notification area of the test's own reads and clicks it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/MenuRows.h"
#include "e2e/Session.h"
#include "support/SessionBusForThePrograms.h"
#include "support/StatusNotifierTray.h"
#include "support/Xdo.h"

namespace e2e {
namespace {

using testsupport::Xdo;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string NetWmState(unsigned long window) {
  return Xdo::Run({"xprop", "-id", std::to_string(window), "_NET_WM_STATE"});
}

bool Above(unsigned long window) { return NetWmState(window).find("_NET_WM_STATE_ABOVE") != std::string::npos; }

// The menu's own window, once mapped; 0 while there is none.
unsigned long MenuWindow(Session& /*session*/) {
  return std::stoul("0" + Xdo::Run({"xdotool", "search", "--onlyvisible", "--name", "^Menu$"}).substr(0, 12));
}

class GameMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow() && session.EnterGame()) << session.Log();
    ASSERT_TRUE(Eventually([&] { return !session.GameViewport().empty(); }, kDeadline)) << session.Log();
  }

  bool OpenMenu() {
    session.ClickGameButton("menubtn");
    return Eventually([&] { return MenuWindow(session) != 0; }, kDeadline);
  }

  // Chooses a row with the keyboard: Down to it from the top, then Return.
  void ChooseWithTheKeyboard(const std::string& row) {
    const auto at = std::find(kMenuRows.begin(), kMenuRows.end(), row) - kMenuRows.begin();
    for (int i = 0; i <= at; ++i) Xdo::Key("Down");
    Xdo::Key("Return");
  }

  std::string SettingsFile() const { return ReadFile(session.ConfigFolder() + "/tessvane.ini"); }

  Session session;
};

// The menu hangs below its button; Escape closes it, and so does a click elsewhere.
TEST_F(GameMenu, OpensBelowItsButtonAndEscapeOrAClickElsewhereClosesIt) {
  ASSERT_TRUE(OpenMenu()) << session.DescribeWindows();
  const Rect game = session.GameWindowRect();
  const Rect menu = Session::WindowRect(MenuWindow(session));
  EXPECT_GE(menu.y, game.y + 28) << "menu " << menu << " in game " << game;
  EXPECT_LE(menu.y, game.y + 40) << "menu " << menu << " in game " << game;
  EXPECT_GT(menu.height, 28 * static_cast<int>(kMenuRows.size()));
  Xdo::Key("Escape");
  EXPECT_TRUE(Eventually([&] { return MenuWindow(session) == 0; }, kDeadline)) << "Escape left the menu open";

  ASSERT_TRUE(OpenMenu()) << session.DescribeWindows();
  Xdo::Click(game.x + game.width / 2, game.y + game.height / 2);
  EXPECT_TRUE(Eventually([&] { return MenuWindow(session) == 0; }, kDeadline)) << "a click elsewhere left it open";
}

// Chosen from the menu, always on top reaches the window manager, shows its check mark in the
// settings file the next launch reads, and goes again when chosen again.
TEST_F(GameMenu, AlwaysOnTopKeepsTheGameAboveAndIsRemembered) {
  ASSERT_FALSE(Above(session.GameWindow()));
  ASSERT_TRUE(OpenMenu());
  ChooseWithTheKeyboard("Always on top");
  EXPECT_TRUE(Eventually([&] { return Above(session.GameWindow()); }, kDeadline)) << NetWmState(session.GameWindow());
  EXPECT_NE(std::string::npos, SettingsFile().find("AlwaysOnTop=1")) << SettingsFile();
  EXPECT_TRUE(Eventually([&] { return MenuWindow(session) == 0; }, kDeadline)) << "the choice left the menu open";

  ASSERT_TRUE(OpenMenu());
  ChooseWithTheKeyboard("Always on top");
  EXPECT_TRUE(Eventually([&] { return !Above(session.GameWindow()); }, kDeadline)) << NetWmState(session.GameWindow());
  EXPECT_NE(std::string::npos, SettingsFile().find("AlwaysOnTop=0")) << SettingsFile();
}

TEST(GameMenuNextLaunch, AGameTheLastLaunchKeptOnTopOpensOnTop) {
  SessionOptions options;
  options.configFiles["tessvane.ini"] = "[Settings]\nAlwaysOnTop=1\n";
  Session session(options);
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow() && session.EnterGame()) << session.Log();
  EXPECT_TRUE(Eventually([&] { return Above(session.GameWindow()); }, kDeadline)) << NetWmState(session.GameWindow());
}

std::string Describe(const std::vector<testsupport::StatusNotifierTray::MenuEntry>& menu) {
  std::string out;
  for (const auto& entry : menu) {
    out += entry.separator ? std::string("---") : entry.label + (entry.checked ? " [x]" : "");
    out += "; ";
  }
  return out;
}

// Behind the boss key, the icon's menu shows the game again, mutes it with its check mark, and
// quits the program as the start window's close button does.
TEST(TrayMenu, ShowsTheGameMutesItAndQuits) {
  testsupport::StatusNotifierTray tray(STATUS_NOTIFIER_HOST_EXECUTABLE, TESSVANE_PROGRAM_ICON);
  ASSERT_TRUE(tray.Start()) << tray.Report();
  testsupport::SessionBusForThePrograms bus(tray.Address());
  Session session;
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow() && session.EnterGame()) << session.Log();
  ASSERT_TRUE(Eventually([&] { return !session.GameViewport().empty(); }, kDeadline)) << session.Log();
  const auto hide = [&] {
    session.ClickGameButton("bosskeybtn");
    return Eventually([&] { return session.GameWindow() == 0 && tray.Items().size() == 1; }, kDeadline);
  };
  const auto menuReads = [&](const std::string& wanted) {
    return Eventually([&] { return Describe(tray.Menu(tray.Items()[0])) == wanted; }, kDeadline);
  };

  ASSERT_TRUE(hide()) << tray.Report();
  ASSERT_TRUE(tray.ShowMenu(tray.Items()[0])) << tray.Report();
  EXPECT_TRUE(menuReads("Show game; Mute; ---; Quit; ")) << Describe(tray.Menu(tray.Items()[0])) << tray.Report();
  ASSERT_TRUE(tray.ClickMenuItem(tray.Items()[0], "Mute")) << tray.Report();
  EXPECT_TRUE(
      Eventually([&] { return ReadFile(session.ConfigFolder() + "/tessvane.ini").find("Mute=1") != std::string::npos; },
                 kDeadline))
      << tray.Report();

  ASSERT_TRUE(tray.ShowMenu(tray.Items()[0])) << tray.Report();
  EXPECT_TRUE(menuReads("Show game; Mute [x]; ---; Quit; ")) << Describe(tray.Menu(tray.Items()[0]));
  ASSERT_TRUE(tray.ClickMenuItem(tray.Items()[0], "Show game")) << tray.Report();
  EXPECT_TRUE(Eventually([&] { return session.GameWindow() != 0 && tray.Items().empty(); }, kDeadline))
      << tray.Report() << session.DescribeWindows();

  ASSERT_TRUE(hide()) << tray.Report();
  ASSERT_TRUE(tray.ShowMenu(tray.Items()[0])) << tray.Report();
  ASSERT_TRUE(menuReads("Show game; Mute [x]; ---; Quit; ")) << Describe(tray.Menu(tray.Items()[0]));
  ASSERT_TRUE(tray.ClickMenuItem(tray.Items()[0], "Quit")) << tray.Report();
  EXPECT_EQ(std::optional<int>(0), session.Process().WaitForExit(std::chrono::seconds(30))) << session.Log();
}

}  // namespace
}  // namespace e2e
