// The essentials of a player's evening (start, login page, game entry, return, close) in the setups
// players have and the other suites do not: the engine's sandbox on, as an unprivileged user, and the
// build configuration players install, against a portal of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "e2e/Session.h"
#include "support/PageServer.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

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

}  // namespace
}  // namespace e2e
