// The essentials of a player's evening (start, login page, game entry, return, close) in the setups
// players have and the other suites do not: the engine's sandbox on, as an unprivileged user, and the
// build configuration players install, against a portal of the test's own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "e2e/Session.h"
#include "support/PageServer.h"
#include "support/Xdo.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testsupport::Xdo;

std::string Geometry(const Rect& r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
         std::to_string(r.y);
}

// Mean brightness (0 black to 1 white) of a part of the screen, as a screenshot shows it.
double MeanBrightness(const Rect& part) {
  const std::string shot = "/tmp/tessvane-e2e-outage-" + std::to_string(getpid()) + ".png";
  Xdo::Run({"import", "-window", "root", "-crop", Geometry(part), "+repage", shot});
  const std::string mean = Xdo::Run({"convert", shot, "-format", "%[fx:mean]", "info:"});
  std::remove(shot.c_str());
  return mean.empty() ? 1.0 : std::atof(mean.c_str());
}

// The game window's page area: below the 32-pixel title bar, inside the rim.
Rect GameClientRect(Session& session) {
  const Rect window = session.GameWindowRect();
  return {window.x + 2, window.y + 32, window.width - 3, window.height - 34};
}

// The portal of the main configuration: its login page address serves the demo portal's login page,
// whose Enter goes to game.html beside it.
testsupport::PageServer::Pages DemoPortal(const std::string& loginPath) {
  const fs::path demo = fs::path(TESSVANE_EXECUTABLE).parent_path() / "demo";
  const auto read = [&](const char* name) {
    std::ifstream file(demo / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  };
  testsupport::PageServer::Pages pages = {{loginPath, read("login.html")}};
  for (const char* name : {"login.css", "login.js", "game.html", "game.css", "game.js"})
    pages["/" + std::string(name)] = read(name);
  return pages;
}

// How a sandboxed engine shows in /proc: a process of the run filtered by seccomp in a user namespace
// of its own, as the engine's renderers are.
bool RunsASandboxedRenderer(Session& session) {
  const std::string browserNamespace =
      fs::read_symlink("/proc/" + std::to_string(session.Process().Pid()) + "/ns/user");
  for (pid_t pid : session.Process().SubProcesses()) {
    const std::string proc = "/proc/" + std::to_string(pid);
    std::error_code error;
    const std::string userNamespace = fs::read_symlink(proc + "/ns/user", error).string();
    std::ifstream status(proc + "/status");
    std::string line;
    bool filtered = false;
    while (std::getline(status, line)) filtered = filtered || line == "Seccomp:\t2";
    if (!error && filtered && userNamespace != browserNamespace) return true;
  }
  return false;
}

struct Setup {
  const char* name;
  bool asAPlayer;
  bool mainConfiguration;
};

const Setup kSetups[] = {
    {"SandboxedAsAnUnprivilegedUser", true, false},
    {"MainConfigurationAgainstAPortal", false, true},
};

class PlayerSetup : public ::testing::TestWithParam<Setup> {
 protected:
  static constexpr char kLoginPath[] = "/pc_game_qorm.php";

  SessionOptions Options() const {
    SessionOptions options;
    options.asAPlayer = GetParam().asAPlayer;
    if (!GetParam().mainConfiguration) return options;
    options.executable = TESSVANE_MAIN_EXECUTABLE;
    options.loginPage = kLoginPath;
    // The configuration's login host is answered by the portal on this machine, as the engine's proxy.
    options.environment["QTWEBENGINE_CHROMIUM_FLAGS"] = "--proxy-server=" + portal.Url("");
    return options;
  }

  testsupport::PageServer portal{DemoPortal(kLoginPath)};
};

TEST_P(PlayerSetup, StartsEntersTheGameComesBackAndCloses) {
  ASSERT_TRUE(portal.Started());
  Session session(Options());
  ASSERT_TRUE(session.WaitForStartWindow()) << session.Log();
  ASSERT_TRUE(session.WaitForLoginPageShown()) << session.DescribeWindows() << session.Log();
  if (GetParam().asAPlayer) {
    EXPECT_TRUE(RunsASandboxedRenderer(session)) << "no renderer in the engine's sandbox";
  }

  ASSERT_TRUE(session.EnterGame()) << session.DescribeWindows() << session.Log();
  ASSERT_TRUE(PagePainted(session.Pages(), "game.html?client=2", kDeadline)) << session.Log();
  session.ClickGameButton("closebtn");
  ASSERT_TRUE(Eventually([&] { return session.GameWindow() == 0 && session.LoginWindow() != 0; }, kDeadline))
      << session.DescribeWindows();
  ASSERT_TRUE(session.WaitForLoginPageShown()) << session.DescribeWindows() << session.Log();

  session.ClickStartButton("closebtn");
  EXPECT_EQ(std::optional<int>(0), session.Process().WaitForExit(3 * kDeadline)) << session.Log();
  EXPECT_TRUE(Eventually([&] { return session.Process().SubProcesses().empty(); }, kDeadline));
  for (const char* layer : {"win32:", "duilib:", "cef:"})
    EXPECT_EQ(std::string::npos, session.Log().find(layer)) << session.Log();
}

INSTANTIATE_TEST_SUITE_P(Players, PlayerSetup, ::testing::ValuesIn(kSetups),
                         [](const auto& info) { return std::string(info.param.name); });

// Another user's copy on the same display, as on a shared desktop: the player's boss key hides
// the player's game and never that copy's, and that copy, which cannot take the key, hears nothing
// from the player's copy that holds it, so it tells its user another program holds the key.
TEST(AnotherUsersCopy, NeitherFollowsThePlayersBossKeyNorHearsFromThePlayersCopy) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's copy needs the tests to run as root";
  Session player;
  ASSERT_TRUE(player.WaitForStartWindow() && player.WaitForLoginWindow()) << player.Log();
  ASSERT_TRUE(player.EnterGame()) << player.Log();
  ASSERT_TRUE(PagePainted(player.Pages(), "game.html?client=2", kDeadline)) << player.Log();
  SessionOptions options;
  options.asAPlayer = true;
  Session stranger(options);
  ASSERT_TRUE(stranger.WaitForStartWindow() && stranger.WaitForLoginWindow()) << stranger.Log();
  ASSERT_TRUE(stranger.EnterGame()) << stranger.DescribeWindows() << stranger.Log();
  ASSERT_TRUE(PagePainted(stranger.Pages(), "game.html?client=2", kDeadline)) << stranger.Log();
  EXPECT_TRUE(
      Eventually([&] { return stranger.Log().find("is taken by another program") != std::string::npos; }, kDeadline))
      << stranger.Log();

  Xdo::Key("ctrl+alt+b");
  EXPECT_TRUE(Eventually([&] { return player.GameWindow() == 0; }, kDeadline)) << player.Log();
  EXPECT_TRUE(HoldsFor([&] { return stranger.GameWindow() != 0; }, kNothingMoreSpan)) << stranger.DescribeWindows();
  Xdo::Key("ctrl+alt+b");
  EXPECT_TRUE(Eventually([&] { return player.GameWindow() != 0; }, kDeadline)) << player.Log();
}

// The main configuration against a portal that goes down and comes back at the same address, as a
// player's network does: the page that failed comes back by itself, with no input, in the login
// page window and in the game window.
class PortalOutage : public ::testing::Test {
 protected:
  static constexpr char kLoginPath[] = "/pc_game_qorm.php";

  PortalOutage() {
    // A port that was free a moment ago, for the portal to come up on later.
    testsupport::PageServer probe{{}};
    port_ = probe.Port();
  }

  SessionOptions Options() const {
    SessionOptions options;
    options.executable = TESSVANE_MAIN_EXECUTABLE;
    options.loginPage = kLoginPath;
    options.environment["QTWEBENGINE_CHROMIUM_FLAGS"] = "--proxy-server=http://127.0.0.1:" + std::to_string(port_);
    return options;
  }

  void PortalUp() {
    portal_ =
        std::make_unique<testsupport::PageServer>(DemoPortal(kLoginPath), testsupport::PageServer::Headers{}, port_);
  }
  void PortalDown() { portal_.reset(); }

  // The page whose address holds `part` shows the error page that says it is retrying.
  static bool ShowsRetryingErrorPage(Session& session, const std::string& part) {
    return Eventually(
        [&] {
          const auto page = session.Pages().PageWith(part);
          const std::string text = page ? session.Pages().Evaluate(*page, "document.body.innerText").value_or("") : "";
          return text.starts_with("Failed to load URL") && text.find("Trying again by itself") != std::string::npos;
        },
        kDeadline);
  }

  // The error page as a player sees it in a window: the skin's dark look, the Retry button standing
  // out of it, the headline no taller than two lines, nothing sticking out sideways; a picture of
  // it when $TESSVANE_E2E_SCREENSHOTS names a folder.
  static void ExpectTheSkinsLook(Session& session, const std::string& part, const Rect& window,
                                 const std::string& name) {
    const auto page = session.Pages().PageWith(part);
    ASSERT_TRUE(page.has_value());
    const auto evaluate = [&](const std::string& expression) {
      return session.Pages().Evaluate(*page, expression).value_or("");
    };
    EXPECT_EQ("true", evaluate("String(document.documentElement.scrollWidth <= innerWidth)"));
    EXPECT_EQ("true", evaluate("String(document.querySelector('h1').getBoundingClientRect().height <= 100)"))
        << evaluate("document.querySelector('h1').getBoundingClientRect().height");
    const std::string button = evaluate(
        "(() => { const r = document.querySelector('a.button').getBoundingClientRect();"
        " return [r.x, r.y, r.width, r.height].map(Math.round).join(' '); })()");
    Rect inPage;
    ASSERT_EQ(4, std::sscanf(button.c_str(), "%d %d %d %d", &inPage.x, &inPage.y, &inPage.width, &inPage.height))
        << button;
    const Rect onScreen{window.x + inPage.x, window.y + inPage.y, inPage.width, inPage.height};
    EXPECT_LE(onScreen.y + onScreen.height, window.y + window.height) << "the Retry button is in view";
    EXPECT_TRUE(Eventually(
        [&] {
          return MeanBrightness(window) < 0.25 &&
                 MeanBrightness(onScreen) > MeanBrightness({window.x, window.y, 40, 40}) + 0.08;
        },
        kDeadline))
        << "dark as the skin (" << MeanBrightness(window) << "), the button standing out (" << MeanBrightness(onScreen)
        << ")";
    if (const char* folder = std::getenv("TESSVANE_E2E_SCREENSHOTS"))
      Xdo::Run({"import", "-window", "root", "-crop", Geometry(window), "+repage",
                std::string(folder) + "/" + name + ".png"});
  }

  int port_ = 0;
  std::unique_ptr<testsupport::PageServer> portal_;
};

TEST_F(PortalOutage, TheLoginPageComesBackByItselfWhenThePortalAnswersAgain) {
  ASSERT_NE(0, port_);
  Session session(Options());
  ASSERT_TRUE(session.WaitForStartWindow()) << session.Log();
  ASSERT_TRUE(ShowsRetryingErrorPage(session, kLoginPath)) << session.Log();
  ExpectTheSkinsLook(session, kLoginPath, session.LoginWindowRect(), "error-page-login");

  PortalUp();
  ASSERT_TRUE(portal_->Started());
  // The error page stands under the login page's address: it is the portal's page that must come.
  EXPECT_TRUE(Eventually(
      [&] {
        const auto page = session.Pages().PageWith(kLoginPath);
        return page && session.Pages()
                               .Evaluate(*page, "document.readyState + ' ' + !!document.getElementById('enter')")
                               .value_or("") == "complete true";
      },
      kDeadline))
      << session.Log();
  EXPECT_TRUE(session.WaitForLoginPageShown()) << session.DescribeWindows() << session.Log();
  EXPECT_TRUE(session.EnterGame()) << "and the player logs in";
}

TEST_F(PortalOutage, TheGameComesBackByItselfWhenThePortalAnswersAgain) {
  PortalUp();
  ASSERT_TRUE(portal_->Started());
  Session session(Options());
  ASSERT_TRUE(session.WaitForLoginPageShown()) << session.Log();
  ASSERT_TRUE(session.EnterGame()) << session.Log();
  const std::string game = "game.html?client=2";
  ASSERT_TRUE(PagePainted(session.Pages(), game, kDeadline)) << session.Log();

  PortalDown();
  // The game loads itself again while the portal is away, as a game does when its connection drops.
  const auto page = session.Pages().PageWith(game);
  ASSERT_TRUE(page.has_value());
  session.Pages().Evaluate(*page, "setTimeout(() => location.reload(), 0), 'reloading'");
  ASSERT_TRUE(ShowsRetryingErrorPage(session, game)) << session.Log();
  ExpectTheSkinsLook(session, game, GameClientRect(session), "error-page-game");

  PortalUp();
  ASSERT_TRUE(portal_->Started());
  EXPECT_TRUE(Eventually(
      [&] {
        const auto now = session.Pages().PageWith(game);
        return now && session.Pages()
                              .Evaluate(*now, "document.readyState + ' ' + !!document.querySelector('canvas')")
                              .value_or("") == "complete true";
      },
      kDeadline))
      << session.Log();
}

}  // namespace
}  // namespace e2e
