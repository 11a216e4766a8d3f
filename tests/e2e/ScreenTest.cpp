// The game's full screen and the page's view of the screen as a player finds them in a browser tab,
// with the real executable on a 1600x1000 display under icewm with its taskbar and a game page of
// the test's own: `screen` is the monitor's at every moment, requestFullscreen() resolves with the
// page already at the screen's size, the page keeps the keyboard while the window goes full screen
// and nothing of the desktop is drawn over it, Escape leaves full screen without reaching the page,
// and the fonts portals name draw as a tab draws them. Outcomes are read from the page's own
// records, the X server's stacking and geometry and the screen's pixels.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/Session.h"
#include "support/PageServer.h"
#include "support/WindowSearch.h"
#include "support/Xdo.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;
using testsupport::Xdo;

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1000;
const Rect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};
const char kScreenSize[] = "1600x1000";

// The game page: a pad filling the window whose click asks for full screen or locks the pointer when
// told to; it notes focus, blur, full-screen and pointer-lock changes and the full-screen promise's
// outcome with the page's size and screen at that moment, every key, and every value of `screen`
// seen at an animation frame or a resize.
constexpr char kGamePage[] = R"(<!doctype html><html><head><title>screen</title>
<style>html,body{margin:0;height:100%;overflow:hidden;background:#235}#pad{position:fixed;inset:0;background:#235}</style></head>
<body><div id="pad"></div><script>
window.events = []; window.keys = []; window.clicks = 0; window.next = null; window.screens = new Set();
const screenNow = () => screen.width + 'x' + screen.height + ' ' + screen.availWidth + 'x' + screen.availHeight;
const sample = () => { screens.add(screenNow()); requestAnimationFrame(sample); };
sample();
addEventListener('resize', () => screens.add(screenNow()));
addEventListener('blur', () => events.push('blur'));
addEventListener('focus', () => events.push('focus'));
addEventListener('keydown', e => keys.push(e.key));
addEventListener('keyup', e => keys.push('up ' + e.key));
document.addEventListener('fullscreenchange', () => events.push(document.fullscreenElement ? 'on' : 'off'));
document.addEventListener('pointerlockchange', () => events.push(document.pointerLockElement ? 'locked' : 'free'));
const actions = {
  fullscreen: () => pad.requestFullscreen().then(
      () => events.push('resolved ' + innerWidth + 'x' + innerHeight + ' ' + screenNow()),
      e => events.push('refused ' + e.name)),
  lock: () => pad.requestPointerLock(),
};
pad.addEventListener('click', () => {
  clicks++;
  const action = actions[next];
  next = null;
  if (action) action();
});
</script></body></html>)";

constexpr char kPageColour[] = "34,51,85";

// A page that measures text in the faces portals name and shows, large, each of three characters in
// a cell of its own: two Chinese characters in the Chinese faces, and one no font has (U+E000, a
// private-use point), which a browser draws as the box it draws for any character it has no glyph for.
constexpr char kFontPage[] = R"(<!doctype html><html><head><title>fonts</title>
<style>html,body{margin:0;background:#fff}.cell{position:absolute;top:100px;width:200px;height:200px;font-size:160px;
line-height:200px;text-align:center;color:#000}</style></head><body><script>
window.advance = (face, text) => {
  const context = document.createElement('canvas').getContext('2d');
  context.font = '100px "' + face + '"';
  return context.measureText(text).width.toFixed(1);
};
window.show = (face, characters) => {
  document.querySelectorAll('.cell').forEach(cell => cell.remove());
  [...characters].forEach((character, i) => {
    const cell = document.createElement('div');
    cell.className = 'cell';
    cell.style.left = (100 + 250 * i) + 'px';
    cell.style.fontFamily = '"' + face + '"';
    cell.textContent = character;
    document.body.appendChild(cell);
  });
  window.painted = false;
  requestAnimationFrame(() => requestAnimationFrame(() => { window.painted = true; }));
  return 'shown';
};
</script></body></html>)";

// One moment of the screen as the X server has it, read straight from the server: much quicker than
// a screenshot, so that a taskbar drawn over the game for a fraction of a second is seen.
class ScreenReader {
 public:
  ScreenReader() : display_(XOpenDisplay(nullptr)) {}
  ~ScreenReader() {
    if (display_) XCloseDisplay(display_);
  }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  // The points of row `y` whose colour is not `colour` ("r,g,b"), every 8th pixel; -1 when the row
  // cannot be read.
  int PointsNotOf(int y, const std::string& colour) const {
    if (!display_) return -1;
    XImage* row = XGetImage(display_, DefaultRootWindow(display_), 0, y, kScreenWidth, 1, AllPlanes, ZPixmap);
    if (!row) return -1;
    int others = 0;
    for (int x = 0; x < kScreenWidth; x += 8) others += ColourOf(XGetPixel(row, x, 0)) != colour;
    XDestroyImage(row);
    return others;
  }

  // Whether nothing but windows of process `pid` is stacked above the top-level window holding
  // `window`: no taskbar, panel or other program's window, which would be drawn over it.
  bool OnlyOwnWindowsAbove(unsigned long window, pid_t pid) const {
    if (!display_ || !window) return false;
    const Window frame = TopLevelOf(window);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return false;
    bool frameSeen = false, otherAbove = false;
    // Bottom to top.
    for (unsigned i = 0; i < count; ++i) {
      if (children[i] == frame) frameSeen = true;
      if (frameSeen && children[i] != frame && Drawn(children[i]) && !HoldsWindowOf(children[i], pid))
        otherAbove = true;
    }
    if (children) XFree(children);
    return frameSeen && !otherAbove;
  }

 private:
  static std::string ColourOf(unsigned long pixel) {
    return std::to_string((pixel >> 16) & 0xff) + "," + std::to_string((pixel >> 8) & 0xff) + "," +
           std::to_string(pixel & 0xff);
  }

  Window TopLevelOf(Window window) const {
    for (;;) {
      Window root = 0, parent = 0, *children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return 0;
      if (children) XFree(children);
      if (parent == root) return window;
      window = parent;
    }
  }

  // Mapped and drawing: a window manager's input-only or 1x1 helper windows are not.
  bool Drawn(Window window) const {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable &&
           attributes.c_class == InputOutput && attributes.width > 1 && attributes.height > 1;
  }

  // The window, or one inside it (a window manager's frame holds the client), is of process `pid`.
  bool HoldsWindowOf(Window window, pid_t pid) const {
    if (PidOf(window) == pid) return true;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return false;
    bool held = false;
    for (unsigned i = 0; i < count && !held; ++i) held = HoldsWindowOf(children[i], pid);
    if (children) XFree(children);
    return held;
  }

  long PidOf(Window window) const {
    const Atom property = XInternAtom(display_, "_NET_WM_PID", False);
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, property, 0, 1, False, XA_CARDINAL, &actual, &format, &items, &after,
                           &data) != Success)
      return 0;
    const long pid = data && items == 1 ? *reinterpret_cast<long*>(data) : 0;
    if (data) XFree(data);
    return pid;
  }

  Display* display_;
};

// A player on the game page of the test's own, entered from the login page as a portal does.
class GameOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginPageShown()) << session.Log();
    ASSERT_TRUE(Eventually([&] { return Login("document.readyState") == "complete"; }, kDeadline));
    Login("(document.addEventListener('click', e => { e.preventDefault(); location.href = '" +
          server.Url("/screen.html?client=2") + "'; }, true), 'armed')");
    session.ClickLoginPage(300, 200);
    ASSERT_TRUE(session.WaitForGameWindow()) << session.Log();
    ASSERT_TRUE(Eventually([&] { return Game("document.readyState") == "complete"; }, kDeadline)) << session.Log();
    ASSERT_TRUE(Eventually([&] { return Xdo::ColourAt(Middle().first, Middle().second) == kPageColour; }, kDeadline))
        << session.DescribeWindows();
  }

  std::string Evaluate(const std::string& part, const std::string& expression) const {
    const auto page = session.Pages().PageWith(part);
    return page ? session.Pages().Evaluate(*page, expression).value_or("") : "";
  }
  std::string Login(const std::string& expression) const { return Evaluate("login.html", expression); }
  std::string Game(const std::string& expression) const { return Evaluate("screen.html", expression); }

  std::pair<int, int> Middle() const {
    const Rect window = session.GameWindowRect();
    return {window.x + window.width / 2, window.y + window.height / 2};
  }

  // A player's click in the middle of the game, once the page has seen it.
  bool ClickThePage() {
    const int before = std::atoi(Game("clicks").c_str());
    Xdo::Click(Middle().first, Middle().second);
    return Eventually([&] { return std::atoi(Game("clicks").c_str()) > before; }, kDeadline);
  }

  // What a tab reports at every moment: the monitor, and the work area beside the taskbar.
  static std::string MonitorAsATabReportsIt() {
    const testsupport::ScreenRect work = Xdo::WorkArea();
    return std::string(kScreenSize) + " " + std::to_string(work.width) + "x" + std::to_string(work.height);
  }

  std::string ScreensSeen() const { return Game("[...screens].join(' | ')"); }

  bool FullScreen() const {
    return session.GameWindowRect() == kWholeScreen && Game("innerWidth + 'x' + innerHeight") == kScreenSize;
  }

  testsupport::PageServer server{{{"/screen.html", kGamePage}, {"/fonts.html", kFontPage}}};
  Session session;
};

enum class Way { kPage, kF11, kButton };

struct EnterCase {
  const char* name;
  Way way;
};

class EnteringFullScreen : public GameOnScreen, public ::testing::WithParamInterface<EnterCase> {
 protected:
  void Enter() {
    switch (GetParam().way) {
      case Way::kPage:
        Game("(next = 'fullscreen', 'set')");
        ASSERT_TRUE(ClickThePage());
        return;
      case Way::kF11: Xdo::Key("F11"); return;
      case Way::kButton: session.ClickGameButton("fullscreenbtn"); return;
    }
  }
};

// From the moment the window covers the screen the taskbar is behind it, in the X server's stacking
// and on the screen, through the bar's first tick; the page keeps the keyboard all along, sees the
// monitor as `screen` at every frame and, entering by its own request, is at the screen's size when
// the request resolves. Escape then leaves full screen and never reaches the page.
TEST_P(EnteringFullScreen, KeepsTheKeyboardCoversTheTaskbarAndLeavesByEscapeUnseen) {
  const std::string monitor = MonitorAsATabReportsIt();
  ASSERT_TRUE(ClickThePage());
  ASSERT_TRUE(Eventually([&] { return Game("document.hasFocus()") == "true"; }, kDeadline));
  Game("(events = [], keys = [], 'cleared')");

  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_TRUE(Eventually([&] { return session.GameWindowRect() == kWholeScreen; }, kDeadline))
      << session.GameWindowRect();
  const auto covered = std::chrono::steady_clock::now();
  ScreenReader screen;
  const unsigned long game = session.GameWindow();
  std::this_thread::sleep_for(milliseconds(300));
  // Past the bar's first tick (3 s after it opened), which moves it and shows it again.
  int samples = 0;
  while (std::chrono::steady_clock::now() - covered < milliseconds(4000)) {
    const int elapsed =
        static_cast<int>(std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - covered).count());
    ASSERT_TRUE(screen.OnlyOwnWindowsAbove(game, session.Process().Pid()))
        << "another program's window is above the game " << elapsed << " ms after it covered the screen:\n"
        << Xdo::Run({"xwininfo", "-root", "-children"});
    ASSERT_EQ(0, screen.PointsNotOf(kScreenHeight - 5, kPageColour))
        << "the desktop shows along the bottom " << elapsed << " ms after the game covered the screen";
    ++samples;
  }
  EXPECT_GT(samples, 20);
  ASSERT_TRUE(Eventually([&] { return FullScreen(); }, kDeadline)) << Game("innerWidth + 'x' + innerHeight");

  // The promise and the change event come in either order; no blur among them.
  const std::string entered =
      GetParam().way == Way::kPage ? "on,resolved " + std::string(kScreenSize) + " " + monitor : "";
  EXPECT_EQ(entered, Game("events.slice().sort().join()"));
  for (const char* key : {"Right", "Left"}) Xdo::Key(key);
  EXPECT_TRUE(Eventually([&] { return Game("keys.filter(k => !k.startsWith('up')).join()") == "ArrowRight,ArrowLeft"; },
                         milliseconds(5000)))
      << Game("keys.join()");

  Game("(keys = [], 'cleared')");
  Xdo::Key("Escape");
  EXPECT_TRUE(Eventually([&] { return session.GameWindowRect() != kWholeScreen; }, kDeadline));
  Xdo::Key("Up");
  EXPECT_TRUE(Eventually([&] { return Game("keys.join()") == "ArrowUp,up ArrowUp"; }, milliseconds(5000)))
      << "the page got " << Game("keys.join()");
  EXPECT_EQ(std::string::npos, Game("events.join()").find("blur")) << Game("events.join()");
  EXPECT_EQ(monitor, ScreensSeen());
}

INSTANTIATE_TEST_SUITE_P(Ways, EnteringFullScreen,
                         ::testing::Values(EnterCase{"ThePagesRequest", Way::kPage}, EnterCase{"F11", Way::kF11},
                                           EnterCase{"TheButton", Way::kButton}),
                         [](const auto& info) { return std::string(info.param.name); });

// A game in the window's full screen that has locked the pointer: Escape leaves full screen and gives
// the pointer back, as in a tab; the page sees no press of it (the engine gives the pointer back at
// the key's release, which the page then sees).
TEST_F(GameOnScreen, EscapeInFullScreenGivesThePointerBackToo) {
  ASSERT_TRUE(ClickThePage());
  Xdo::Key("F11");
  ASSERT_TRUE(Eventually([&] { return FullScreen(); }, kDeadline)) << session.GameWindowRect();
  Game("(next = 'lock', events = [], keys = [], 'set')");
  ASSERT_TRUE(ClickThePage());
  ASSERT_TRUE(Eventually([&] { return Game("events.join()") == "locked"; }, kDeadline)) << Game("events.join()");
  Xdo::Key("Escape");
  EXPECT_TRUE(Eventually([&] { return session.GameWindowRect() != kWholeScreen; }, kDeadline));
  EXPECT_TRUE(Eventually([&] { return Game("events.join()") == "locked,free"; }, kDeadline)) << Game("events.join()");
  EXPECT_EQ("", Game("keys.filter(k => k === 'Escape').join()")) << Game("keys.join()");
}

// Outside full screen Escape is the page's, as in a tab; the login page sees the monitor too.
TEST_F(GameOnScreen, EscapeOutsideFullScreenReachesThePageAndTheLoginPageSeesTheMonitor) {
  const std::string monitor = MonitorAsATabReportsIt();
  ASSERT_TRUE(ClickThePage());
  Game("(keys = [], 'cleared')");
  Xdo::Key("Escape");
  EXPECT_TRUE(Eventually([&] { return Game("keys.join()") == "Escape,up Escape"; }, milliseconds(5000)))
      << Game("keys.join()");
  EXPECT_EQ(monitor, ScreensSeen());
  EXPECT_EQ(monitor, Login("screen.width + 'x' + screen.height + ' ' + screen.availWidth + 'x' + screen.availHeight"));
}

// In the login page window the page's element fills the page's own area; Escape leaves that full
// screen as in a tab, and the page never sees the key.
TEST(LoginPageFullScreen, EscapeLeavesItWithoutReachingThePage) {
  Session session;
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginPageShown()) << session.Log();
  const auto login = [&](const std::string& expression) {
    const auto page = session.Pages().PageWith("login.html");
    return page ? session.Pages().Evaluate(*page, expression).value_or("") : "";
  };
  login(
      "(window.keys = [], addEventListener('keydown', e => keys.push(e.key)), addEventListener('keyup', e => "
      "keys.push('up ' + e.key)), document.addEventListener('click', () => "
      "document.documentElement.requestFullscreen(), {once: true}), 'armed')");
  session.ClickLoginPage(300, 200);
  ASSERT_TRUE(Eventually([&] { return login("String(!!document.fullscreenElement)") == "true"; }, kDeadline));
  Xdo::Key("Escape");
  EXPECT_TRUE(Eventually([&] { return login("String(!!document.fullscreenElement)") == "false"; }, kDeadline));
  Xdo::Key("Escape");
  EXPECT_TRUE(Eventually([&] { return login("keys.join()") == "Escape,up Escape"; }, milliseconds(5000)))
      << "the page got " << login("keys.join()");
}

// The cells of the font page as the screen shows them: for each, the dark pixels of its 200x200
// square, a byte per pixel.
std::vector<std::string> CellInk(const Rect& window) {
  std::vector<std::string> cells;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return cells;
  for (int i = 0; i < 3; ++i) {
    const int left = window.x + 2 + 100 + 250 * i, top = window.y + 32 + 100;
    XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, 200, 200, AllPlanes, ZPixmap);
    std::string ink;
    for (int y = 0; image && y < 200; ++y)
      for (int x = 0; x < 200; ++x) ink += (XGetPixel(image, x, y) & 0xff) < 128 ? '#' : '.';
    if (image) XDestroyImage(image);
    cells.push_back(ink);
  }
  XCloseDisplay(display);
  return cells;
}

int InkOf(const std::string& cell) { return static_cast<int>(std::count(cell.begin(), cell.end(), '#')); }

class PortalFonts : public GameOnScreen {
 protected:
  void SetUp() override {
    GameOnScreen::SetUp();
    Game("(location.href = '/fonts.html', 'going')");
    ASSERT_TRUE(Eventually([&] { return Evaluate("fonts.html", "typeof show") == "function"; }, kDeadline));
  }
  std::string Fonts(const std::string& expression) const { return Evaluate("fonts.html", expression); }
};

// "Arial" and "Helvetica" resolve to a face with Arial's metrics, as a tab resolves them (Windows
// draws Helvetica as Arial); the Chinese faces portals name resolve to a Chinese face, whose Latin
// letters are its own and not the serif fallback's, and draw Chinese characters as glyphs, each its
// own, not as the box of a missing glyph.
TEST_F(PortalFonts, ResolveAsATabResolvesThemAndDrawChinese) {
  // Arial's advance widths, which a tab on Windows measures and a metric-compatible face shares, in
  // units of its 2048-unit em. "Hamburgefonstiv": H 1479, a 1139, m 1706, b 1139, u 1139, r 682, g 1139, e 1139, f 569,
  // o 1139, n 1139, s 1024, t 569, i 455, v 1024 = 15481 units; at 100 px, 755.9.
  for (const char* face : {"Arial", "Helvetica"}) {
    EXPECT_EQ("755.9", Fonts(std::string("advance('") + face + "', 'Hamburgefonstiv')")) << face;
  }
  const std::string serif = Fonts("advance('serif', 'Hamburgefonstiv')");
  for (const char* face : {"Microsoft YaHei", "SimHei", "SimSun", "PingFang SC", "微软雅黑", "黑体", "宋体"}) {
    SCOPED_TRACE(face);
    EXPECT_NE(serif, Fonts(std::string("advance('") + face + "', 'Hamburgefonstiv')"));
    ASSERT_EQ("shown", Fonts(std::string("show('") + face + "', '中国\uE000')"));
    ASSERT_TRUE(Eventually([&] { return Fonts("painted") == "true"; }, kDeadline));
    // What the engine painted reaches the screen a moment later.
    std::vector<std::string> cells;
    ASSERT_TRUE(Eventually(
        [&] { return (cells = CellInk(session.GameWindowRect())).size() == 3 && InkOf(cells[0]) > 500; }, kDeadline))
        << "nothing drawn for 中";
    EXPECT_TRUE(cells[0] != cells[1]) << "中 and 国 look the same";
    EXPECT_TRUE(cells[0] != cells[2]) << "中 is drawn as the box of a missing glyph";
    EXPECT_TRUE(cells[1] != cells[2]) << "国 is drawn as the box of a missing glyph";
  }
}

}  // namespace
}  // namespace e2e
