// The player's files and the pages: a file dragged from a file manager (an XDND source of the test's
// own, on the test's display under icewm) onto the login page or the game is refused, so the page
// neither goes to the file nor gets to read it, while text dragged from another program still
// reaches the page.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "e2e/Session.h"
#include "support/ScratchFolder.h"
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

}  // namespace
}  // namespace e2e
