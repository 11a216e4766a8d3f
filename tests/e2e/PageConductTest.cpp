// What a game page may and may not do, with pages of the test's own served over plain http to the
// real executable on a 1600x1000 display under icewm: no navigation starts another program or
// opens an address of the engine's own, every permission is answered at once, window.close() closes only the game
// window, the keyboard belongs to the game, alert/confirm/prompt put up the program's own dialog over the page's
// window, and the page's full-screen button is the game window's full screen. Outcomes are read as a player would: what
// the system's opener was asked, the page's own reports and the windows on the X server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/Session.h"
#include "support/ChildProcess.h"
#include "support/FakeOpener.h"
#include "support/PageServer.h"
#include "support/WindowSearch.h"
#include "support/Xdo.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;
using testsupport::FakeOpener;
using testsupport::Xdo;

// The game page: a pad filling the window whose click carries out `next` (a route to an address)
// once, a frame for the routes that need one, and a record of every key the page gets.
constexpr char kPlayPage[] = R"(<!doctype html><html><head><title>play</title>
<style>html,body{margin:0;height:100%;overflow:hidden}#pad{position:fixed;inset:0;background:#235}</style></head>
<body><div id="pad"></div><iframe id="frame" style="display:none"></iframe><script>
window.keys = []; window.clicks = 0; window.next = null; window.locks = [];
addEventListener('keydown', e => keys.push(e.key));
document.addEventListener('pointerlockchange', () => locks.push(document.pointerLockElement ? 'locked' : 'free'));
document.addEventListener('pointerlockerror', () => locks.push('error'));
const routes = {
  link: u => { const a = document.createElement('a'); a.href = u; document.body.appendChild(a); a.click(); },
  location: u => { location.href = u; },
  form: u => { const f = document.createElement('form'); f.method = 'post'; f.action = u;
               document.body.appendChild(f); f.submit(); },
  redirect: u => { location.href = '/redirect?to=' + encodeURIComponent(u); },
  iframe: u => { frame.src = u; },
  refresh: u => { document.head.insertAdjacentHTML('beforeend',
                    '<meta http-equiv="refresh" content="0;url=' + u + '">'); },
  frameRefresh: u => { frame.srcdoc = '<meta http-equiv="refresh" content="0;url=' + u + '">'; },
  popup: u => { window.open(u); },
  lock: () => { pad.requestPointerLock(); },
  close: () => { window.close(); },
  many: list => { list.forEach((u, i) => { const f = document.createElement('iframe'); f.src = u;
                  document.body.appendChild(f); }); location.href = list[list.length - 1]; },
};
pad.addEventListener('click', () => { clicks++; const n = next; next = null; if (n) routes[n.route](n.url); });
</script></body></html>)";

// A page that asks for a permission when told to, and for all of them as it loads when its
// address says "all"; it notes each answer and how long it took from request to answer.
constexpr char kAskPage[] = R"(<!doctype html><html><head><title>ask</title>
<style>html,body{margin:0;height:100%;background:#235}</style></head><body><script>
window.answers = {};
const refused = done => e => done(e && e.name ? e.name : 'denied');
const asks = {
  notifications: done => Notification.requestPermission().then(done),
  geolocation: done => navigator.geolocation.getCurrentPosition(
      () => done('granted'), e => done(e.code === 1 ? 'denied' : 'error-' + e.code)),
  camera: done => navigator.mediaDevices.getUserMedia({video: true}).then(() => done('granted'), refused(done)),
  microphone: done => navigator.mediaDevices.getUserMedia({audio: true}).then(() => done('granted'), refused(done)),
  screen: done => navigator.mediaDevices.getDisplayMedia({video: true}).then(() => done('granted'), refused(done)),
  clipboard: done => navigator.clipboard.readText().then(() => done('granted'), refused(done)),
  midi: done => navigator.requestMIDIAccess({sysex: true}).then(() => done('granted'), refused(done)),
  pointer: done => {
    document.addEventListener('pointerlockchange', () => done(document.pointerLockElement ? 'granted' : 'free'));
    document.addEventListener('pointerlockerror', () => done('denied'));
    document.body.requestPointerLock();
  },
};
function ask(name) {
  const t = performance.now();
  const done = outcome => { answers[name] = String(outcome) + ' ' + Math.round(performance.now() - t); };
  try { asks[name](done); } catch (e) { done('threw-' + e.name); }
}
if (location.pathname.includes('all')) Object.keys(asks).forEach(ask);
</script></body></html>)";

// A game page with dialogs and full screen: `later` calls a dialog once the evaluation that asks
// for it has returned (the page waits in the dialog), and notes what the dialog gave back; a click
// on the pad carries out `next` once; fullscreenchange is noted both ways.
constexpr char kDialogPage[] = R"(<!doctype html><html><head><title>dialogs</title>
<style>html,body{margin:0;height:100%;overflow:hidden}#pad{position:fixed;inset:0;background:#235}</style></head>
<body><div id="pad"></div><script>
window.results = []; window.changes = []; window.clicks = 0; window.next = null;
document.addEventListener('fullscreenchange', () => changes.push(document.fullscreenElement ? 'on' : 'off'));
function later(f) { setTimeout(() => results.push(String(f())), 0); }
function alerts(n) { later(() => { let shown = 0; for (let i = 0; i < n; ++i) { alert('Alert ' + i); shown++; }
                                   return 'done ' + shown; }); }
const actions = {
  fullscreen: () => pad.requestFullscreen().catch(e => changes.push('refused ' + e.name)),
  guard: () => addEventListener('beforeunload', e => { e.preventDefault(); e.returnValue = 'Stay?'; }),
};
pad.addEventListener('click', () => { clicks++; const n = next; next = null; if (n) actions[n](); });
</script></body></html>)";

// The colour of the test's pages, which shows once the engine has painted them.
constexpr char kPageColour[] = "34,51,85";

const char kArrows[] = "ArrowRight,ArrowLeft,ArrowUp,ArrowDown";

// A player with a fake system opener on PATH and the test's pages on a local server, in the game
// once EnterGameOn has taken the login page to a game address of those pages.
class GamePage : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Started()); }

  void EnterGameOn(const std::string& path) {
    // A player clicks the login page once it shows.
    ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginPageShown()) << session.Log();
    ASSERT_TRUE(Eventually([&] { return Login("document.readyState") == "complete"; }, kDeadline));
    // The player's click on the login page takes it to the game address, as a portal's does.
    Login("(document.addEventListener('click', e => { e.preventDefault(); location.href = '" +
          server.Url(path + "?client=2") + "'; }, true), 'armed')");
    session.ClickLoginPage(300, 200);
    ASSERT_TRUE(session.WaitForGameWindow()) << session.Log();
    page_ = path;
    ASSERT_TRUE(GamePageAlone()) << DescribePages() << session.Log();
    ASSERT_TRUE(PageShows()) << Xdo::ColourAt(Middle().first, Middle().second) << "\n" << session.DescribeWindows();
  }

  std::string DescribePages() const {
    std::string pages;
    for (const auto& page : session.Pages().Pages())
      pages += page.url + " (" + Evaluate(page.url, "document.readyState") + ")\n";
    return pages;
  }

  std::pair<int, int> Middle() const {
    const Rect window = session.GameWindowRect();
    return {window.x + window.width / 2, window.y + window.height / 2};
  }

  // A player acts on the page once it is on the screen: until the engine has painted it, the
  // window shows nothing to click or to type into.
  bool PageShows() const {
    return Eventually([&] { return Xdo::ColourAt(Middle().first, Middle().second) == kPageColour; }, kDeadline);
  }

  // The login browser went on to the game address too, until the program took it back to the
  // login page: the game page is the only page on the game address once that has happened.
  bool GamePageAlone() const {
    return Eventually(
        [&] {
          int onGame = 0;
          for (const auto& page : session.Pages().Pages()) onGame += page.url.find(page_) != std::string::npos;
          return onGame == 1 && Login("document.readyState") == "complete" && Game("document.readyState") == "complete";
        },
        kDeadline);
  }

  std::string Evaluate(const std::string& part, const std::string& expression) const {
    const auto page = session.Pages().PageWith(part);
    return page ? session.Pages().Evaluate(*page, expression).value_or("") : "";
  }
  std::string Login(const std::string& expression) const { return Evaluate("login.html", expression); }
  std::string Game(const std::string& expression) const { return Evaluate(page_, expression); }

  // A player's click in the middle of the game page, once the page has seen it.
  bool ClickThePage() {
    const int before = std::atoi(Game("clicks").c_str());
    Xdo::Click(Middle().first, Middle().second);
    return Eventually([&] { return std::atoi(Game("clicks").c_str()) > before; }, kDeadline);
  }

  // Clicks the pad with `route` to `url` as the click's action.
  bool ClickTo(const std::string& route, const std::string& url) {
    Game("(next = {route: '" + route + "', url: " + url + "}, 'set')");
    return ClickThePage();
  }

  // The opener's calls, each call's arguments joined.
  std::vector<std::string> Opened() const {
    std::vector<std::string> calls;
    for (const auto& call : opener.CallsOf("xdg-open")) {
      std::string line;
      for (const auto& argument : call) line += (line.empty() ? "" : " ") + argument;
      calls.push_back(line);
    }
    return calls;
  }

  // A pop-up from a click always reaches the opener, so once this one has, whatever an earlier
  // click started has had its chance to reach it too.
  bool SendSentinel(std::vector<std::string>& expected) {
    const std::string sentinel = "http://sentinel.invalid/" + std::to_string(expected.size());
    expected.push_back(sentinel);
    if (!ClickTo("popup", "'" + sentinel + "'")) return false;
    return Eventually([&] { return Opened().size() >= expected.size(); }, kDeadline);
  }

  bool StartWindowBack() {
    return Eventually([&] { return session.StartWindow() != 0 && session.LoginWindow() != 0; }, kDeadline);
  }

  bool ArrowsReachTheGame(const std::string& when) {
    Game("(keys = [], 'cleared')");
    for (const char* key : {"Right", "Left", "Up", "Down"}) Xdo::Key(key);
    const bool reached = Eventually([&] { return Game("keys.join()") == kArrows; }, milliseconds(5000));
    if (!reached)
      ADD_FAILURE() << when << ": the page got '" << Game("keys.join()") << "'\n" << session.DescribeWindows();
    return reached;
  }

  FakeOpener opener{0};
  testsupport::PageServer server{{{"/play.html", kPlayPage},
                                  {"/ask.html", kAskPage},
                                  {"/ask-all.html", kAskPage},
                                  {"/dialogs.html", kDialogPage}}};
  Session session;
  std::string page_;
};

// ---- No navigation reaches the system shell ----

struct Scheme {
  const char* name;
  const char* address;
};

const Scheme kSchemes[] = {
    {"smb", "smb://host/share"},
    {"ssh", "ssh://player@host"},
    {"steam", "steam://run/4000"},
    {"vnc", "vnc://host:5900"},
    {"ms_settings", "ms-settings:display"},
    {"tel", "tel:+15550100"},
    {"mailto", "mailto:player@example.test"},
    {"unknown", "x-foo:bar"},
    {"javascript", "javascript:void(document.title='script')"},
    // An address of the engine's own: no page may open it, and the game page stays.
    {"view_source", "view-source:http://127.0.0.1/"},
};

const char* const kRoutes[] = {"link", "location", "form", "redirect", "iframe", "refresh", "frameRefresh", "popup"};

class SchemeRoutes : public GamePage, public ::testing::WithParamInterface<Scheme> {};

// Every route from a click; only a mail address opened as a pop-up goes out, once. Each route has
// finished once a later pop-up of the same game page, which counts the clicks it got, has reached
// the opener: the page was neither left nor loaded again.
TEST_P(SchemeRoutes, StartNoOtherProgramFromAClick) {
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/play.html"));
  std::vector<std::string> expected;
  const std::string address = GetParam().address;
  for (const char* route : kRoutes) {
    SCOPED_TRACE(route);
    ASSERT_TRUE(ClickTo(route, "'" + address + "'")) << session.Log();
    if (std::string(route) == "popup" && address.rfind("mailto:", 0) == 0) expected.push_back(address);
    ASSERT_TRUE(SendSentinel(expected)) << "the game page no longer answers clicks\n" << session.Log();
    ASSERT_EQ(Opened(), expected);
  }
  EXPECT_NE(0u, session.GameWindow());
}

INSTANTIATE_TEST_SUITE_P(Schemes, SchemeRoutes, ::testing::ValuesIn(kSchemes),
                         [](const auto& info) { return std::string(info.param.name); });

class EngineAddressOfTheLoginPage : public GamePage, public ::testing::WithParamInterface<const char*> {};

// The login page asking for an address of the engine's (the engine's GPU page, its error page)
// stays as it was, the same document in a live renderer, and still takes the player into the game.
TEST_P(EngineAddressOfTheLoginPage, LeavesItAsItWas) {
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginPageShown()) << session.Log();
  ASSERT_TRUE(Eventually([&] { return Login("document.readyState") == "complete"; }, kDeadline));
  Login(std::string("(window.alive = 1, setTimeout(() => { location.href = '") + GetParam() + "'; }, 0), 'asked')");
  EXPECT_TRUE(HoldsFor([&] { return Login("window.alive") == "1"; }, kNothingMoreSpan)) << session.Log();
  EXPECT_EQ(std::string::npos, session.Log().find("renderer of browser")) << session.Log();
  Login("location.href = '" + server.Url("/play.html?client=2") + "'");
  EXPECT_TRUE(session.WaitForGameWindow()) << session.Log();
}

INSTANTIATE_TEST_SUITE_P(Addresses, EngineAddressOfTheLoginPage,
                         ::testing::Values("chrome://gpu/", "chrome-error://chromewebdata/"),
                         [](const auto& info) { return std::string(info.index ? "chrome_error" : "chrome_gpu"); });

// A hostile page: twenty schemes at once in frames and the top frame, from one click. Nothing
// is started and the title bar's close button still brings the start window back.
TEST_F(GamePage, TwentySchemesInARowStartNothingAndTheCloseButtonStillWorks) {
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/play.html"));
  std::string list = "[";
  for (int i = 0; i < 20; ++i) list += "'" + std::string(i % 2 ? "x-scheme-" : "smb-") + std::to_string(i) + "://h/',";
  list += "'" + std::string(kSchemes[0].address) + "']";
  ASSERT_TRUE(ClickTo("many", list));
  std::vector<std::string> expected;
  ASSERT_TRUE(SendSentinel(expected)) << session.Log();
  EXPECT_EQ(Opened(), expected);

  session.ClickGameButton("closebtn");
  EXPECT_TRUE(StartWindowBack()) << session.DescribeWindows();
}

// ---- Permissions answered at once ----

struct Answer {
  const char* permission;
  std::vector<std::string> refusals;  // how the page may be told no
  // The engine lists the machine's devices before the first such request of a run, and on a
  // machine with none it answers that request itself (NotFoundError) once the list is made.
  bool listsDevicesFirst = false;
};

const Answer kAnswers[] = {
    {"notifications", {"denied"}},
    {"geolocation", {"denied"}},
    {"camera", {"NotAllowedError", "NotFoundError"}, true},
    {"microphone", {"NotAllowedError", "NotFoundError"}, true},
    // Chromium 140 reports a refused screen capture as aborted.
    {"screen", {"NotAllowedError", "InvalidStateError", "AbortError"}},
    {"clipboard", {"NotAllowedError"}},
    {"midi", {"NotAllowedError", "SecurityError", "NotSupportedError"}},
    {"pointer", {"denied"}},
};

// How long a page may wait for the answer to one request: answered at once, never a prompt,
// which would wait for a player. The sanitizer build beside another engine suite took 128 ms.
constexpr int kAnswerBoundMs = 500;
// The engine's first listing of cameras and microphones, on a machine with neither, took
// 250-600 ms on an idle page and up to 1.7 s while a page loaded and asked for everything.
constexpr int kDeviceListingBoundMs = 2000;

class PermissionAnswers : public GamePage {
 protected:
  // The page's note of an answer: how it was told, and after how many milliseconds.
  std::pair<std::string, int> AnswerTo(const char* permission) const {
    std::istringstream said(Game(std::string("answers['") + permission + "'] || ''"));
    std::pair<std::string, int> answer{"", -1};
    said >> answer.first >> answer.second;
    return answer;
  }

  bool Ask(const char* permission) const {
    Game(std::string("(delete answers['") + permission + "'], ask('" + permission + "'), 'asked')");
    return Answered(permission);
  }

  bool Answered(const char* permission) const {
    return Eventually([&] { return AnswerTo(permission).second >= 0; }, kDeadline);
  }

  // A refusal, each time: pointer lock too, since nobody has clicked.
  void ExpectRefused(const Answer& expected) {
    const auto [outcome, ms] = AnswerTo(expected.permission);
    RecordProperty(std::string(expected.permission) + "_ms", ms);
    EXPECT_NE(std::find(expected.refusals.begin(), expected.refusals.end(), outcome), expected.refusals.end())
        << outcome;
    EXPECT_GE(ms, 0);
  }
};

// The player's case: the game asks for one thing at a time while it runs, and each request is
// answered, with a refusal, within the bound; a camera or microphone after the engine's one
// listing of the devices.
TEST_F(PermissionAnswers, EachRequestOfAnIdlePageIsRefusedAtOnce) {
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/ask.html"));
  for (const Answer& answer : kAnswers) {
    SCOPED_TRACE(answer.permission);
    if (answer.listsDevicesFirst) {
      ASSERT_TRUE(Ask(answer.permission)) << Game("JSON.stringify(answers)");
      RecordProperty(std::string(answer.permission) + "_listing_ms", AnswerTo(answer.permission).second);
      EXPECT_LT(AnswerTo(answer.permission).second, kDeviceListingBoundMs);
    }
    ASSERT_TRUE(Ask(answer.permission)) << Game("JSON.stringify(answers)");
    ExpectRefused(answer);
    EXPECT_LT(AnswerTo(answer.permission).second, kAnswerBoundMs);
  }
}

// A hostile page asks for everything while it loads: each request is refused and the program
// goes on; the title bar's close button still brings the start window back. The page's own
// thread is busy loading and the engine lists the devices meanwhile, so its answers took
// 20 ms to 1.7 s: the bound is for the idle page above.
TEST_F(PermissionAnswers, EveryRequestOfAPageAskingForAllOnLoadIsRefusedAndTheProgramGoesOn) {
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/ask-all.html"));
  for (const Answer& answer : kAnswers) {
    SCOPED_TRACE(answer.permission);
    ASSERT_TRUE(Answered(answer.permission)) << Game("JSON.stringify(answers)");
    ExpectRefused(answer);
  }
  session.ClickGameButton("closebtn");
  EXPECT_TRUE(StartWindowBack()) << session.DescribeWindows();
}

// Games steer with the pointer locked after a click; Escape gives the pointer back.
TEST_F(GamePage, PointerLockIsGrantedAfterAClickAndEscapeReleasesIt) {
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/play.html"));
  ASSERT_TRUE(ClickTo("lock", "''"));
  EXPECT_TRUE(Eventually([&] { return Game("locks.join()") == "locked"; }, kDeadline)) << Game("locks.join()");
  Xdo::Key("Escape");
  EXPECT_TRUE(Eventually([&] { return Game("locks.join()") == "locked,free"; }, kDeadline)) << Game("locks.join()");
  EXPECT_NE(0u, session.GameWindow());
}

// ---- A page closing itself ----

// The game's own exit button closes the game window as its close button does.
TEST_F(GamePage, WindowCloseFromTheGameClosesTheGameWindowAndTheStartWindowComesBack) {
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/play.html"));
  Game("(next = {route: 'close'}, 'set')");
  // The page goes with its window, so only the windows tell that the click reached it.
  Xdo::Click(Middle().first, Middle().second);
  EXPECT_TRUE(Eventually([&] { return session.GameWindow() == 0; }, kDeadline)) << session.DescribeWindows();
  EXPECT_TRUE(StartWindowBack()) << session.DescribeWindows();
}

// A web page does not end the program: the login page's window.close() is ignored, its window
// stays, and the page still takes the player into the game, from which the start window comes back
// as usual. The navigation is its own step: asked for in the same turn as the close, the engine
// may drop it, whatever the program does with the close.
TEST_F(GamePage, WindowCloseFromTheLoginPageIsIgnored) {
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow()) << session.Log();
  ASSERT_TRUE(Eventually([&] { return Login("document.readyState") == "complete"; }, kDeadline));
  Login("window.close()");
  EXPECT_TRUE(HoldsFor([&] { return session.LoginWindow() != 0; }, kNothingMoreSpan)) << session.DescribeWindows();
  Login("location.href = '" + server.Url("/play.html?client=2") + "'");
  ASSERT_TRUE(session.WaitForGameWindow()) << session.Log();
  page_ = "/play.html";
  ASSERT_TRUE(GamePageAlone()) << session.Log();
  session.ClickGameButton("closebtn");
  EXPECT_TRUE(StartWindowBack()) << session.DescribeWindows() << session.Log();
  EXPECT_FALSE(session.Process().WaitForExit(milliseconds(0)).has_value());
}

// ---- The keyboard belongs to the game ----

unsigned long OtherProgramWindow(testsupport::ChildProcess& other) {
  if (!other.Start({"xmessage", "-name", "other", "-geometry", "+50+50", "another program"})) return 0;
  unsigned long window = 0;
  Eventually(
      [&] {
        const auto found = testsupport::WindowSearch::Visible("^other$");
        window = found.empty() ? 0 : found.front();
        return window != 0;
      },
      kDeadline);
  return window;
}

// Arrow keys move the game with no click first: on entry, back from another program, back from
// the boss key, and out of full screen. The title bar's buttons and the program's keys work on.
TEST_F(GamePage, ArrowKeysReachTheGameWithoutAClick) {
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/play.html"));
  ASSERT_TRUE(ArrowsReachTheGame("right after entry"));

  testsupport::ChildProcess other;
  const unsigned long otherWindow = OtherProgramWindow(other);
  ASSERT_NE(0u, otherWindow);
  Xdo::Run({"xdotool", "windowactivate", "--sync", std::to_string(otherWindow)});
  Xdo::Run({"xdotool", "windowactivate", "--sync", std::to_string(session.GameWindow())});
  EXPECT_TRUE(ArrowsReachTheGame("back from another program"));

  session.ClickGameButton("bosskeybtn");
  ASSERT_TRUE(Eventually([&] { return session.GameWindow() == 0; }, kDeadline));
  Xdo::Key("ctrl+alt+b");
  ASSERT_TRUE(Eventually([&] { return session.GameWindow() != 0; }, kDeadline)) << session.Log();
  Xdo::Run({"xdotool", "windowactivate", "--sync", std::to_string(session.GameWindow())});
  EXPECT_TRUE(ArrowsReachTheGame("back from the boss key"));

  session.ClickGameButton("fullscreenbtn");
  ASSERT_TRUE(Eventually([&] { return session.GameWindowRect().width == 1600; }, kDeadline));
  Xdo::Key("F11");
  ASSERT_TRUE(Eventually([&] { return session.GameWindowRect().width == 1440; }, kDeadline))
      << session.GameWindowRect();
  EXPECT_TRUE(ArrowsReachTheGame("out of full screen"));
}

// ---- Dialogs ----

// Keeps a picture of the screen in the folder $TESSVANE_E2E_SCREENSHOTS names, when it names one,
// for a person to look at.
void SaveScreenshot(const std::string& name) {
  if (const char* folder = std::getenv("TESSVANE_E2E_SCREENSHOTS"))
    Xdo::Run({"import", "-window", "root", std::string(folder) + "/" + name + ".png"});
}

Rect Centre(const Rect& r) { return Rect{r.x + r.width / 2, r.y + r.height / 2, 0, 0}; }

bool Near(const Rect& a, const Rect& b) { return std::abs(a.x - b.x) <= 2 && std::abs(a.y - b.y) <= 2; }

class PageDialogs : public GamePage {
 protected:
  // Shown and active, so that a key the player presses goes to it.
  unsigned long WaitForDialog() const {
    unsigned long dialog = 0;
    Eventually(
        [&] {
          return (dialog = session.DialogWindow()) != 0 && Session::WindowRect(dialog).width > 0 &&
                 Session::ActiveWindow() == dialog;
        },
        kDeadline);
    return dialog;
  }

  bool NoDialog() const {
    return Eventually([&] { return session.DialogWindow() == 0; }, kDeadline);
  }

  // The page is waiting in its dialog: asking it anything would wait too.
  std::string Results() const { return Game("results.join('|')"); }

  bool ResultsAre(const std::string& expected) const {
    return Eventually([&] { return Results() == expected; }, kDeadline);
  }

  // The dialog over `owner`: named as the program, owned by the page's window and centred on it.
  void ExpectOver(unsigned long dialog, unsigned long owner) const {
    EXPECT_EQ(Session::OwnerOf(dialog), owner) << session.DescribeWindows();
    const Rect shown = Session::WindowRect(dialog);
    EXPECT_TRUE(Near(Centre(shown), Centre(Session::WindowRect(owner))))
        << "dialog " << shown << " over " << Session::WindowRect(owner);
  }
};

struct DialogCase {
  const char* name;
  const char* call;
  // What the player does in the dialog: types, presses a key, or clicks the title bar's close box.
  const char* typed;
  const char* key;
  const char* result;  // what the page got back, as String() writes it
};

const char kCloseBox[] = "close box";

const DialogCase kDialogCases[] = {
    {"alert_ok", "alert('The gate is open')", "", "Return", "undefined"},
    {"alert_escape", "alert('The gate is open')", "", "Escape", "undefined"},
    {"confirm_ok", "confirm('Leave the keep?')", "", "Return", "true"},
    {"confirm_escape", "confirm('Leave the keep?')", "", "Escape", "false"},
    {"confirm_close_box", "confirm('Leave the keep?')", "", kCloseBox, "false"},
    {"prompt_typed", "prompt('Your banner?', 'grey')", "Gold wolf", "Return", "Gold wolf"},
    {"prompt_default", "prompt('Your banner?', 'grey')", "", "Return", "grey"},
    {"prompt_escape", "prompt('Your banner?', 'grey')", "", "Escape", "null"},
};

class DialogKinds : public PageDialogs, public ::testing::WithParamInterface<DialogCase> {};

// Each dialog is the program's own window over the game window, and the page gets the player's
// choice; the dialog has the keyboard without a click.
TEST_P(DialogKinds, ShowOverTheGameWindowAndReturnThePlayersChoice) {
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/dialogs.html"));
  Game(std::string("(later(() => ") + GetParam().call + "), 'armed')");
  const unsigned long dialog = WaitForDialog();
  ASSERT_NE(0u, dialog) << session.DescribeWindows() << session.Log();
  ExpectOver(dialog, session.GameWindow());
  EXPECT_EQ(false, Session::EventualTaskbarListing([&] { return dialog; }));
  SaveScreenshot(std::string("dialog-") + GetParam().name);

  if (*GetParam().typed) Xdo::Run({"xdotool", "type", "--delay", "30", GetParam().typed});
  if (GetParam().key == kCloseBox) {
    const Rect shown = Session::WindowRect(dialog);
    Xdo::Click(shown.x + shown.width - 19, shown.y + 16);
  } else {
    Xdo::Key(GetParam().key);
  }
  EXPECT_TRUE(NoDialog()) << session.DescribeWindows();
  EXPECT_TRUE(ResultsAre(GetParam().result)) << Results();
}

INSTANTIATE_TEST_SUITE_P(Kinds, DialogKinds, ::testing::ValuesIn(kDialogCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The login page's dialog belongs to the login page window.
TEST_F(PageDialogs, OfTheLoginPageShowOverTheLoginPageWindow) {
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow()) << session.Log();
  ASSERT_TRUE(Eventually([&] { return Login("document.readyState") == "complete"; }, kDeadline));
  Login("(setTimeout(() => { window.answer = String(confirm('Remember me?')); }, 0), 'armed')");
  const unsigned long dialog = WaitForDialog();
  ASSERT_NE(0u, dialog) << session.DescribeWindows();
  ExpectOver(dialog, session.LoginWindow());
  SaveScreenshot("dialog-login");
  Xdo::Key("Return");
  EXPECT_TRUE(Eventually([&] { return Login("window.answer") == "true"; }, kDeadline));
}

// The player's own close is not questioned: a page that asks to stay when it is left (after a
// click, so the engine would ask) is closed with its window all the same.
TEST_F(PageDialogs, NeverAskWhetherToLeaveWhenThePlayerClosesTheGame) {
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/dialogs.html"));
  Game("(next = 'guard', 'set')");
  ASSERT_TRUE(ClickThePage());
  session.ClickGameButton("closebtn");
  EXPECT_TRUE(StartWindowBack()) << session.DescribeWindows();
  EXPECT_TRUE(Eventually([&] { return session.GameWindow() == 0; }, kDeadline)) << session.DescribeWindows();
  EXPECT_FALSE(Eventually([&] { return session.DialogWindow() != 0; }, kNothingMoreSpan)) << session.DescribeWindows();
}

// The start window's close button ends the program while the login page waits in its dialog, as
// it does without one: the program leaves in order, with exit code 0.
TEST_F(PageDialogs, OfTheLoginPageLeaveTheProgramFreeToEnd) {
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginPageShown()) << session.Log();
  Login("(setTimeout(() => alert('Stay a while'), 0), 'armed')");
  ASSERT_NE(0u, WaitForDialog()) << session.DescribeWindows();
  session.ClickStartButton("closebtn");
  EXPECT_EQ(std::optional<int>(0), session.Process().WaitForExit(kDeadline)) << session.Log();
  // The engine's profile, which writes the login, went after the waiting page, not under it.
  EXPECT_EQ(std::string::npos, session.Log().find("still not deleted")) << session.Log();
}

// The login page may ask while the game is played, its window out of sight: the player sees the
// dialog once the login page window is back.
TEST_F(PageDialogs, OfAHiddenLoginPageShowWhenItsWindowComesBack) {
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/dialogs.html"));
  Login("(setTimeout(() => { window.answer = String(confirm('Welcome back?')); }, 0), 'armed')");
  EXPECT_FALSE(Eventually([&] { return session.DialogWindow() != 0; }, kNothingMoreSpan)) << session.DescribeWindows();

  session.ClickGameButton("closebtn");
  ASSERT_TRUE(StartWindowBack()) << session.DescribeWindows();
  const unsigned long dialog = WaitForDialog();
  ASSERT_NE(0u, dialog) << session.DescribeWindows();
  ExpectOver(dialog, session.LoginWindow());
  Xdo::Key("Return");
  EXPECT_TRUE(Eventually([&] { return Login("window.answer") == "true"; }, kDeadline));
}

// Modal to its own window only: the boss key hides the game with its dialog and brings both back,
// and the title bar's close button still closes the game window, bringing the start window back.
TEST_F(PageDialogs, LeaveTheBossKeyAndTheCloseButtonWorking) {
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/dialogs.html"));
  Game("(alerts(1000), 'armed')");
  ASSERT_NE(0u, WaitForDialog()) << session.DescribeWindows();

  Xdo::Key("ctrl+alt+b");
  EXPECT_TRUE(Eventually([&] { return session.GameWindow() == 0 && session.DialogWindow() == 0; }, kDeadline))
      << session.DescribeWindows();
  Xdo::Key("ctrl+alt+b");
  ASSERT_TRUE(Eventually([&] { return session.GameWindow() != 0; }, kDeadline)) << session.DescribeWindows();
  const unsigned long dialog = WaitForDialog();
  ASSERT_NE(0u, dialog) << session.DescribeWindows();
  ExpectOver(dialog, session.GameWindow());

  session.ClickGameButton("closebtn");
  EXPECT_TRUE(StartWindowBack()) << session.DescribeWindows();
  EXPECT_TRUE(NoDialog()) << session.DescribeWindows();
  EXPECT_EQ("2", Login("1 + 1"));
}

// A page cannot lock the player in: its third dialog within ten seconds offers to stop its
// dialogs, which then stay away until the page is loaded again.
TEST_F(PageDialogs, FromTheThirdInTenSecondsOfferToStopThePagesDialogs) {
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/dialogs.html"));
  Game("(alerts(50), 'armed')");
  std::vector<int> heights;
  for (int shown = 0; shown < 3; ++shown) {
    const unsigned long dialog = WaitForDialog();
    ASSERT_NE(0u, dialog) << "dialog " << shown << "\n" << session.DescribeWindows();
    heights.push_back(Session::WindowRect(dialog).height);
    if (shown < 2) {
      Xdo::Key("Return");
      ASSERT_TRUE(Eventually([&] { return session.DialogWindow() != dialog; }, kDeadline));
    }
  }
  // The offer is a line of its own: the third dialog is taller than the first two.
  EXPECT_EQ(heights[0], heights[1]);
  EXPECT_GT(heights[2], heights[1]);
  SaveScreenshot("dialog-offer-to-stop");

  // The offer comes before OK in the keyboard's order.
  Xdo::Key("shift+Tab");
  Xdo::Key("space");
  Xdo::Key("Return");
  EXPECT_TRUE(ResultsAre("done 50")) << Results();
  EXPECT_EQ(0u, session.DialogWindow());

  Game("(location.reload(), 'reloading')");
  ASSERT_TRUE(Eventually([&] { return Game("results.length") == "0" && Game("document.readyState") == "complete"; },
                         kDeadline));
  Game("(later(() => confirm('Again?')), 'armed')");
  ASSERT_NE(0u, WaitForDialog()) << "the reloaded page's dialogs stayed stopped";
  Xdo::Key("Return");
  EXPECT_TRUE(ResultsAre("true")) << Results();
}

// ---- The page's own full screen ----

constexpr int kLargeScreenWidth = 1600;
constexpr int kLargeScreenHeight = 1000;
const Rect kLargeScreen{0, 0, kLargeScreenWidth, kLargeScreenHeight};
// The full-screen bar, centred at the top of the screen, and its button from its top left corner.
constexpr int kBarX = kLargeScreenWidth / 2 - 105;
constexpr int kBarButtonX = 148;
constexpr int kBarButtonY = 16;

enum class Way { kPage, kF11, kEscape, kBarButton };

struct FullScreenCase {
  const char* name;
  Way enter;
  // A page's request while the window already covers the screen; its element then covers it too.
  bool pageAlsoAsks;
  Way leave;
};

const FullScreenCase kFullScreenCases[] = {
    {"page_then_page", Way::kPage, false, Way::kPage},
    {"page_then_escape", Way::kPage, false, Way::kEscape},
    {"page_then_f11", Way::kPage, false, Way::kF11},
    {"page_then_bar_button", Way::kPage, false, Way::kBarButton},
    {"f11_then_page", Way::kF11, true, Way::kPage},
    {"f11_then_f11_after_the_page_asked", Way::kF11, true, Way::kF11},
};

class PageFullScreen : public GamePage, public ::testing::WithParamInterface<FullScreenCase> {
 protected:
  unsigned long Bar() {
    const auto bars = testsupport::WindowSearch::Visible("^FormGame$", session.Process().Pid());
    return bars.empty() ? 0 : bars.front();
  }

  bool BarAt(int y) {
    return Eventually([&] { return Session::WindowRect(Bar()) == Rect{kBarX, y, 210, 34}; }, milliseconds(5000));
  }

  bool PageAsks() {
    const std::string before = Game("changes.join()");
    Game("(next = 'fullscreen', 'set')");
    if (!ClickThePage()) return false;
    return Eventually([&] { return Game("changes.join()") == before + (before.empty() ? "" : ",") + "on"; }, kDeadline);
  }

  void Enter(Way way) {
    if (way == Way::kPage) {
      ASSERT_TRUE(PageAsks()) << Game("changes.join()");
      return;
    }
    Xdo::Key("F11");
  }

  void Leave(Way way) {
    switch (way) {
      case Way::kPage: Game("(document.exitFullscreen(), 'leaving')"); return;
      case Way::kF11: Xdo::Key("F11"); return;
      case Way::kEscape: Xdo::Key("Escape"); return;
      case Way::kBarButton:
        ASSERT_TRUE(BarAt(-33));
        Xdo::MoveMouse(kLargeScreenWidth / 2, 0);
        Xdo::MoveMouse(kLargeScreenWidth / 2 + 2, 0);
        ASSERT_TRUE(BarAt(-1));
        Xdo::Click(kBarX + kBarButtonX, -1 + kBarButtonY);
        return;
    }
  }
};

// Whichever way full screen was entered, the page's button or F11, and whichever way it is left,
// there is one full screen: the whole screen with its bar, the page measuring the screen, and on
// leaving the saved placement, no bar left behind and the page told.
TEST_P(PageFullScreen, IsTheGameWindowsFullScreenEitherWay) {
  ASSERT_NO_FATAL_FAILURE(EnterGameOn("/dialogs.html"));
  const Rect before = session.GameWindowRect();
  const std::string viewport = std::to_string(before.width - 3) + "x" + std::to_string(before.height - 34);
  ASSERT_TRUE(Eventually([&] { return Game("innerWidth + 'x' + innerHeight") == viewport; }, kDeadline));

  Enter(GetParam().enter);
  ASSERT_TRUE(Eventually([&] { return session.GameWindowRect() == kLargeScreen; }, kDeadline))
      << session.GameWindowRect();
  if (GetParam().pageAlsoAsks) {
    ASSERT_TRUE(PageAsks()) << Game("changes.join()");
  }
  EXPECT_TRUE(Eventually([&] { return Game("innerWidth + 'x' + innerHeight") == "1600x1000"; }, kDeadline))
      << Game("innerWidth + 'x' + innerHeight");
  EXPECT_TRUE(Eventually([&] { return Bar() != 0; }, kDeadline)) << session.DescribeWindows();
  // The game covers the taskbar too.
  EXPECT_TRUE(Eventually([&] { return Xdo::ColourAt(kLargeScreenWidth / 2, kLargeScreenHeight - 5) == kPageColour; },
                         kDeadline))
      << Xdo::Run({"xprop", "-id", std::to_string(session.GameWindow()), "_NET_WM_STATE"});
  SaveScreenshot(std::string("fullscreen-") + GetParam().name);

  Leave(GetParam().leave);
  EXPECT_TRUE(Eventually([&] { return session.GameWindowRect() == before && Bar() == 0; }, kDeadline))
      << session.GameWindowRect() << " instead of " << before << "\n"
      << session.DescribeWindows();
  EXPECT_TRUE(Eventually([&] { return Game("changes.join()") == "on,off"; }, kDeadline)) << Game("changes.join()");
  EXPECT_TRUE(Eventually([&] { return Game("innerWidth + 'x' + innerHeight") == viewport; }, kDeadline))
      << Game("innerWidth + 'x' + innerHeight");
  EXPECT_EQ("null", Game("String(document.fullscreenElement)"));
}

INSTANTIATE_TEST_SUITE_P(Ways, PageFullScreen, ::testing::ValuesIn(kFullScreenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In the login page window the element fills the browser's own view; the window stays as it is.
TEST_F(GamePage, FullScreenOfTheLoginPageFillsItsViewAndLeavesTheWindowAsItIs) {
  ASSERT_TRUE(session.WaitForLoginPageShown()) << session.Log();
  const Rect login = session.LoginWindowRect();
  const Rect start = session.StartWindowRect();
  Login(
      "(document.addEventListener('click', () => document.documentElement.requestFullscreen()"
      ".catch(e => window.refused = e.name), {once: true}), 'armed')");
  session.ClickLoginPage(300, 200);
  EXPECT_TRUE(
      Eventually([&] { return Login("document.fullscreenElement ? innerWidth + 'x' + innerHeight : ''") == "610x390"; },
                 kDeadline))
      << Login("window.refused + ' ' + innerWidth");
  EXPECT_EQ(session.LoginWindowRect(), login);
  EXPECT_EQ(session.StartWindowRect(), start);
  Login("(document.exitFullscreen(), 'leaving')");
  EXPECT_TRUE(Eventually([&] { return Login("String(document.fullscreenElement)") == "null"; }, kDeadline));
}

}  // namespace
}  // namespace e2e
