// The player's files: a file dragged from a file manager (an XDND source of the test's own, on the
// test's display under icewm) onto the login page or the game is refused, so the page neither goes
// to the file nor gets to read it, while text dragged from another program still reaches the page;
// and the data folder on a disk that fills up while the player plays.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "e2e/Session.h"
#include "support/PageServer.h"
#include "support/ScratchFolder.h"
#include "support/Xdo.h"
#include "support/XdndSource.h"

namespace e2e {
namespace {

using testsupport::XdndSource;

constexpr std::chrono::milliseconds kDragDeadline{15000};

// Notes every drag event the page gets, with the types it carries, takes every drop, and reads
// each file a drop hands it.
constexpr char kListen[] = R"((() => {
  window.seen = []; window.read = 'nothing';
  for (const type of ['dragenter', 'dragover', 'drop'])
    addEventListener(type, e => {
      seen.push(type + ':' + Array.from(e.dataTransfer.types).join('+'));
      e.preventDefault();
      if (type === 'drop') for (const file of e.dataTransfer.files) file.text().then(t => window.read = t);
    }, true);
  return 'listening';
})())";

// A file of the player's that no page may have.
class PlayerFile {
 public:
  PlayerFile() { std::ofstream(path_) << "the player's own words"; }
  XdndSource::Offer Offer() const { return {{"text/uri-list", "file://" + path_.string() + "\r\n"}}; }

 private:
  testsupport::ScratchFolder scratch_{"player-file"};
  std::filesystem::path path_ = scratch_.Path() / "secret.txt";
};

Rect Centre(const Rect& window) { return Rect{window.x + window.width / 2, window.y + window.height / 2, 0, 0}; }

void ExpectRefused(const XdndSource::Outcome& outcome) {
  EXPECT_NE(0u, outcome.target) << "no window taking drags under the point";
  EXPECT_TRUE(outcome.answered) << "the program did not answer every position";
  EXPECT_FALSE(outcome.acceptedWhileOver) << "the program offered to take the file";
  EXPECT_TRUE(outcome.finished) << "the program did not end the drop";
  EXPECT_FALSE(outcome.accepted) << "the program took the file";
}

std::string Evaluate(const Session& session, const std::string& page, const std::string& expression) {
  const auto found = session.Pages().PageWith(page);
  return found ? session.Pages().Evaluate(*found, expression).value_or("") : "";
}

// No page of the program shows the file, and the page in `part` is still there, for a while.
bool NoPageGoesToTheFile(const Session& session, const std::string& part) {
  return HoldsFor(
      [&] {
        for (const auto& page : session.Pages().Pages())
          if (page.url.find("secret.txt") != std::string::npos) return false;
        return session.Pages().PageWith(part).has_value();
      },
      kNothingMoreSpan);
}

TEST(FileDrop, AFileDroppedOnTheLoginPageOrTheGameIsRefusedAndNeverReachesThePage) {
  PlayerFile file;
  Session session;
  ASSERT_TRUE(session.WaitForLoginPageShown()) << session.Log();

  // The demo portal is itself a file: page, so the engine would go to a dropped file unasked.
  const Rect login = Centre(session.LoginWindowRect());
  ExpectRefused(XdndSource::Drag(file.Offer(), login.x, login.y, kDragDeadline));
  EXPECT_TRUE(NoPageGoesToTheFile(session, "login.html")) << session.Log();

  ASSERT_TRUE(session.EnterGame()) << session.Log();
  ASSERT_TRUE(PagePainted(session.Pages(), "game.html", kDeadline)) << session.Log();
  ASSERT_EQ("listening", Evaluate(session, "game.html", kListen));
  const Rect game = Centre(session.GameWindowRect());
  ExpectRefused(XdndSource::Drag(file.Offer(), game.x, game.y, kDragDeadline));
  EXPECT_TRUE(NoPageGoesToTheFile(session, "game.html")) << session.Log();
  EXPECT_EQ("", Evaluate(session, "game.html", "seen.join(' ')")) << "the page saw the drag";
  EXPECT_EQ("nothing", Evaluate(session, "game.html", "read"));

  // Text from another program is the page's to take, as in a browser: drags do reach the page.
  const XdndSource::Outcome text =
      XdndSource::Drag({{"text/plain", "a note"}, {"UTF8_STRING", "a note"}}, game.x, game.y, kDragDeadline);
  EXPECT_TRUE(text.accepted) << "the page did not take text";
  EXPECT_TRUE(Eventually(
      [&] {
        return Evaluate(session, "game.html", "seen.filter(s => s.startsWith('drop:')).join(' ')") == "drop:text/plain";
      },
      kDeadline))
      << Evaluate(session, "game.html", "seen.join(' ')");
}

// ---- the data folder on a full disk

// A file system of the test's own, a tmpfs mounted on a folder of its own while the object lives (the
// tests run as root), which the test fills to the last byte when it likes.
class SmallDisk {
 public:
  SmallDisk() { mounted_ = mount("tmpfs", scratch_.Path().c_str(), "tmpfs", 0, "size=256m,mode=0755") == 0; }
  ~SmallDisk() {
    if (mounted_) umount2(scratch_.Path().c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  std::string Path() const { return scratch_.Path().string(); }
  // To the last byte: large blocks first, then single bytes.
  void Fill() const {
    std::ofstream filler(scratch_.Path() / "filler", std::ios::binary);
    const std::string block(1 << 16, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
    std::ofstream last(scratch_.Path() / "filler-last", std::ios::binary);
    while (last.put('f') && last.flush()) {
    }
  }
  void Free() const {
    std::filesystem::remove(scratch_.Path() / "filler");
    std::filesystem::remove(scratch_.Path() / "filler-last");
  }

 private:
  testsupport::ScratchFolder scratch_{"small-disk"};
  bool mounted_ = false;
};

constexpr char kStorePage[] = "<!doctype html><title>store</title><p>store</p>";

bool Says(const Session& session, const std::string& what) {
  return Eventually([&] { return session.Log().find(what) != std::string::npos; }, kDeadline);
}

// The disk fills up while the player is logged in to a portal: the engine keeps the new login (a
// cookie) and the page's storage in memory, so the page still has them; the player is told at once
// that the disk is full and nothing can be saved, and a change of the settings says so too (not that
// a permission is missing). Space freed soon after, before the engine writes the login out, saves it
// for the next launch. (Left full, the engine's write fails and the login is gone for good.)
TEST(FullDisk, ThePlayerIsToldAtOnceAndSpaceFreedSoonKeepsTheLogin) {
  testsupport::PageServer server(testsupport::PageServer::Pages{{"/game.html", kStorePage}});
  SmallDisk disk;
  ASSERT_TRUE(disk.Mounted()) << "a tmpfs of the test's own needs the tests to run as root";
  SessionOptions options;
  options.config = disk.Path() + "/config";
  const std::string readBack = "document.cookie + ' ' + localStorage.getItem('server')";
  {
    Session session(options);
    ASSERT_TRUE(session.WaitForLoginPageShown()) << session.Log();
    Evaluate(session, "login.html",
             "(document.addEventListener('click', e => { e.preventDefault(); location.href = '" +
                 server.Url("/game.html?client=2") + "'; }, true), 'armed')");
    session.ClickLoginPage(300, 200);
    ASSERT_TRUE(session.WaitForGameWindow()) << session.Log();
    ASSERT_TRUE(
        Eventually([&] { return Evaluate(session, "game.html", "document.readyState") == "complete"; }, kDeadline));

    disk.Fill();
    EXPECT_EQ("player=alice north-7", Evaluate(session, "game.html",
                                               "(document.cookie = 'player=alice; max-age=86400; path=/', "
                                               "localStorage.setItem('server', 'north-7'), " +
                                                   readBack + ")"));
    EXPECT_TRUE(Says(session, "the disk holding the data folder " + options.config + "/ is full")) << session.Log();
    testsupport::Xdo::Run({"xdotool", "windowactivate", "--sync", std::to_string(session.GameWindow())});
    testsupport::Xdo::Key("ctrl+plus");
    EXPECT_TRUE(Says(session, "tessvane.ini: cannot save 127.0.0.1=110 (error 112, the disk is full)"))
        << session.Log();
    EXPECT_EQ("player=alice north-7", Evaluate(session, "game.html", readBack)) << "kept while tessvane runs";

    disk.Free();
    kill(session.Process().Pid(), SIGTERM);
    EXPECT_EQ(std::optional<int>(0), session.Process().WaitForExit(kDeadline)) << session.Log();
  }
  Session next(options);
  ASSERT_TRUE(next.WaitForLoginPageShown()) << next.Log();
  Evaluate(next, "login.html", "(location.href = '" + server.Url("/game.html") + "', 'going')");
  ASSERT_TRUE(Eventually([&] { return Evaluate(next, "game.html", "document.readyState") == "complete"; }, kDeadline));
  EXPECT_EQ("player=alice north-7", Evaluate(next, "game.html", readBack)) << "the login of the session before";
}

}  // namespace
}  // namespace e2e
