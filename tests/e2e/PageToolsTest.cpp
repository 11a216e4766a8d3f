// The menu's screenshot and cache clearing, with game pages of the test's own served over plain http
// to the real executable on a 1600x1000 display under icewm: a screenshot is read back from the
// player's pictures folder as an image (its size and its pixels against the colours the page
// paints), the title bar's word is read from the screen, and the cache clearing from what the server
// is asked for and what the page still finds of its login.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/MenuRows.h"
#include "e2e/Session.h"
#include "support/PageServer.h"
#include "support/Xdo.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testsupport::Xdo;

// Four colours split at the middle of the page's viewport, whatever its size.
constexpr char kQuadrantsPage[] = R"(<!doctype html><html><head><title>quadrants</title>
<style>html,body{margin:0;height:100%;overflow:hidden} div{position:fixed;width:50vw;height:50vh}</style></head><body>
<div style="left:0;top:0;background:#ff0000"></div><div style="left:50vw;top:0;background:#00ff00"></div>
<div style="left:0;top:50vh;background:#0000ff"></div><div style="left:50vw;top:50vh;background:#ffffff"></div>
</body></html>)";

// A page whose script the browser may keep for an hour; it notes the script's version, its login
// cookie and what it stored locally on its first visit.
constexpr char kCachedPage[] = R"(<!doctype html><html><head><title>cached</title><script src="/asset.js"></script>
<style>html,body{margin:0;height:100%;background:#ff0000}</style></head><body><script>
if (!localStorage.getItem('kept')) localStorage.setItem('kept', 'yes');
window.found = assetVersion + ' cookie=' + document.cookie + ' storage=' + localStorage.getItem('kept');
</script></body></html>)";

// A folder of the test's own, gone with it.
class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/tessvane-pictures-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~ScratchFolder() { fs::remove_all(path_); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The names of the files in `folder`, sorted; none when it is missing.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += "'" + name + "' ";
  return out;
}

// "Varnholt YYYY-MM-DD HH-MM-SS" for a moment of local time.
std::string ShotStem(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[64];
  std::strftime(text, sizeof text, "Varnholt %Y-%m-%d %H-%M-%S", &local);
  return text;
}

// An image file as ImageMagick reads it.
struct Picture {
  std::string path;
  std::string Size() const { return Xdo::Run({"identify", "-format", "%wx%h", path}); }
  int Width() const { return std::atoi(Size().c_str()); }
  int Height() const { return std::atoi(Size().substr(Size().find('x') + 1).c_str()); }
  std::string ColourAt(int x, int y) const {
    const std::string pixel = Xdo::Run({"convert", path, "-alpha", "off", "-crop",
                                        "1x1+" + std::to_string(x) + "+" + std::to_string(y), "-depth", "8", "txt:-"});
    const auto open = pixel.find('(', pixel.find('\n'));
    const auto close = pixel.find(')', open);
    return open == std::string::npos || close == std::string::npos ? "" : pixel.substr(open + 1, close - open - 1);
  }
};

class PageTools : public ::testing::Test {
 protected:
  SessionOptions Options(const std::string& picturesDir = "") {
    SessionOptions options;
    options.environment["HOME"] = home.Path();
    if (!picturesDir.empty()) options.configFiles["user-dirs.dirs"] = "XDG_PICTURES_DIR=\"" + picturesDir + "\"\n";
    return options;
  }

  // Logs in to the game page at `path` of the test's server, as a portal's login does.
  void EnterGameOn(Session& session, const std::string& path) {
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginPageShown()) << session.Log();
    ASSERT_TRUE(Eventually([&] { return Login(session, "document.readyState") == "complete"; }, kDeadline));
    Login(session, "(document.addEventListener('click', e => { e.preventDefault(); location.href = '" +
                       server.Url(path + "?client=2") + "'; }, true), 'armed')");
    session.ClickLoginPage(300, 200);
    ASSERT_TRUE(session.WaitForGameWindow()) << session.Log();
    page_ = path;
    ASSERT_TRUE(Eventually([&] { return Game(session, "document.readyState") == "complete"; }, kDeadline))
        << session.Log();
    const Rect window = session.GameWindowRect();
    ASSERT_TRUE(Eventually([&] { return Xdo::ColourAt(window.x + 100, window.y + 100) == "255,0,0"; }, kDeadline))
        << Xdo::ColourAt(window.x + 100, window.y + 100) << "\n"
        << session.DescribeWindows();
  }

  static std::string Evaluate(const Session& session, const std::string& part, const std::string& expression) {
    const auto page = session.Pages().PageWith(part);
    return page ? session.Pages().Evaluate(*page, expression).value_or("") : "";
  }
  static std::string Login(const Session& session, const std::string& expression) {
    return Evaluate(session, "login.html", expression);
  }
  std::string Game(const Session& session, const std::string& expression) const {
    return Evaluate(session, page_, expression);
  }

  void Choose(Session& session, const std::string& row) {
    session.ClickGameButton("menubtn");
    ASSERT_TRUE(Eventually([&] { return !Xdo::SearchByName("^Menu$").empty(); }, kDeadline));
    const auto at = std::find(kMenuRows.begin(), kMenuRows.end(), row) - kMenuRows.begin();
    for (int i = 0; i <= at; ++i) Xdo::Key("Down");
    Xdo::Key("Return");
  }

  // A row of the title bar where its word shows, beside the game's name, as the screen has it.
  static std::string TitleBarWord(const Session& session) {
    const Rect window = session.GameWindowRect();
    return Xdo::Run({"import", "-window", "root", "-crop",
                     "300x1+" + std::to_string(window.x + 160) + "+" + std::to_string(window.y + 16), "-depth", "8",
                     "txt:-"});
  }

  ScratchFolder home;
  testsupport::PageServer server{{{"/quadrants.html", kQuadrantsPage},
                                  {"/cached.html", kCachedPage},
                                  {"/asset.js", "window.assetVersion = 'first';"}},
                                 {{"/cached.html", "Cache-Control: no-store\r\nSet-Cookie: login=abc\r\n"},
                                  {"/asset.js", "Cache-Control: max-age=3600\r\n"}}};
  std::string page_;
};

// F12 and the menu's row each save the page as drawn, without the title bar, at its size in device
// pixels, into ~/Pictures/Varnholt (the desktop names no pictures folder here); a name already
// taken in that second gets a suffix and the file there is left as it was. The title bar says so,
// and stops saying so.
TEST_F(PageTools, ScreenshotsSaveThePageAsDrawnAndNeverOverwrite) {
  Session session(Options());
  EnterGameOn(session, "/quadrants.html");
  const std::string folder = home.Path() + "/Pictures/Varnholt";
  const std::string size = Game(session, "innerWidth * devicePixelRatio + 'x' + innerHeight * devicePixelRatio");
  const std::string quiet = TitleBarWord(session);

  Xdo::Key("F12");
  ASSERT_TRUE(Eventually([&] { return FilesIn(folder).size() == 1; }, kDeadline)) << session.Log();
  EXPECT_TRUE(Eventually([&] { return TitleBarWord(session) != quiet; }, kDeadline)) << "no word in the title bar";
  EXPECT_TRUE(Eventually([&] { return TitleBarWord(session) == quiet; }, kDeadline)) << "the word stayed";

  // Every name the menu's screenshot could take in the next seconds is taken already.
  const std::time_t now = std::time(nullptr);
  std::set<std::string> taken;
  for (std::time_t t = now; t < now + 15; ++t) {
    const std::string name = ShotStem(t) + ".png";
    if (FilesIn(folder)[0] == name) continue;
    std::ofstream(folder + "/" + name) << "the player's own file";
    taken.insert(name);
  }
  const size_t before = FilesIn(folder).size();
  ASSERT_NO_FATAL_FAILURE(Choose(session, "Screenshot"));
  ASSERT_TRUE(Eventually([&] { return FilesIn(folder).size() == before + 1; }, kDeadline)) << Joined(FilesIn(folder));
  std::vector<std::string> shots;
  for (const auto& name : FilesIn(folder)) {
    if (!taken.count(name)) shots.push_back(name);
  }
  ASSERT_EQ(2u, shots.size()) << Joined(FilesIn(folder));
  const auto suffixed = std::find_if(
      shots.begin(), shots.end(), [](const std::string& name) { return name.find(" (2).png") != std::string::npos; });
  ASSERT_NE(shots.end(), suffixed) << "the menu's screenshot took no suffix: " << Joined(shots);
  EXPECT_TRUE(taken.count(suffixed->substr(0, suffixed->size() - 8) + ".png")) << *suffixed;
  for (const auto& name : taken) {
    std::ifstream in(folder + "/" + name);
    EXPECT_EQ("the player's own file", std::string(std::istreambuf_iterator<char>(in), {})) << name;
  }

  for (const auto& name : shots) {
    SCOPED_TRACE(name);
    const Picture shot{folder + "/" + name};
    ASSERT_EQ(size, shot.Size());
    const int w = shot.Width(), h = shot.Height();
    EXPECT_EQ("255,0,0", shot.ColourAt(w / 4, h / 4));
    EXPECT_EQ("0,255,0", shot.ColourAt(3 * w / 4, h / 4));
    EXPECT_EQ("0,0,255", shot.ColourAt(w / 4, 3 * h / 4));
    EXPECT_EQ("255,255,255", shot.ColourAt(3 * w / 4, 3 * h / 4));
    EXPECT_EQ("255,0,0", shot.ColourAt(0, 0)) << "the title bar is in the picture";
  }
}

// A pictures folder that cannot be made (a file lies where its parent should be) is named in the
// title bar and on standard error, and no file is written anywhere.
TEST_F(PageTools, AFolderThatCannotBeWrittenIsNamedAndNothingIsSaved) {
  const std::string blocker = home.Path() + "/blocker";
  std::ofstream(blocker) << "a file, not a folder";
  const std::string pictures = blocker + "/Shots";
  Session session(Options(pictures));
  EnterGameOn(session, "/quadrants.html");
  const std::string quiet = TitleBarWord(session);

  Xdo::Key("F12");
  const std::string message = "Cannot save the screenshot in " + pictures;
  EXPECT_TRUE(Eventually([&] { return session.Log().find(message) != std::string::npos; }, kDeadline)) << session.Log();
  EXPECT_TRUE(Eventually([&] { return TitleBarWord(session) != quiet; }, kDeadline)) << "no word in the title bar";
  EXPECT_TRUE(fs::is_regular_file(blocker));
  EXPECT_TRUE(FilesIn(home.Path() + "/Pictures").empty()) << "saved elsewhere: " << Joined(FilesIn(home.Path()));
}

// The engine's cache answers a reload with the script it keeps, until the menu's clearing: the game
// then comes back with the script the site deployed meanwhile, fetched again, and still logged in,
// its cookie sent and its local storage kept.
TEST_F(PageTools, ClearingTheCacheFetchesTheNewFilesAndKeepsTheLogin) {
  Session session(Options());
  EnterGameOn(session, "/cached.html");
  const std::string loggedIn = " cookie=login=abc storage=yes";
  ASSERT_TRUE(Eventually([&] { return Game(session, "window.found") == "first" + loggedIn; }, kDeadline))
      << Game(session, "window.found");
  server.SetPage("/asset.js", "window.assetVersion = 'second';");
  const size_t fetched = server.Requests("/asset.js").size();
  const size_t visits = server.Requests("/cached.html").size();

  Game(session, "(location.reload(), 'reloading')");
  ASSERT_TRUE(Eventually([&] { return server.Requests("/cached.html").size() > visits; }, kDeadline));
  ASSERT_TRUE(Eventually([&] { return Game(session, "window.found") == "first" + loggedIn; }, kDeadline))
      << "the cache did not keep the script: " << Game(session, "window.found");
  EXPECT_EQ(fetched, server.Requests("/asset.js").size());

  ASSERT_NO_FATAL_FAILURE(Choose(session, "Clear cache and reload"));
  EXPECT_TRUE(Eventually([&] { return Game(session, "window.found") == "second" + loggedIn; }, kDeadline))
      << Game(session, "window.found") << "\n"
      << session.Log();
  ASSERT_GT(server.Requests("/asset.js").size(), fetched);
  EXPECT_NE(std::string::npos, server.Requests("/cached.html").back().find("login=abc"))
      << server.Requests("/cached.html").back();
}

}  // namespace
}  // namespace e2e
