// The game's sound as a player hears it, with the real executable playing into a PulseAudio server
// of the test's own on a 1280x800 display under icewm with its notification area: the boss key
// silences the game and bringing the game back brings its sound back, a minimised game keeps
// playing, and Ctrl+M and the title bar's speaker button mute and unmute it, a choice that outlives
// the game window. What the player hears is read from the sound server: the engine's stream and the
// samples its sink plays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "e2e/Session.h"
#include "support/PageServer.h"
#include "support/SoundServer.h"
#include "support/VirtualDisplay.h"
#include "support/WindowSearch.h"
#include "support/Xdo.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;
using testsupport::SoundServer;
using testsupport::Xdo;

// A game page that plays a steady tone from the player's first click on, as games start their
// music once the browser lets them.
constexpr char kTonePage[] = R"(<!doctype html><html><head><title>tone</title>
<style>html,body{margin:0;height:100%;background:#235}</style></head><body><script>
window.state = 'waiting';
addEventListener('click', () => {
  if (window.ctx) return;
  window.ctx = new AudioContext();
  const tone = ctx.createOscillator(), volume = ctx.createGain();
  tone.frequency.value = 440;
  volume.gain.value = 0.3;
  tone.connect(volume).connect(ctx.destination);
  tone.start();
  ctx.onstatechange = () => { state = ctx.state; };
  state = ctx.state;
});
</script></body></html>)";

// A tone at 0.3 of full scale peaks near 9800; anything above this is the tone, not a rounding.
constexpr int kAudible = 2000;
// How long one reading of the sink listens.
constexpr milliseconds kListen{400};

// Where the speaker button's face shows its state, off its glyph: from the game window's top-right
// corner. Muted, the face is tinted with the skin's gold (more red than blue); otherwise it shows
// the title bar's blue-grey, lit or not.
constexpr int kMuteFaceFromRight = 249;
constexpr int kMuteFaceY = 16;

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class GameSound : public ::testing::Test {
 protected:
  static SessionOptions PlayingInto(const SoundServer& sound) {
    SessionOptions options;
    options.environment = sound.ClientEnvironment();
    return options;
  }

  void SetUp() override {
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(sound.Start()) << sound.Report();
    session = std::make_unique<Session>(PlayingInto(sound));
    ASSERT_TRUE(session->WaitForStartWindow() && session->WaitForLoginWindow()) << session->Log();
  }

  // The player's click on the login page, once it shows, takes it to the tone page as a game
  // address, as a portal's does; the game window opens on it.
  void EnterGame() {
    ASSERT_TRUE(session->WaitForLoginPageShown()) << session->Log();
    ASSERT_TRUE(Eventually([&] { return Login("document.readyState") == "complete"; }, kDeadline)) << session->Log();
    Login("(document.addEventListener('click', e => { e.preventDefault(); location.href = '" +
          server.Url("/tone.html?client=2") + "'; }, true), 'armed')");
    session->ClickLoginPage(300, 200);
    ASSERT_TRUE(session->WaitForGameWindow()) << session->Log();
    // The login browser went on to the game address too, until the program took it back to the
    // login page: the game page is then the only page there.
    ASSERT_TRUE(Eventually(
        [&] {
          int onGame = 0;
          for (const auto& page : session->Pages().Pages()) onGame += page.url.find("tone.html") != std::string::npos;
          return onGame == 1 && Login("document.readyState") == "complete" && Game("document.readyState") == "complete";
        },
        kDeadline))
        << session->Log();
    ASSERT_TRUE(Eventually([&] { return Xdo::ColourAt(Middle().first, Middle().second) == "34,51,85"; }, kDeadline))
        << "the tone page never showed";
    ASSERT_TRUE(PagePainted(session->Pages(), "tone.html", kDeadline)) << session->Log();
  }

  // The player's click into the game starts its music.
  void StartTheMusic() {
    Xdo::Click(Middle().first, Middle().second);
    ASSERT_TRUE(Eventually([&] { return Game("state") == "running"; }, kDeadline)) << Game("state") << "\n"
                                                                                   << session->Log();
  }

  std::pair<int, int> Middle() const {
    const Rect window = session->GameWindowRect();
    return {window.x + window.width / 2, window.y + window.height / 2};
  }

  std::string Evaluate(const std::string& part, const std::string& expression) const {
    const auto page = session->Pages().PageWith(part);
    return page ? session->Pages().Evaluate(*page, expression).value_or("") : "";
  }
  std::string Login(const std::string& expression) const { return Evaluate("login.html", expression); }
  std::string Game(const std::string& expression) const { return Evaluate("tone.html", expression); }

  // The engine plays a stream that is neither muted nor paused, and the sink sounds the tone.
  bool Heard() const {
    bool playing = false;
    for (const auto& stream : sound.Streams()) playing = playing || stream.Playing();
    return playing && sound.LoudestSampleOver(kListen) > kAudible;
  }

  // Every stream the engine keeps is muted or paused, if it keeps one at all, and the sink is
  // silent.
  bool Silent() const {
    for (const auto& stream : sound.Streams()) {
      if (stream.Playing()) return false;
    }
    return sound.LoudestSampleOver(kListen) == 0;
  }

  bool EventuallyHeard() const {
    return Eventually([&] { return Heard(); }, kDeadline);
  }
  bool EventuallySilent() const {
    return Eventually([&] { return Silent(); }, kDeadline);
  }

  std::string Heard(const char* when) const {
    return std::string(when) + ": " + testsupport::Describe(sound.Streams()) + ", loudest sample " +
           std::to_string(sound.LoudestSampleOver(kListen));
  }

  // The speaker button as the player sees it.
  bool MutedLook() const {
    const Rect window = session->GameWindowRect();
    int r = 0, g = 0, b = 0;
    char comma = 0;
    std::istringstream(Xdo::ColourAt(window.x + window.width - kMuteFaceFromRight, window.y + kMuteFaceY)) >> r >>
        comma >> g >> comma >> b;
    return r > b;
  }

  testsupport::PageServer server{{{"/tone.html", kTonePage}}};
  SoundServer sound;
  std::unique_ptr<Session> session;
};

enum class BossWay { ButtonThenIcon, HotKeyTwice };

struct BossCase {
  const char* name;
  BossWay way;
};

class BossKeySound : public GameSound, public ::testing::WithParamInterface<BossCase> {
 protected:
  unsigned long TrayIcon() const {
    for (unsigned long window : testsupport::WindowSearch::Visible("^tessvane$", session->Process().Pid())) {
      const Rect where = Session::WindowRect(window);
      if (where.width <= 32 && where.height <= 32 && where.y >= 800 - 32) return window;
    }
    return 0;
  }

  void Hide() {
    GetParam().way == BossWay::HotKeyTwice ? (void)Xdo::Key("ctrl+alt+b") : session->ClickGameButton("bosskeybtn");
    ASSERT_TRUE(Eventually([&] { return session->GameWindow() == 0 && TrayIcon() != 0; }, kDeadline));
  }

  void Restore() {
    if (GetParam().way == BossWay::HotKeyTwice) {
      Xdo::Key("ctrl+alt+b");
    } else {
      const Rect icon = Session::WindowRect(TrayIcon());
      Xdo::Click(icon.x + icon.width / 2, icon.y + icon.height / 2);
    }
    ASSERT_TRUE(Eventually([&] { return session->GameWindow() != 0; }, kDeadline));
  }
};

// Twice, so the second hiding finds the sound the first restore brought back.
TEST_P(BossKeySound, HidingSilencesTheGameAndBringingItBackBringsItsSoundBack) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_NO_FATAL_FAILURE(StartTheMusic());
  ASSERT_TRUE(EventuallyHeard()) << Heard("before hiding") << sound.Report();
  for (int cycle = 1; cycle <= 2; ++cycle) {
    ASSERT_NO_FATAL_FAILURE(Hide());
    EXPECT_TRUE(EventuallySilent()) << Heard("hidden") << " in cycle " << cycle;
    ASSERT_NO_FATAL_FAILURE(Restore());
    EXPECT_TRUE(EventuallyHeard()) << Heard("back") << " in cycle " << cycle;
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, BossKeySound,
                         ::testing::Values(BossCase{"ButtonThenIcon", BossWay::ButtonThenIcon},
                                           BossCase{"HotKeyTwice", BossWay::HotKeyTwice}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSound, AMinimisedGameKeepsPlaying) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_NO_FATAL_FAILURE(StartTheMusic());
  ASSERT_TRUE(EventuallyHeard()) << Heard("shown") << sound.Report();
  const unsigned long game = session->GameWindow();
  session->ClickGameButton("minbtn");
  ASSERT_TRUE(Eventually(
      [&] {
        return session->GameWindow() == 0 &&
               Xdo::Run({"xprop", "-id", std::to_string(game), "_NET_WM_STATE"}).find("_NET_WM_STATE_HIDDEN") !=
                   std::string::npos;
      },
      kDeadline));
  // Long enough for a hiding's muting to have reached the sound server.
  EXPECT_TRUE(HoldsFor([&] { return Heard(); }, milliseconds(3000))) << Heard("minimised");
}

// On a desktop whose taskbar has no notification area the boss key minimises the game instead of
// hiding it; it is still the boss key, and the game is silent until its taskbar button brings it
// back.
class GameSoundWithoutNotificationArea : public GameSound {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.Start());
    const char* previous = std::getenv("DISPLAY");
    previous_ = previous ? previous : "";
    setenv("DISPLAY", display.Name().c_str(), 1);
    GameSound::SetUp();
  }
  void TearDown() override {
    session.reset();
    setenv("DISPLAY", previous_.c_str(), 1);
  }

  testsupport::VirtualDisplay display{testsupport::VirtualDisplay::WindowManager::IceWmWithoutTray};
  std::string previous_;
};

TEST_F(GameSoundWithoutNotificationArea, TheBossKeysMinimisingSilencesTheGameUntilItComesBack) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_NO_FATAL_FAILURE(StartTheMusic());
  ASSERT_TRUE(EventuallyHeard()) << Heard("shown") << sound.Report();
  session->ClickGameButton("bosskeybtn");
  ASSERT_TRUE(Eventually([&] { return session->GameWindow() == 0; }, kDeadline));
  EXPECT_TRUE(EventuallySilent()) << Heard("minimised by the boss key");
  Xdo::Click(400, testsupport::VirtualDisplay::kHeight - 12);
  ASSERT_TRUE(Eventually([&] { return session->GameWindow() != 0; }, kDeadline)) << session->DescribeWindows();
  EXPECT_TRUE(EventuallyHeard()) << Heard("back from the taskbar");
}

enum class MuteWay { CtrlM, SpeakerButton };

struct MuteCase {
  const char* name;
  MuteWay way;
};

class MuteSound : public GameSound, public ::testing::WithParamInterface<MuteCase> {
 protected:
  void Toggle() {
    if (GetParam().way == MuteWay::SpeakerButton) return session->ClickGameButton("mutebtn");
    // The keyboard belongs to the game page, which the player clicks into first.
    Xdo::Click(Middle().first, Middle().second);
    Xdo::Key("ctrl+m");
  }
};

// Muted by the player, the game stays silent when the boss key brings it back; the button wears
// the muted look whichever way the player muted.
TEST_P(MuteSound, MutesAndUnmutesAndTheBossKeyKeepsThePlayersChoice) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  ASSERT_NO_FATAL_FAILURE(StartTheMusic());
  ASSERT_TRUE(EventuallyHeard()) << Heard("before muting") << sound.Report();
  EXPECT_FALSE(MutedLook());

  Toggle();
  EXPECT_TRUE(EventuallySilent()) << Heard("muted");
  EXPECT_TRUE(Eventually([&] { return MutedLook(); }, kDeadline));

  session->ClickGameButton("bosskeybtn");
  ASSERT_TRUE(Eventually([&] { return session->GameWindow() == 0; }, kDeadline));
  Xdo::Key("ctrl+alt+b");
  ASSERT_TRUE(Eventually([&] { return session->GameWindow() != 0; }, kDeadline));
  EXPECT_TRUE(HoldsFor([&] { return Silent(); }, milliseconds(2000))) << Heard("back from the boss key, muted");
  EXPECT_TRUE(MutedLook());

  Toggle();
  EXPECT_TRUE(EventuallyHeard()) << Heard("unmuted");
  EXPECT_TRUE(Eventually([&] { return !MutedLook(); }, kDeadline));
}

INSTANTIATE_TEST_SUITE_P(Ways, MuteSound,
                         ::testing::Values(MuteCase{"CtrlM", MuteWay::CtrlM},
                                           MuteCase{"SpeakerButton", MuteWay::SpeakerButton}),
                         [](const auto& info) { return std::string(info.param.name); });

// The choice outlives the game window: back at the login page and into the game again, the new
// game starts silent with the button muted, and one press brings the sound.
TEST_F(GameSound, TheMuteChoiceOutlivesARoundTrip) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  session->ClickGameButton("mutebtn");
  ASSERT_TRUE(Eventually([&] { return MutedLook(); }, kDeadline));
  session->ClickGameButton("closebtn");
  ASSERT_TRUE(Eventually([&] { return session->GameWindow() == 0 && session->LoginWindow() != 0; }, kDeadline));

  ASSERT_NO_FATAL_FAILURE(EnterGame());
  EXPECT_TRUE(Eventually([&] { return MutedLook(); }, kDeadline));
  ASSERT_NO_FATAL_FAILURE(StartTheMusic());
  EXPECT_TRUE(HoldsFor([&] { return Silent(); }, milliseconds(2000))) << Heard("new game, muted");
  Xdo::Key("ctrl+m");
  EXPECT_TRUE(EventuallyHeard()) << Heard("unmuted");
}

// The choice is kept in the player's settings file: written as the player mutes, and read by the
// next launch given that file, whose game starts silent with the button muted.
TEST_F(GameSound, TheMuteChoiceOutlivesALaunch) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  session->ClickGameButton("mutebtn");
  ASSERT_TRUE(Eventually([&] { return MutedLook(); }, kDeadline));
  const std::string settings = session->ConfigFolder() + "/tessvane.ini";
  EXPECT_TRUE(Eventually([&] { return ReadFile(settings).find("Mute=1") != std::string::npos; }, kDeadline))
      << ReadFile(settings);

  SessionOptions again = PlayingInto(sound);
  again.configFiles["tessvane.ini"] = ReadFile(settings);
  session.reset();
  session = std::make_unique<Session>(again);
  ASSERT_TRUE(session->WaitForStartWindow() && session->WaitForLoginWindow()) << session->Log();
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  EXPECT_TRUE(Eventually([&] { return MutedLook(); }, kDeadline));
  ASSERT_NO_FATAL_FAILURE(StartTheMusic());
  EXPECT_TRUE(HoldsFor([&] { return Silent(); }, milliseconds(2000))) << Heard("next launch, muted");
}

}  // namespace
}  // namespace e2e
