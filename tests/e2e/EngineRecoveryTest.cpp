// The real executable on a 1600x1000 display under icewm, when its pages go wrong: a renderer
// killed under the login page or the game, a load that fails under a very long address, and
// hostile game addresses. The player gets the page back, or a page that says what happened
// and offers a link, and the program keeps running.
#include <gtest/gtest.h>
#include <signal.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "e2e/Session.h"
#include "support/RendererProcesses.h"
#include "support/Xdo.h"

namespace e2e {
namespace {

using testsupport::DevTools;
using testsupport::Xdo;

constexpr char kCrashText[] = "This page stopped working.";

// A page of the program's browsers, found by a part of its address.
class PageOf {
 public:
  PageOf(Session& session, std::string part) : session_(session), part_(std::move(part)) {}

  std::string Evaluate(const std::string& expression) const {
    const auto page = session_.Pages().PageWith(part_);
    return page ? session_.Pages().Evaluate(*page, expression).value_or("") : "";
  }

  // Leaves a mark in the document that only a fresh load of the page removes.
  bool Mark() const {
    return Eventually([&] { return Evaluate("window.tvMark = 'marked'") == "marked"; }, kDeadline);
  }

  // A fully loaded document of the page itself (not the crash page) that carries no mark.
  bool ShowsFreshPage() const {
    return Eventually(
        [&] {
          return Evaluate(
                     "typeof window.tvMark + ' ' + document.readyState + ' ' + "
                     "document.body.innerText.includes('" +
                     std::string(kCrashText) + "')") == "undefined complete false";
        },
        kDeadline);
  }

  bool ShowsCrashPage() const {
    return Eventually([&] { return Evaluate("document.body.innerText").find(kCrashText) != std::string::npos; },
                      kDeadline);
  }

  // Where the page's only link is, in page coordinates of its browser.
  bool LinkCentre(int& x, int& y) const {
    const std::string at = Evaluate(
        "(() => { const r = document.querySelector('a').getBoundingClientRect();"
        " return Math.round(r.x + r.width / 2) + ',' + Math.round(r.y + r.height / 2); })()");
    const auto comma = at.find(',');
    if (comma == std::string::npos) return false;
    x = std::atoi(at.c_str());
    y = std::atoi(at.c_str() + comma + 1);
    return true;
  }

 private:
  Session& session_;
  std::string part_;
};

std::string Geometry(const Rect& r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
         std::to_string(r.y);
}

// Mean brightness (0 black to 1 white) of a part of the screen, as a screenshot shows it.
double Brightness(const Rect& part) {
  const std::string shot = "/tmp/tessvane-e2e-part-" + std::to_string(getpid()) + ".png";
  Xdo::Run({"import", "-window", "root", "-crop", Geometry(part), "+repage", shot});
  const std::string mean = Xdo::Run({"convert", shot, "-format", "%[fx:mean]", "info:"});
  std::remove(shot.c_str());
  return mean.empty() ? 1.0 : std::atof(mean.c_str());
}

// Keeps a picture of a window in the folder $TESSVANE_E2E_SCREENSHOTS names, when it names one,
// for a person to look at.
void SaveScreenshot(const Rect& window, const std::string& name) {
  if (const char* folder = std::getenv("TESSVANE_E2E_SCREENSHOTS"))
    Xdo::Run(
        {"import", "-window", "root", "-crop", Geometry(window), "+repage", std::string(folder) + "/" + name + ".png"});
}

bool KillRenderers(Session& session) { return testsupport::SignalRenderers(session.Process().Pid(), SIGSEGV) > 0; }

std::string PageAddresses(const Session& session) {
  std::string addresses;
  for (const auto& page : session.Pages().Pages()) addresses += "page at " + page.url.substr(0, 120) + "\n";
  return addresses;
}

// The login page has loaded, its load event included. A script navigation started while the
// engine is still closing that load is at times dropped by the engine itself, with no error
// and no load event; the tests below start theirs only once the load is over.
bool LoginPageReady(Session& session) {
  return Eventually(
      [&] {
        return PageOf(session, "login.html")
                   .Evaluate(
                       "document.readyState + ' ' + (performance.getEntriesByType('navigation')[0].loadEventEnd > "
                       "0)") == "complete true";
      },
      kDeadline);
}

// Kills the renderers three times, the page coming back each time, then a fourth time, when
// the page that says so stays.
void CrashFourTimes(Session& session, const PageOf& page) {
  for (int kill = 1; kill <= 3; ++kill) {
    ASSERT_TRUE(page.Mark());
    ASSERT_TRUE(KillRenderers(session));
    ASSERT_TRUE(page.ShowsFreshPage()) << "kill " << kill << ": the page is back\n" << session.Log();
  }
  ASSERT_TRUE(KillRenderers(session));
  ASSERT_TRUE(page.ShowsCrashPage()) << session.Log();
}

TEST(RendererCrash, LoginPageComesBackThreeTimesThenOffersAReloadLinkThatWorks) {
  Session session;
  ASSERT_TRUE(session.WaitForLoginWindow());
  ASSERT_TRUE(LoginPageReady(session));
  const PageOf login(session, "login.html");

  CrashFourTimes(session, login);
  int x = 0, y = 0;
  ASSERT_TRUE(login.LinkCentre(x, y));
  const Rect window = session.LoginWindowRect();
  EXPECT_TRUE(Eventually(
      [&] {
        return Brightness({window.x + x - 15, window.y + y - 6, 30, 12}) >
               Brightness({window.x, window.y, 30, 30}) + 0.08;
      },
      kDeadline))
      << "the player sees the Reload button, brighter than the dark page around it";
  SaveScreenshot(window, "crash-page");
  session.ClickLoginPage(x, y);
  EXPECT_TRUE(login.ShowsFreshPage()) << "the Reload link brings the login page back";
  EXPECT_TRUE(session.EnterGame()) << "and the player can log in";
}

TEST(RendererCrash, GameComesBackThreeTimesThenOffersAReloadLinkThatWorks) {
  Session session;
  ASSERT_TRUE(session.WaitForLoginWindow());
  ASSERT_TRUE(session.EnterGame());
  const PageOf game(session, "game.html");
  ASSERT_TRUE(game.ShowsFreshPage());
  Rect window;
  ASSERT_TRUE(Eventually([&] { return (window = session.GameWindowRect()).width > 0; }, kDeadline));

  CrashFourTimes(session, game);
  EXPECT_EQ(window, session.GameWindowRect()) << "the game window stays where it was";
  int x = 0, y = 0;
  ASSERT_TRUE(game.LinkCentre(x, y));
  const Rect now = session.GameWindowRect();
  Xdo::Click(now.x + 1 + x, now.y + 32 + y);
  EXPECT_TRUE(game.ShowsFreshPage()) << "the Reload link brings the game back";
}

TEST(ErrorPage, ALongFailingAddressStaysInTheLoginWindowAndTheRetryButtonLoadsItAgainAtOnce) {
  Session session;
  ASSERT_TRUE(session.WaitForLoginWindow());
  ASSERT_TRUE(LoginPageReady(session));
  const PageOf error(session, "nowhere.invalid");
  ASSERT_EQ("going", PageOf(session, "login.html")
                         .Evaluate("(location.href = 'http://nowhere.invalid/' + 'long-'.repeat(400), 'going')"));
  std::string shown;
  const auto says = [&](const std::string& text) {
    return Eventually(
        [&] {
          shown = error.Evaluate("document.body.innerText");
          return shown.find("Failed to load URL") == 0 && shown.find(text) != std::string::npos;
        },
        kDeadline);
  };
  // The name does not resolve: the network is as good as down, and the page retries by itself. Its
  // notice counts the seconds down, so any count will do; the waits themselves are the engine
  // tests' to check.
  ASSERT_TRUE(says("Trying again by itself in ")) << "the page says: " << shown << "\n"
                                                  << PageAddresses(session) << session.Log();

  // Nothing sticks out sideways, the headline holds the address cut short, and the Retry button is
  // in view without scrolling.
  EXPECT_EQ("true", error.Evaluate("String(document.documentElement.scrollWidth <= innerWidth)"));
  EXPECT_EQ("610x390", error.Evaluate("innerWidth + 'x' + innerHeight"));
  EXPECT_EQ("true", error.Evaluate("String(document.querySelector('h1').getBoundingClientRect().height <= 100)"));
  int x = 0, y = 0;
  ASSERT_TRUE(error.LinkCentre(x, y));
  EXPECT_EQ("Retry", error.Evaluate("document.querySelector('a').innerText"));
  EXPECT_GT(x, 0);
  EXPECT_LT(y, 390);
  // And the player sees it there: a button brighter than the dark page around it.
  const Rect login = session.LoginWindowRect();
  EXPECT_TRUE(Eventually(
      [&] {
        return Brightness({login.x + x - 15, login.y + y - 6, 30, 12}) > Brightness({login.x, login.y, 30, 30}) + 0.08;
      },
      kDeadline))
      << "the Retry button is painted inside the login window";
  SaveScreenshot(login, "error-page");

  // A click does not wait for the next attempt: the wait after the second failure is four
  // seconds, the click brings the third within two.
  ASSERT_TRUE(says("Trying again by itself in 4 s")) << "the page says: " << shown << "\n"
                                                     << PageAddresses(session) << session.Log();
  ASSERT_TRUE(error.Mark());
  ASSERT_TRUE(error.LinkCentre(x, y));
  session.ClickLoginPage(x, y);
  EXPECT_TRUE(Eventually(
      [&] {
        return error.Evaluate("typeof window.tvMark + ' ' + document.body.innerText.includes('in 8 s')") ==
               "undefined true";
      },
      std::chrono::milliseconds(2000)))
      << "Retry loads the failed address again";

  // The whole address is a click away, wrapped in a box of its own that scrolls, and the button
  // stays in view under it.
  const std::string summary = error.Evaluate(
      "(() => { const r = document.querySelector('summary').getBoundingClientRect();"
      " return Math.round(r.x + 40) + ',' + Math.round(r.y + r.height / 2); })()");
  ASSERT_EQ(2, std::sscanf(summary.c_str(), "%d,%d", &x, &y)) << summary;
  session.ClickLoginPage(x, y);
  EXPECT_TRUE(Eventually(
      [&] {
        return error.Evaluate(
                   "String(document.querySelector('details').open && "
                   "document.querySelector('.full').innerText.length > 2000 && "
                   "document.querySelector('a.button').getBoundingClientRect().bottom <= innerHeight && "
                   "document.documentElement.scrollWidth <= innerWidth)") == "true";
      },
      std::chrono::milliseconds(3000)))
      << "the whole address shows and the button stays in view";
  SaveScreenshot(session.LoginWindowRect(), "error-page-full-address");
}

struct HostileGameAddress {
  const char* name;
  const char* query;  // JavaScript expression for what follows game.html?client=2&
};

const HostileGameAddress kHostileGameAddresses[] = {
    {"Long64k", "'a'.repeat(65536)"},
    {"EncodedNul", "'x=%00y'"},
    {"EncodedInvalidUtf8", "'x=%C3%28%FF'"},
    {"LoneSurrogate", "'x=\\ud800y'"},
};

void PrintTo(const HostileGameAddress& c, std::ostream* out) { *out << c.name; }

class HostileGameAddressTable : public ::testing::TestWithParam<HostileGameAddress> {};

TEST_P(HostileGameAddressTable, OpensTheGameWindowOnTheGamePage) {
  Session session;
  ASSERT_TRUE(session.WaitForLoginWindow());
  ASSERT_TRUE(LoginPageReady(session));
  const std::string go = std::string("location.href = 'game.html?client=2&' + ") + GetParam().query;

  ASSERT_EQ("going", PageOf(session, "login.html").Evaluate("(" + go + ", 'going')"));
  ASSERT_TRUE(session.WaitForGameWindow()) << session.Log();
  EXPECT_TRUE(Eventually([&] { return PageOf(session, "game.html").Evaluate("document.readyState") == "complete"; },
                         kDeadline));
  EXPECT_FALSE(session.Process().WaitForExit(std::chrono::milliseconds(500))) << "still running";
}

INSTANTIATE_TEST_SUITE_P(Addresses, HostileGameAddressTable, ::testing::ValuesIn(kHostileGameAddresses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
