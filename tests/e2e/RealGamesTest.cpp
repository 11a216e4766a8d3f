// Real games as players play them, with the real executable on a 1600x1000 display under icewm: a
// portal of the test's own (the main configuration, its login host answered by the test's server)
// whose Enter leads to a Phaser, a heavy PixiJS 8 or a three.js game (tests/pages, pinned from npm),
// on each graphics path the settings file can name. What the player sees and hears is read as the
// player meets it: the game's canvas on the screen, drawing and moving; the keyboard the game has as
// soon as it is entered, without a click; a click on the game's canvas; and the tone that click starts,
// as the test's own sound server plays it.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Session.h"
#include "support/PageServer.h"
#include "support/SoundServer.h"
#include "support/Xdo.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using testsupport::SoundServer;
using testsupport::Xdo;

constexpr char kLoginPath[] = "/pc_game_qorm.php";

// What the pages' band at the left of the canvas shows (tests/pages/README.md): the game's state.
using Colour = std::array<int, 3>;
constexpr Colour kStarted{30, 90, 60};
constexpr Colour kAfterKey{90, 60, 30};
constexpr Colour kAfterClick{60, 30, 90};
// A canvas drawn through a colour-managed renderer may land a step or two off the page's own value.
constexpr int kColourSlack = 4;

// The tone at 0.3 of full scale peaks near 9800; anything above this is the tone.
constexpr int kAudible = 2000;
constexpr milliseconds kListen{400};

// A heavy game on a slow path draws a few frames a second; it is given this long to show each step.
constexpr milliseconds kGameDeadline{40000};
// On the software path every game draws at least this many frames a second: a tab draws 60, and a
// loaded machine's share of that stays well above it.
constexpr double kPlayable = 15;

std::string FileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The portal: the demo portal's login page under the main configuration's login address, whose Enter
// goes to game.html beside it, here the real game `game`, with the libraries its page loads.
testsupport::PageServer::Pages Portal(const std::string& game) {
  const fs::path demo = fs::path(TESSVANE_EXECUTABLE).parent_path() / "demo";
  const fs::path pages = TESSVANE_TEST_PAGES;
  testsupport::PageServer::Pages served = {{kLoginPath, FileText(demo / "login.html")},
                                           {"/game.html", FileText(pages / "games" / (game + ".html"))}};
  for (const char* name : {"login.css", "login.js"}) served["/" + std::string(name)] = FileText(demo / name);
  std::istringstream libraries(FileText(pages / "libraries.txt"));
  for (std::string line; std::getline(libraries, line);) {
    std::istringstream fields(line);
    std::string name, file;
    if (line.starts_with('#') || !(fields >> name >> file)) continue;
    served["/lib/" + name] = FileText(pages / file);
  }
  return served;
}

bool LibrariesInstalled() {
  return fs::is_regular_file(fs::path(TESSVANE_TEST_PAGES) / "node_modules" / ".tessvane-lock");
}

std::optional<Colour> ParseColour(const std::string& text) {
  Colour colour{};
  char comma = 0;
  std::istringstream in(text);
  if (!(in >> colour[0] >> comma >> colour[1] >> comma >> colour[2])) return std::nullopt;
  return colour;
}

bool Near(const std::optional<Colour>& seen, const Colour& wanted) {
  if (!seen) return false;
  for (int i = 0; i < 3; ++i) {
    if (std::abs((*seen)[i] - wanted[i]) > kColourSlack) return false;
  }
  return true;
}

// A digest of what the screen shows in a rectangle: it changes when anything in it moves.
std::string Digest(const Rect& r) {
  return Xdo::Run(
      {"import", "-window", "root", "-crop",
       std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" + std::to_string(r.y),
       "-format", "%#", "info:-"});
}

struct RealGame {
  const char* name;  // the page, tests/pages/games/NAME.html
  // The renderer the game takes on each path: what the page draws with when the engine gives it
  // WebGL, and when it does not.
  const char* softwareRenderer;
  const char* openGlRenderer;
};

struct Path {
  const char* name;
  const char* setting;  // Graphics= in the player's settings file
};

const RealGame kGames[] = {
    {"phaser", "canvas", "webgl"},
    {"pixi", "canvas", "webgl"},
    // three.js draws only through WebGL: on the software path a page has none, in a tab as here.
    {"three", nullptr, "webgl"},
};
const Path kPaths[] = {{"Software", "software"}, {"OpenGl", "opengl"}};

struct Case {
  RealGame game;
  Path path;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const RealGame& game : kGames) {
    for (const Path& path : kPaths) {
      if (std::string(path.setting) == "software" && !game.softwareRenderer) continue;
      cases.push_back({game, path});
    }
  }
  return cases;
}

class RealGames : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LibrariesInstalled()) << "the test pages' npm packages are missing: run scripts/setup";
    ASSERT_TRUE(portal.Started());
    ASSERT_TRUE(sound.Start()) << sound.Report();
    SessionOptions options;
    options.executable = TESSVANE_MAIN_EXECUTABLE;
    options.loginPage = kLoginPath;
    options.environment = sound.ClientEnvironment();
    // The configuration's login host is answered by the portal on this machine, as the engine's proxy.
    options.environment["QTWEBENGINE_CHROMIUM_FLAGS"] = "--proxy-server=" + portal.Url("");
    options.configFiles["tessvane.ini"] = std::string("[Settings]\nGraphics=") + GetParam().path.setting + "\n";
    session = std::make_unique<Session>(options);
    ASSERT_TRUE(session->WaitForStartWindow()) << session->Log();
  }

  std::string Game(const std::string& expression) const {
    const auto page = session->Pages().PageWith("game.html");
    return page ? session->Pages().Evaluate(*page, expression).value_or("") : "";
  }

  // The game page's area of the game window, below its title bar.
  Rect PageArea() const {
    const Rect window = session->GameWindowRect();
    return {window.x + 2, window.y + 32, window.width - 3, window.height - 34};
  }

  std::optional<Colour> Band() const {
    const Rect page = PageArea();
    return ParseColour(Xdo::ColourAt(page.x + page.width / 10, page.y + page.height / 2));
  }

  // Where the game's objects move: the middle of the canvas's right part.
  Rect Field() const {
    const Rect page = PageArea();
    return {page.x + page.width * 45 / 100, page.y + page.height / 4, page.width * 4 / 10, page.height / 2};
  }

  bool BandShows(const Colour& wanted, std::string* seen) const {
    return Eventually(
        [&] {
          const std::optional<Colour> band = Band();
          *seen = band
                      ? std::to_string((*band)[0]) + "," + std::to_string((*band)[1]) + "," + std::to_string((*band)[2])
                      : "nothing";
          return Near(band, wanted);
        },
        kGameDeadline);
  }

  // The game's own count of the frames it drew, over a second and a half by the page's clock.
  double FramesPerSecond() const {
    Game("window.counted = {frames: game.frames, at: performance.now()}");
    std::string rate;
    Eventually(
        [&] {
          rate = Game(
              "performance.now() - counted.at < 1500 ? '' : "
              "(game.frames - counted.frames) * 1000 / (performance.now() - counted.at)");
          return !rate.empty();
        },
        kDeadline);
    return std::atof(rate.c_str());
  }

  bool Heard() const {
    bool playing = false;
    for (const auto& stream : sound.Streams()) playing = playing || stream.Playing();
    return playing && sound.LoudestSampleOver(kListen) > kAudible;
  }

  std::string State() const {
    return Game("JSON.stringify(window.game)") + "\n" + session->DescribeWindows() + session->Log();
  }

  testsupport::PageServer portal{Portal(GetParam().game.name)};
  SoundServer sound;
  std::unique_ptr<Session> session;
};

TEST_P(RealGames, DrawsTakesTheKeyboardAtOnceAnswersAClickAndSounds) {
  const Case& c = GetParam();
  ASSERT_TRUE(session->EnterGame()) << session->DescribeWindows() << session->Log();
  ASSERT_TRUE(Eventually([&] { return Game("game.ready && game.frames > 3") == "true"; }, kGameDeadline)) << State();
  const bool software = std::string(c.path.setting) == "software";
  EXPECT_EQ(software ? c.game.softwareRenderer : c.game.openGlRenderer, Game("game.renderer")) << Game("game.library");
  if (software) {
    // At a browser's pace, or near it: an engine whose canvases wait on the browser process at every
    // sprite drew the PixiJS scene at 4 frames a second where a tab draws 60.
    EXPECT_LE(kPlayable, FramesPerSecond()) << Game("game.library");
  }

  // The player sees the game's own canvas: its band in its first colour, and its objects moving.
  std::string seen;
  // Without the canvas on the screen, nothing after this can be seen.
  ASSERT_TRUE(BandShows(kStarted, &seen)) << "the band shows " << seen << "\n" << State();
  const std::string field = Digest(Field());
  EXPECT_TRUE(Eventually([&] { return Digest(Field()) != field; }, kGameDeadline)) << "nothing moves\n" << State();

  // Entered, the game has the keyboard: a key reaches the game's own input without a click.
  Xdo::Key("k");
  EXPECT_TRUE(Eventually([&] { return Game("game.keys.join()") == "k"; }, kGameDeadline)) << State();
  EXPECT_TRUE(BandShows(kAfterKey, &seen)) << "after a key the band shows " << seen;

  // A click on the canvas reaches the game's pointer input, and starts its tone.
  const Rect page = PageArea();
  Xdo::Click(page.x + page.width * 2 / 3, page.y + page.height * 2 / 3);
  EXPECT_TRUE(Eventually([&] { return Game("game.clicks") == "1"; }, kGameDeadline)) << State();
  EXPECT_TRUE(BandShows(kAfterClick, &seen)) << "after a click the band shows " << seen;
  EXPECT_TRUE(Eventually([&] { return Heard(); }, kGameDeadline))
      << testsupport::Describe(sound.Streams()) << ", loudest sample " << sound.LoudestSampleOver(kListen) << ", "
      << Game("game.sound") << "\n"
      << sound.Report();
}

INSTANTIATE_TEST_SUITE_P(Games, RealGames, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.game.name) + info.param.path.name; });

}  // namespace
}  // namespace e2e
