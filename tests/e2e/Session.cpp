/*
 * Runs one instance of the program in its own scratch folder and drives it from outside through X
 * command-line tools and the DevTools port. The constructor must finish the folder, the port and
 * the environment before it starts the process, since the process is given all three. Afterwards
 * windows are found by title pattern and process id, and told apart by their chain of owners.
 * Window ids are not stored: the lookups query the display again, and the waits repeat them for up
 * to kDeadline.
 */
#include "e2e/Session.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/WindowSearch.h"
#include "support/Xdo.h"

namespace e2e {

namespace {

using testsupport::Xdo;

// In kGameButtons x counts leftwards from the right edge, so ClickGameButton subtracts it where
// ClickStartButton adds it.
struct ButtonCentre {
  const char* name;
  int x, y;  // relative to the start window's top-left corner
};

// Where FormLogin.xml lays out the title-bar buttons of the 1130-pixel-wide start window.
const ButtonCentre kStartButtons[] = {
    {"officialbtn", 648, 20}, {"rechargebtn", 758, 20}, {"forumbtn", 868, 20},
    {"servicebtn", 978, 20},  {"minbtn", 1068, 20},     {"closebtn", 1106, 20},
};

// Where FormGame.xml lays out the title-bar buttons, from the game window's right edge; the
// restore button takes the maximise button's place while the window is maximised.
const ButtonCentre kGameButtons[] = {
    {"officialbtn", 618, 16}, {"rechargebtn", 518, 16}, {"forumbtn", 418, 16},      {"servicebtn", 318, 16},
    {"mutebtn", 236, 16},     {"bosskeybtn", 200, 16},  {"fullscreenbtn", 164, 16}, {"menubtn", 128, 16},
    {"minbtn", 92, 16},       {"maxbtn", 56, 16},       {"restorebtn", 56, 16},     {"closebtn", 20, 16},
};

// The Enter button of the demo login page, in page coordinates.
constexpr int kEnterX = 455;
constexpr int kEnterY = 300;
// The login page window is as large as its browser.
constexpr int kLoginWidth = 610;
constexpr int kLoginHeight = 390;

const char kLoginWindowName[] = "^LoginBrowser$";

// Gives 0 when the label is absent, which is how the output for a vanished window becomes an
// all-zero Rect. atoi skips the padding after the label and stops at the first non-digit.
int FieldAfter(const std::string& text, const std::string& label) {
  const auto at = text.find(label);
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + label.size());
}

// A title as a whole-name pattern, its pattern characters escaped.
std::string WholeName(const std::string& title) {
  // For example, "A.B" becomes "^A\.B$", which matches neither "AxB" nor "A.B 2".
  std::string pattern = "^";
  for (char c : title) {
    if (std::strchr(".[]()*+?{}|^$\\", c)) pattern += '\\';
    pattern += c;
  }
  return pattern + "$";
}

bool HasOwner(unsigned long window) { return Session::OwnerOf(window) != 0; }

// A page's dialog shares the game window's title; its owner is a window with an owner in turn
// (the game window or the login page window), while the game window's owner is the start window.
bool IsDialog(unsigned long window) {
  const unsigned long owner = Session::OwnerOf(window);
  return owner != 0 && HasOwner(owner);
}

}  // namespace

Session::Session(const std::string& config, const std::string& executable)
    : Session([&] {
        SessionOptions options;
        options.config = config;
        options.executable = executable;
        return options;
      }()) {}

Session::Session(const SessionOptions& options)
    : devTools_(testsupport::DevTools::FreePort()),
      loginPage_(options.loginPage),
      windowName_(WholeName(options.windowTitle)) {
  // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/tessvane-e2e-XXXXXX";
  scratch_ = mkdtemp(pattern);
  // An absolute folder lies outside scratch_, so it outlives the session and a later one can use
  // it again.
  config_ = options.config.starts_with('/') ? options.config : scratch_ + "/" + options.config;
  if (!options.configFiles.empty()) std::filesystem::create_directories(config_);
  for (const auto& [name, content] : options.configFiles) std::ofstream(config_ + "/" + name) << content;
  std::map<std::string, std::string> environment = options.environment;
  // Set after the caller's environment is copied, so these entries win over the same names in
  // options.environment.
  environment["XDG_CONFIG_HOME"] = config_;
  environment["QTWEBENGINE_REMOTE_DEBUGGING"] = "127.0.0.1:" + std::to_string(devTools_.Port());
  std::string executable = options.executable;
  std::optional<RunAs> user;
  if (options.asAPlayer)
    user = PrepareUnprivilegedRun(&executable, &environment);
  else
    environment["QTWEBENGINE_DISABLE_SANDBOX"] = "1";
  process_ = std::make_unique<TessvaneProcess>(executable, environment, user, options.arguments);
}

std::optional<RunAs> Session::PrepareUnprivilegedRun(std::string* executable,
                                                     std::map<std::string, std::string>* environment) {
  namespace fs = std::filesystem;
  // Only root can give files away and switch user. On this early return the executable and
  // environment stay unchanged, and the program runs as the current user.
  if (geteuid() != 0) return std::nullopt;
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) return std::nullopt;
  // The build folder may lie where only root can reach it; the installed layout is what matters.
  const fs::path built(*executable);
  const fs::path copy = fs::path(scratch_) / "program";
  fs::create_directories(copy);
  fs::copy_file(built, copy / built.filename());
  for (const char* folder : {"skin", "demo", "fonts"})
    fs::copy(built.parent_path() / folder, copy / folder, fs::copy_options::recursive);
  fs::create_directories(fs::path(scratch_) / "home");
  fs::create_directories(fs::path(scratch_) / "run");
  // Has to come after all copying and creating, because it hands over only what exists by now,
  // including configuration files written below scratch_. lchown changes a symbolic link itself,
  // not its target.
  for (const auto& entry : fs::recursive_directory_iterator(scratch_))
    lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid);
  // The walk above does not visit scratch_ itself, and mkdtemp made it accessible to its owner
  // only, so without this the new user could not enter it.
  chown(scratch_.c_str(), nobody->pw_uid, nobody->pw_gid);
  // The XDG base directory specification demands that the runtime folder be accessible to its
  // owner alone.
  chmod((scratch_ + "/run").c_str(), 0700);
  *executable = (copy / built.filename()).string();
  (*environment)["HOME"] = scratch_ + "/home";
  (*environment)["XDG_RUNTIME_DIR"] = scratch_ + "/run";
  return RunAs{nobody->pw_uid, nobody->pw_gid};
}

Session::~Session() {
  // Members are destroyed only after this body, so without the explicit reset the folder would be
  // removed under a running program.
  process_.reset();
  std::filesystem::remove_all(scratch_);
}

unsigned long Session::FindWindow(const std::string& name) const {
  // The process id keeps out windows of other sessions that bear the same title.
  const std::vector<unsigned long> found = testsupport::WindowSearch::Visible(name, process_->Pid());
  return found.empty() ? 0 : found.front();
}

bool Session::WaitForWindow(const std::string& name) {
  return Eventually([&] { return FindWindow(name) != 0; }, kDeadline);
}

unsigned long Session::StartWindow() const {
  for (unsigned long window : testsupport::WindowSearch::Visible(windowName_, process_->Pid())) {
    if (!HasOwner(window)) return window;
  }
  return 0;
}

unsigned long Session::GameWindow() const {
  for (unsigned long window : testsupport::WindowSearch::Visible(windowName_, process_->Pid())) {
    if (HasOwner(window) && !IsDialog(window)) return window;
  }
  return 0;
}

unsigned long Session::DialogWindow() const {
  for (unsigned long window : testsupport::WindowSearch::Visible(windowName_, process_->Pid())) {
    if (IsDialog(window)) return window;
  }
  return 0;
}

unsigned long Session::OwnerOf(unsigned long window) {
  if (window == 0) return 0;
  // xprop prints, for example, "window id # 0x1a00007". The 12 skips the label "window id # ", and
  // base 16 accepts the 0x prefix, giving 27262983. A window without the property has no such
  // label and yields 0.
  const std::string owner = Xdo::Run({"xprop", "-id", std::to_string(window), "WM_TRANSIENT_FOR"});
  const auto at = owner.find("window id # ");
  return at == std::string::npos ? 0 : std::strtoul(owner.c_str() + at + 12, nullptr, 16);
}

bool Session::WaitForGameWindow() {
  return Eventually([&] { return GameWindow() != 0; }, kDeadline);
}

unsigned long Session::LoginWindow() const { return FindWindow(kLoginWindowName); }

bool Session::WaitForStartWindow() { return WaitForWindow(windowName_); }

bool Session::WaitForLoginWindow() { return WaitForWindow(kLoginWindowName); }

void Session::ClickStartButton(const std::string& name) {
  Rect window;
  // The condition also stores the rectangle, so the click uses the position from the last lookup.
  // A width of 0 means that no window was found.
  Eventually([&] { return (window = StartWindowRect()).width > 0; }, kDeadline);
  for (const ButtonCentre& button : kStartButtons) {
    if (name == button.name) Xdo::Click(window.x + button.x, window.y + button.y);
  }
}

void Session::ClickLoginPage(int x, int y) {
  Rect window;
  Eventually([&] { return (window = LoginWindowRect()).width > 0; }, kDeadline);
  // Page coordinates need no further offset: with the window at (200, 100), Enter at (455, 300) is
  // clicked at (655, 400).
  Xdo::Click(window.x + x, window.y + y);
}

bool Session::WaitForLoginPageShown() {
  const bool shown = Eventually(
      [&] {
        // Being mapped is not enough: a window still at another size keeps the wait going.
        const Rect login = LoginWindowRect();
        return login.width == kLoginWidth && login.height == kLoginHeight;
      },
      kDeadline);
  // The page is checked only once the window has its size, and then with a full kDeadline of its
  // own.
  return shown && PagePainted(devTools_, loginPage_, kDeadline);
}

void Session::ClickEnter() {
  WaitForLoginPageShown();
  ClickLoginPage(kEnterX, kEnterY);
}

bool Session::EnterGame() {
  ClickEnter();
  return WaitForGameWindow();
}

void Session::ClickGameButton(const std::string& name) {
  Rect window;
  Eventually([&] { return (window = GameWindowRect()).width > 0; }, kDeadline);
  for (const ButtonCentre& button : kGameButtons) {
    // In a window at x 0 that is 1280 wide, "closebtn" is clicked at x 1260.
    if (name == button.name) Xdo::Click(window.x + window.width - button.x, window.y + button.y);
  }
}

bool Session::CollectPagesGarbage() {
  for (const testsupport::DevTools::Page& page : devTools_.Pages()) {
    // Each page gets its own deadline, and the first to miss it ends the loop, leaving later pages
    // uncollected. With no pages the result is true.
    if (!Eventually([&] { return devTools_.CollectGarbage(page); }, kDeadline)) return false;
  }
  return true;
}

std::string Session::GameViewport() const {
  // The engine lists a page by the address it is loading; its document may still be the
  // blank one a new browser starts with.
  const auto page = devTools_.PageWith("game.html");
  const char* const measure = "location.pathname.endsWith('game.html') ? innerWidth + 'x' + innerHeight : ''";
  // No listed page, a failed evaluation and a document that is not yet the game page all give the
  // same empty string.
  return page ? devTools_.Evaluate(*page, measure).value_or("") : "";
}

std::string Session::DescribeWindows() const {
  std::string described;
  std::istringstream tree(Xdo::Run({"xwininfo", "-root", "-tree"}));
  for (std::string line; std::getline(tree, line);) {
    const auto id = line.find("0x");
    if (id == std::string::npos) continue;
    const std::string window = line.substr(id, line.find(' ', id) - id);
    // A window without a process id reads as 0 and is dropped here, as it cannot equal the
    // program's id.
    if (FieldAfter(Xdo::Run({"xprop", "-id", window, "_NET_WM_PID"}), "= ") != process_->Pid()) continue;
    // The capital V matters: xwininfo reports "IsUnviewable" for a mapped window with an unmapped
    // ancestor, and that does not match.
    const bool viewable = Xdo::Run({"xwininfo", "-id", window}).find("IsViewable") != std::string::npos;
    described += line.substr(id) + (viewable ? " viewable\n" : " not viewable\n");
  }
  return described;
}

unsigned long Session::ActiveWindow() {
  const std::string root = Xdo::Run({"xprop", "-root", "_NET_ACTIVE_WINDOW"});
  const auto hash = root.find('#');
  return hash == std::string::npos ? 0 : std::stoul(root.substr(hash + 1), nullptr, 16);
}

Rect Session::WindowRect(unsigned long window) {
  // xwininfo asks the user to pick a window when it is given none.
  if (window == 0) return Rect{};
  const std::string info = Xdo::Run({"xwininfo", "-id", std::to_string(window)});
  return Rect{FieldAfter(info, "Absolute upper-left X:"), FieldAfter(info, "Absolute upper-left Y:"),
              FieldAfter(info, "Width:"), FieldAfter(info, "Height:")};
}

std::optional<bool> Session::TaskbarListing(unsigned long window) {
  const auto state = testsupport::WindowSearch::ManagedState(window);
  if (!state) return std::nullopt;
  // A managed window counts as listed unless it carries the skip-taskbar state, so an empty state
  // list gives true.
  return std::find(state->begin(), state->end(), "_NET_WM_STATE_SKIP_TASKBAR") == state->end();
}

std::optional<bool> Session::EventualTaskbarListing(const std::function<unsigned long()>& window) {
  std::optional<bool> listed;
  // Waits for any answer, not for true: a managed window that is kept off the taskbar ends the
  // wait with false. Nothing is returned if the deadline passes first.
  Eventually([&] { return (listed = TaskbarListing(window())).has_value(); }, kDeadline);
  return listed;
}

}  // namespace e2e
