// The player's zoom and reload keys and the settings file that remembers the zoom, with the real
// executable on a 1600x1000 display under icewm and pages of the test's own on a local server:
// what the page measures (innerWidth), what the server is asked, what the title bar shows and what
// the settings file holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Session.h"
#include "support/PageServer.h"
#include "support/Xdo.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;
using testsupport::Xdo;

constexpr char kGamePage[] = R"(<!doctype html><html><head><title>zoom</title>
<style>html,body{margin:0;height:100%;overflow:hidden;background:#235}</style></head><body></body></html>)";

// A page a browser may keep: a cache lifetime and a validator, so a plain reload asks the server
// whether it changed and a reload past the cache asks for it afresh.
constexpr char kCachedHeaders[] = "Cache-Control: max-age=3600\r\nETag: \"v1\"\r\n";

// Where the zoom label lies in the game window's title bar, by the shipped skin: its top-left
// corner, clear of its text.
constexpr int kZoomLabelX = 154;
constexpr int kZoomLabelY = 8;

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A player logged in on the demo portal whose click on the login page takes it to a game page of
// the test's server, as a portal's does.
class Player : public ::testing::Test {
 protected:
  explicit Player(SessionOptions options = {})
      : server({{"/game.html", kGamePage}, {"/cached.html", kGamePage}}, {{"/cached.html", kCachedHeaders}}),
        session(options) {}

  void SetUp() override { ASSERT_TRUE(server.Started()); }

  void EnterGameOn(const std::string& path) {
    page_ = path;
    // A player clicks once the page is on the screen.
    ASSERT_TRUE(session.WaitForLoginPageShown()) << session.Log();
    Login("(document.addEventListener('click', e => { e.preventDefault(); location.href = '" +
          server.Url(path + "?client=2") + "'; }, true), 'armed')");
    session.ClickLoginPage(300, 200);
    ASSERT_TRUE(session.WaitForGameWindow()) << session.Log();
    ASSERT_TRUE(Eventually([&] { return Game("document.readyState") == "complete"; }, kDeadline)) << session.Log();
    Xdo::Run({"xdotool", "windowactivate", "--sync", std::to_string(session.GameWindow())});
  }

  std::string Evaluate(const std::string& part, const std::string& expression) const {
    const auto page = session.Pages().PageWith(part);
    return page ? session.Pages().Evaluate(*page, expression).value_or("") : "";
  }
  std::string Login(const std::string& expression) const { return Evaluate("login.html", expression); }
  std::string Game(const std::string& expression) const { return Evaluate(page_ + "?client=2", expression); }

  // The page's width in CSS pixels at 100 %: the browser's width in the game window.
  int FullWidth() const { return session.GameWindowRect().width - 3; }

  // Waits until the page measures the width a browser gives it at `percent`: the browser's width
  // divided by the zoom factor, which the engine rounds either way. False (saying what the page
  // measured) when it does not come.
  ::testing::AssertionResult AtZoom(int percent) {
    const double expected = FullWidth() / (percent / 100.0);
    int width = 0;
    const bool reached = Eventually(
        [&] {
          width = std::atoi(Game("innerWidth").c_str());
          return std::abs(width - expected) < 1.0;
        },
        kDeadline);
    if (reached) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "innerWidth " << width << ", not " << expected << " (" << percent
                                         << " % of " << FullWidth() << ")";
  }

  std::string ZoomLabelColour() const {
    const Rect window = session.GameWindowRect();
    return Xdo::ColourAt(window.x + kZoomLabelX, window.y + kZoomLabelY);
  }

  std::string SettingsFile() const { return ReadFile(session.ConfigFolder() + "/tessvane.ini"); }

  testsupport::PageServer server;
  Session session;
  std::string page_;
};

// ---- Zoom ----

struct ZoomStep {
  const char* keys;  // as xdotool names them; "wheel-up" and "wheel-down" turn the wheel with Ctrl held
  int percent;       // the zoom the page is at afterwards
};

const ZoomStep kZoomSteps[] = {
    {"ctrl+plus", 110},       {"ctrl+equal", 125},      {"ctrl+minus", 110},  {"ctrl+0", 100},
    {"ctrl+minus", 90},       {"ctrl+KP_Add", 100},     {"ctrl+KP_Add", 110}, {"ctrl+KP_Subtract", 100},
    {"ctrl+KP_Subtract", 90}, {"ctrl+KP_Subtract", 80}, {"ctrl+KP_0", 100},   {"wheel-up", 110},
    {"wheel-up", 125},        {"wheel-down", 110},
};

void Press(const std::string& keys, const Rect& window) {
  if (keys.rfind("wheel-", 0) != 0) {
    Xdo::Key(keys);
    return;
  }
  Xdo::MoveMouse(window.x + window.width / 2, window.y + window.height / 2);
  Xdo::Run({"xdotool", "keydown", "ctrl", "click", keys == "wheel-up" ? "4" : "5", "keyup", "ctrl"});
}

using Zoom = Player;

TEST_F(Zoom, EachKeyStepsTheGameAsABrowserDoesAndTheTitleBarShowsTheLevel) {
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/game.html"));
  ASSERT_TRUE(AtZoom(100)) << session.DescribeWindows();
  const std::string labelHidden = ZoomLabelColour();
  for (const ZoomStep& step : kZoomSteps) {
    Press(step.keys, session.GameWindowRect());
    EXPECT_TRUE(AtZoom(step.percent)) << "after " << step.keys;
    const bool shown =
        Eventually([&] { return (ZoomLabelColour() != labelHidden) == (step.percent != 100); }, milliseconds(5000));
    EXPECT_TRUE(shown) << "after " << step.keys << ": the title bar's zoom label at " << step.percent << " %";
    if (const char* shots = std::getenv("TESSVANE_E2E_SHOTS"); shots && step.percent == 125) {
      const Rect w = session.GameWindowRect();
      Xdo::Run({"import", "-window", "root", "-crop",
                std::to_string(w.width) + "x40+" + std::to_string(w.x) + "+" + std::to_string(w.y), "+repage",
                std::string(shots) + "/zoom-titlebar.png"});
    }
  }
  EXPECT_NE(std::string::npos, SettingsFile().find("[Zoom]\n127.0.0.1=110\n")) << SettingsFile();
}

TEST_F(Zoom, IsRememberedPerSiteAcrossRoundTripsAndLaunches) {
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/game.html"));
  ASSERT_TRUE(AtZoom(100));
  Xdo::Key("ctrl+plus");
  Xdo::Key("ctrl+plus");
  ASSERT_TRUE(AtZoom(125));

  // Back to the login page and into the game again.
  session.ClickGameButton("closebtn");
  ASSERT_TRUE(Eventually([&] { return session.GameWindow() == 0 && session.LoginWindow() != 0; }, kDeadline));
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/game.html"));
  EXPECT_TRUE(AtZoom(125)) << "after a round trip";

  // A new launch on the same settings file.
  const std::string settings = SettingsFile();
  ASSERT_NE(std::string::npos, settings.find("127.0.0.1=125")) << settings;
  SessionOptions options;
  options.configFiles["tessvane.ini"] = settings;
  Session relaunched(options);
  ASSERT_TRUE(relaunched.WaitForLoginPageShown()) << relaunched.Log();
  const auto login = [&](const std::string& expression) {
    const auto page = relaunched.Pages().PageWith("login.html");
    return page ? relaunched.Pages().Evaluate(*page, expression).value_or("") : "";
  };
  login("(document.addEventListener('click', e => { e.preventDefault(); location.href = '" +
        server.Url("/cached.html?client=2") + "'; }, true), 'armed')");
  relaunched.ClickLoginPage(300, 200);
  ASSERT_TRUE(relaunched.WaitForGameWindow()) << relaunched.Log();
  double full = 0;
  int width = 0;
  EXPECT_TRUE(Eventually(
      [&] {
        full = relaunched.GameWindowRect().width - 3;
        const auto page = relaunched.Pages().PageWith("cached.html?client=2");
        width = page ? std::atoi(relaunched.Pages().Evaluate(*page, "innerWidth").value_or("0").c_str()) : 0;
        return std::abs(width - full / 1.25) <= 1.0;
      },
      kDeadline))
      << "a new launch shows the site at " << width << " CSS pixels, not at 125 % of " << full;
}

// ---- Reload ----

struct ReloadCase {
  const char* keys;
  bool pastTheCache;
};

class Reload : public Player, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(Reload, TheServerSeesThePageAgain) {
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/cached.html"));
  const size_t before = server.Requests("/cached.html").size();
  Game("(window.loadedBefore = true, 'marked')");
  Xdo::Key(GetParam().keys);
  ASSERT_TRUE(Eventually([&] { return server.Requests("/cached.html").size() > before; }, kDeadline))
      << GetParam().keys << " did not reach the server";
  ASSERT_TRUE(Eventually([&] { return Game("typeof loadedBefore") == "undefined"; }, kDeadline))
      << "the page was not reloaded";
  std::string head = server.Requests("/cached.html").back();
  for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A plain reload lets the server answer that the page has not changed; past the cache it asks
  // every cache along the way not to answer and sends no validator.
  if (GetParam().pastTheCache) {
    EXPECT_NE(std::string::npos, head.find("cache-control: no-cache")) << head;
    EXPECT_NE(std::string::npos, head.find("pragma: no-cache")) << head;
    EXPECT_EQ(std::string::npos, head.find("if-none-match")) << head;
    EXPECT_EQ(std::string::npos, head.find("if-modified-since")) << head;
  } else {
    EXPECT_NE(std::string::npos, head.find("cache-control: max-age=0")) << head;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, Reload,
                         ::testing::Values(ReloadCase{"F5", false}, ReloadCase{"ctrl+F5", true},
                                           ReloadCase{"shift+F5", true}),
                         [](const auto& info) {
                           std::string name = info.param.keys;
                           name.erase(std::remove(name.begin(), name.end(), '+'), name.end());
                           return name;
                         });

TEST_F(Player, F5ReloadsTheLoginPage) {
  ASSERT_TRUE(session.WaitForLoginPageShown()) << session.Log();
  Login("(window.loadedBefore = true, 'marked')");
  session.ClickLoginPage(5, 5);
  Xdo::Key("F5");
  EXPECT_TRUE(Eventually(
      [&] { return Login("typeof loadedBefore") == "undefined" && Login("document.readyState") == "complete"; },
      kDeadline))
      << session.Log();
}

// ---- A settings file the program cannot use ----

struct BadSettings {
  const char* name;
  std::string file;
  std::string message;  // after the file's path
};

class BadSettingsFile : public ::testing::TestWithParam<BadSettings> {};

// The program starts as usual, says once what is wrong and where, and leaves the file as it was.
TEST_P(BadSettingsFile, GivesTheDefaultsOneMessageAndKeepsTheFile) {
  SessionOptions options;
  options.configFiles["tessvane.ini"] = GetParam().file;
  Session session(options);
  ASSERT_TRUE(session.WaitForLoginPageShown()) << session.Log();
  ASSERT_TRUE(session.EnterGame()) << session.Log();
  const std::string log = session.Log();
  const std::string message = session.ConfigFolder() + "/tessvane.ini" + GetParam().message;
  const size_t first = log.find(message);
  EXPECT_NE(std::string::npos, first) << log;
  EXPECT_EQ(std::string::npos, log.find(message, first + 1)) << "said twice:\n" << log;
  EXPECT_EQ(GetParam().file, ReadFile(session.ConfigFolder() + "/tessvane.ini"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSettingsFile,
    ::testing::Values(BadSettings{"UnknownKeyName", "[Settings]\nBossKey=Ctrl+Alt+Banana\n",
                                  ":2: unknown key name \"Banana\" in BossKey=Ctrl+Alt+Banana; using Ctrl+Alt+B"},
                      BadSettings{"NotText", std::string("\x89PNG\r\n\x1a\n\0\0", 10),
                                  ":1: not a text file (byte 0x89)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
