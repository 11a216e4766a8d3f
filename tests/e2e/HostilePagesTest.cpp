// What pages of other sites may do to the game's, in the build players install (its login page on
// the internet) against a portal of the test's own that answers for every host as the engine's
// proxy: an ad framed in the portal, and a service on the player's machine (a server on loopback,
// which the engine reaches past the proxy); and a portal the build finds on a private address.
// What each page could read is what the page itself reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "EngineVersion.h"
#include "e2e/Session.h"
#include "support/PageServer.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr char kLoginPath[] = "/pc_game_qorm.php";

// Reads `u` with the player's cookies; "read" when the secret came, else "refused".
constexpr char kReader[] =
    "const read = u => fetch(u, {credentials: 'include'}).then(r => r.text())"
    "  .then(t => t.includes('SECRET') ? 'read' : 'refused', () => 'refused');";

// The login page of the main configuration, with the player logged in (a session cookie) and an
// ad of another site framed in it; the ad's reports and the portal's own land in `results`.
std::string Portal(const std::string& service) {
  return std::string(
             "<!doctype html><html><head><title>portal</title>"
             "<style>html,body{margin:0;height:100%;background:#235}</style></head><body><script>") +
         kReader +
         "document.cookie = 'session=player-1; path=/';"
         "window.results = {};"
         "addEventListener('message', e => { const [k, v] = String(e.data).split('='); results[k] = v; });"
         "read('/account.html').then(v => { results.portalAccount = v; });"
         "read('" +
         service +
         "').then(v => { results.portalService = v; });"
         "</script><iframe src=\"http://ads.example/ad.html\"></iframe></body></html>";
}

// The ad: it tries the player's account page on the portal's site, the portal's own document and
// the service on the player's machine.
std::string Ad(const std::string& service) {
  return std::string("<!doctype html><html><body><script>") + kReader +
         "const tell = (k, v) => parent.postMessage(k + '=' + v, '*');"
         "read('http://login.varnholt.example/account.html').then(v => tell('adAccount', v));"
         "let title = 'refused'; try { title = parent.document.title === 'portal' ? 'read' : 'refused'; } catch (e) {}"
         "tell('adPortalDocument', title);"
         "read('" +
         service +
         "').then(v => tell('adService', v));"
         "</script></body></html>";
}

class HostilePages : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(service.Started()); }

  SessionOptions Options(const char* executable) const {
    SessionOptions options;
    options.executable = executable;
    options.loginPage = kLoginPath;
    options.environment["QTWEBENGINE_CHROMIUM_FLAGS"] = "--proxy-server=" + portal.Url("");
    return options;
  }

  // What the login page says `key` got, once it says it.
  std::string Result(Session& session, const std::string& key) const {
    std::string result;
    Eventually(
        [&] {
          const auto page = session.Pages().PageWith(kLoginPath);
          result = page ? session.Pages().Evaluate(*page, "results['" + key + "'] || ''").value_or("") : "";
          return !result.empty();
        },
        kDeadline);
    return result;
  }

  // A service on the player's machine; the engine reaches loopback past its proxy.
  testsupport::PageServer service{{{"/router.html", "SECRET-ROUTER-SETTINGS"}}};
  const std::string serviceUrl = service.Url("/router.html");
  testsupport::PageServer portal{{{kLoginPath, Portal(serviceUrl)},
                                  {"/account.html", "SECRET-ACCOUNT-OF-PLAYER-1"},
                                  {"/ad.html", Ad(serviceUrl)}}};
};

struct Expected {
  const char* key;
  const char* result;
  // Where the engine holds frames of every site in one renderer, the ad reaches the portal's
  // document: the engine decides that inside the renderer, beyond what tessvane is asked.
  bool bySiteIsolation = false;
};

const Expected kExpected[] = {
    {"portalAccount", "read"}, {"portalService", "refused"},
    {"adAccount", "refused"},  {"adPortalDocument", "refused", true},
    {"adService", "refused"},
};

// The portal reads its own site as the engine's switch lets it; the ad reads neither the player's
// account nor the portal's document, and no page on the internet reaches the player's machine.
TEST_F(HostilePages, AnAdInThePortalReadsNothingOfThePlayersAndTheInternetNothingOfTheMachine) {
  ASSERT_TRUE(portal.Started());
  Session session(Options(TESSVANE_MAIN_EXECUTABLE));
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginPageShown()) << session.Log();
  for (const Expected& expected : kExpected) {
    SCOPED_TRACE(expected.key);
    const bool isolated = !expected.bySiteIsolation || CEFQT_SITE_PER_PROCESS;
    EXPECT_EQ(isolated ? expected.result : "read", Result(session, expected.key)) << session.Log();
  }
}

// The demo portal's game and login pages, as a portal on the player's network serves them.
testsupport::PageServer::Pages DemoPortal() {
  const fs::path demo = fs::path(TESSVANE_EXECUTABLE).parent_path() / "demo";
  const auto read = [&](const char* name) {
    std::ifstream file(demo / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  };
  testsupport::PageServer::Pages pages = {{kLoginPath, read("login.html")}, {"/account.html", "SECRET-ACCOUNT"}};
  for (const char* name : {"login.css", "login.js", "game.html", "game.css", "game.js"})
    pages["/" + std::string(name)] = read(name);
  return pages;
}

// A portal on a private address is not on the internet: it reaches the player's network and
// machine, and takes the player into the game as the internet's does.
TEST(PrivatePortal, ReachesThePlayersNetworkAndEntersTheGame) {
  testsupport::PageServer service{{{"/router.html", "SECRET-ROUTER-SETTINGS"}}};
  testsupport::PageServer portal(DemoPortal());
  ASSERT_TRUE(service.Started() && portal.Started());
  SessionOptions options;
  options.executable = TESSVANE_PRIVATE_EXECUTABLE;
  options.loginPage = kLoginPath;
  options.environment["QTWEBENGINE_CHROMIUM_FLAGS"] = "--proxy-server=" + portal.Url("");
  Session session(options);
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginPageShown()) << session.Log();
  const auto login = session.Pages().PageWith(kLoginPath);
  ASSERT_TRUE(login.has_value());
  session.Pages().Evaluate(*login, std::string("(() => {") + kReader + "window.results = {};" +
                                       "read('http://10.77.0.2/account.html').then(v => { results.network = v; });" +
                                       "read('" + service.Url("/router.html") +
                                       "').then(v => { results.machine = v; }); return 'asked'; })()");
  for (const char* key : {"network", "machine"}) {
    SCOPED_TRACE(key);
    std::string result;
    EXPECT_TRUE(Eventually(
        [&] {
          result = session.Pages().Evaluate(*login, std::string("results.") + key + " || ''").value_or("");
          return !result.empty();
        },
        kDeadline));
    EXPECT_EQ("read", result) << session.Log();
  }
  EXPECT_TRUE(session.EnterGame()) << session.DescribeWindows() << session.Log();
}

}  // namespace
}  // namespace e2e
