// What the player keeps when tessvane is ended from outside, started twice, killed, or given a
// broken install: the real executable on the suite's icewm display (one test brings a display of
// its own, to pull it away).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <netinet/in.h>
#include <set>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "e2e/Session.h"
#include "support/ChildProcess.h"
#include "support/DevTools.h"
#include "support/VirtualDisplay.h"
#include "support/WindowSearch.h"
#include "support/Xdo.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testsupport::Xdo;

constexpr std::chrono::milliseconds kExitDeadline{30000};

// Any GET gets one small page: enough for a page to keep a cookie and local storage.
class PageServer {
 public:
  PageServer() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listener_, 16);
    thread_ = std::thread([this] { Serve(); });
  }
  ~PageServer() {
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  void Serve() {
    for (int client; (client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; close(client)) {
      char request[4096];
      if (recv(client, request, sizeof request, 0) <= 0) continue;
      const std::string body = "<!doctype html><title>store</title><p>store</p>";
      const std::string response =
          "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
          std::to_string(body.size()) + "\r\n\r\n" + body;
      send(client, response.data(), response.size(), MSG_NOSIGNAL);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// One start of the executable on a data folder that may outlive it, for tests that start tessvane
// again on the same folder.
class Launch {
 public:
  explicit Launch(const std::string& config, const std::string& executable = TESSVANE_EXECUTABLE,
                  std::map<std::string, std::string> environment = {})
      : devTools_(testsupport::DevTools::FreePort()) {
    environment["XDG_CONFIG_HOME"] = config;
    environment["QTWEBENGINE_DISABLE_SANDBOX"] = "1";
    environment["QTWEBENGINE_REMOTE_DEBUGGING"] = "127.0.0.1:" + std::to_string(devTools_.Port());
    process_ = std::make_unique<TessvaneProcess>(executable, environment);
  }

  TessvaneProcess& Process() const { return *process_; }
  const testsupport::DevTools& Pages() const { return devTools_; }

  // The window titled Varnholt that the player sees: the start window, or the game window while
  // the start window is hidden.
  unsigned long ShownWindow() const {
    const auto found = testsupport::WindowSearch::Visible("^Varnholt$", process_->Pid());
    return found.empty() ? 0 : found.front();
  }
  bool WaitForStartWindow() const {
    return Eventually([&] { return ShownWindow() != 0; }, kDeadline);
  }
  // A page of the program whose address contains `part` has finished loading, and the engine counts
  // its navigation as done (its history has the entry): the engine drops a navigation that the page's
  // script starts before then. On a loaded machine, 3 and 4 of 160 navigations from a login page 20 to
  // 40 ms old, complete but with its history still empty, went nowhere.
  bool WaitForPage(const std::string& part) const {
    return Eventually(
        [&] {
          const auto page = devTools_.PageWith(part);
          return page && devTools_.Evaluate(*page, "document.readyState == 'complete' && history.length > 0") == "true";
        },
        kDeadline);
  }
  std::optional<std::string> Evaluate(const std::string& part, const std::string& expression) const {
    const auto page = devTools_.PageWith(part);
    return page ? devTools_.Evaluate(*page, expression) : std::nullopt;
  }
  // The exit code, once every process of the run has gone.
  std::optional<int> WaitForEnd() {
    const auto code = process_->WaitForExit(kExitDeadline);
    if (!Eventually([&] { return process_->SubProcesses().empty(); }, kDeadline)) return std::nullopt;
    return code;
  }

 private:
  testsupport::DevTools devTools_;
  std::unique_ptr<TessvaneProcess> process_;
};

class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/tessvane-reliability-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~ScratchFolder() { fs::remove_all(path_); }
  std::string operator/(const std::string& relative) const { return (path_ / relative).string(); }

 private:
  fs::path path_;
};

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The login page window of the run as the X server has it now; empty while it is not shown.
Rect LoginWindowRect(const Launch& run) {
  const auto windows = testsupport::WindowSearch::Visible("^LoginBrowser$", run.Process().Pid());
  return windows.empty() ? Rect{} : Session::WindowRect(windows.front());
}

// Clicks the login page's Enter button (page coordinates) once, as a player would once the login
// page window is shown at its size and its page painted; false when it never is.
bool ClickEnter(const Launch& run) {
  const bool shown = Eventually(
      [&] {
        const Rect login = LoginWindowRect(run);
        return login.width == 610 && login.height == 390;
      },
      kDeadline);
  if (!shown || !PagePainted(run.Pages(), "login.html", kDeadline)) return false;
  const Rect login = LoginWindowRect(run);
  Xdo::Click(login.x + 455, login.y + 300);
  return true;
}

// Clicks Enter once and waits for the game page.
bool EnterGame(const Launch& run) {
  return ClickEnter(run) && Eventually([&] { return run.Pages().PageWith("game.html").has_value(); }, kDeadline);
}

// ------------------------------------------------------------------ ending from outside

struct SignalCase {
  const char* name;
  int signal;
  bool playing;  // the game window is open and the start window hidden
};

const SignalCase kSignalCases[] = {
    {"TermWhileLoggingIn", SIGTERM, false},
    {"IntWhileLoggingIn", SIGINT, false},
    {"HupWhileLoggingIn", SIGHUP, false},
    {"TermWhilePlaying", SIGTERM, true},
};

class EndingSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndingSignal, ClosesLikeTheCloseButtonWithZeroAndNoSubProcessLeft) {
  const SignalCase& c = GetParam();
  ScratchFolder scratch;
  Launch run(scratch / "config");
  ASSERT_TRUE(run.WaitForStartWindow()) << run.Process().Log();
  if (c.playing) {
    ASSERT_TRUE(EnterGame(run)) << run.Process().Log();
    ASSERT_TRUE(run.WaitForPage("game.html")) << run.Process().Log();
  }

  kill(run.Process().Pid(), c.signal);
  EXPECT_EQ(std::optional<int>(0), run.WaitForEnd()) << run.Process().Log();
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, ::testing::ValuesIn(kSignalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A signal that comes while the game opens: the engine is creating the game's browser, the start
// window is hiding, the login page is reloading.
struct EntrySignalCase {
  const char* name;
  int signal;
  std::chrono::milliseconds afterTheGamePage;  // from the moment the engine lists the game page
};

const EntrySignalCase kEntrySignalCases[] = {
    {"HupAsTheGamePageComes", SIGHUP, std::chrono::milliseconds(0)},
    {"HupWhileTheGameWindowOpens", SIGHUP, std::chrono::milliseconds(60)},
    {"TermWhileTheGamePageLoads", SIGTERM, std::chrono::milliseconds(200)},
};

class SignalDuringGameEntry : public ::testing::TestWithParam<EntrySignalCase> {};

TEST_P(SignalDuringGameEntry, ClosesWithZeroAndNoSubProcessLeft) {
  ScratchFolder scratch;
  Launch run(scratch / "config");
  ASSERT_TRUE(run.WaitForStartWindow()) << run.Process().Log();
  ASSERT_TRUE(ClickEnter(run)) << run.Process().Log();
  ASSERT_TRUE(Eventually([&] { return run.Pages().PageWith("game.html").has_value(); }, kDeadline))
      << run.Process().Log();
  std::this_thread::sleep_for(GetParam().afterTheGamePage);
  kill(run.Process().Pid(), GetParam().signal);
  EXPECT_EQ(std::optional<int>(0), run.WaitForEnd()) << run.Process().Log();
}

INSTANTIATE_TEST_SUITE_P(Moments, SignalDuringGameEntry, ::testing::ValuesIn(kEntrySignalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a page keeps for the player: a cookie (the portal's login) and local storage.
const char kStorePage[] = "store.html";

void StorePlayerData(const Launch& run, const PageServer& server) {
  run.Evaluate("login.html", "(location.href = '" + server.Url(std::string("/") + kStorePage) + "', 'going')");
  ASSERT_TRUE(run.WaitForPage(kStorePage)) << run.Process().Log();
  ASSERT_EQ(std::optional<std::string>("set"), run.Evaluate(kStorePage,
                                                            "(document.cookie = 'player=alice; max-age=86400; path=/',"
                                                            "localStorage.setItem('server', 'north-7'), 'set')"));
  // The page reads the cookie back from the engine's cookie store: from here on it is the program's to keep.
  ASSERT_EQ(std::optional<std::string>("player=alice"), run.Evaluate(kStorePage, "document.cookie"));
}

// A new run on the same data folder, on the suite's display, finds what the page stored.
void ExpectPlayerData(const std::string& config, const PageServer& server) {
  Launch next(config);
  ASSERT_TRUE(next.WaitForPage("login.html")) << next.Process().Log();
  next.Evaluate("login.html", "(location.href = '" + server.Url(std::string("/") + kStorePage) + "', 'going')");
  ASSERT_TRUE(next.WaitForPage(kStorePage)) << next.Process().Log();
  EXPECT_EQ(std::optional<std::string>("player=alice"), next.Evaluate(kStorePage, "document.cookie"));
  EXPECT_EQ(std::optional<std::string>("north-7"), next.Evaluate(kStorePage, "localStorage.getItem('server')"));
}

TEST(PlayerData, CookieAndLocalStorageSurviveSigtermAndARestartInAPrivateFolder) {
  ScratchFolder scratch;
  PageServer server;
  const std::string config = scratch / "config";
  {
    Launch first(config);
    ASSERT_TRUE(first.WaitForPage("login.html")) << first.Process().Log();
    ASSERT_NO_FATAL_FAILURE(StorePlayerData(first, server));
    kill(first.Process().Pid(), SIGTERM);
    ASSERT_EQ(std::optional<int>(0), first.WaitForEnd()) << first.Process().Log();
  }
  struct stat info {};
  ASSERT_EQ(0, stat(config.c_str(), &info));
  EXPECT_EQ(0700u, info.st_mode & 0777u) << "the folder holding the login is the user's alone";
  ExpectPlayerData(config, server);
}

pid_t ParentOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto close = line.rfind(')');
  return close == std::string::npos ? 0 : static_cast<pid_t>(std::atoi(line.c_str() + close + 4));
}

std::string NameOf(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

// Xvfb processes that are children of this test, the suite's own display among them.
std::set<pid_t> XServersOfThisTest() {
  std::set<pid_t> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry.path().filename().c_str()));
    if (pid > 0 && NameOf(pid) == "Xvfb" && ParentOf(pid) == getpid()) found.insert(pid);
  }
  return found;
}

// The exit code of a run whose display went away: a number of the program's own, not a signal.
constexpr int kDisplayLostExitCode = 1;

struct DisplayLossCase {
  const char* name;
  bool pageStored;  // the X server goes once a page has stored the player's login, else while the login page loads
};

const DisplayLossCase kDisplayLossCases[] = {{"WhileTheLoginPageLoads", false}, {"AfterAPageStoredTheLogin", true}};

class XServer : public ::testing::TestWithParam<DisplayLossCase> {};

// A session ends under the program (a log-out, a display server restart, a lost remote session): it
// ends by itself, stops the engine in order and keeps what the pages stored.
TEST_P(XServer, GoingAwayEndsTheProgramWithItsOwnCodeNoSubProcessLeftAndTheLoginKept) {
  const std::set<pid_t> before = XServersOfThisTest();
  testsupport::VirtualDisplay display(testsupport::VirtualDisplay::WindowManager::IceWm);
  ASSERT_TRUE(display.Start());
  std::set<pid_t> ours = XServersOfThisTest();
  for (pid_t pid : before) ours.erase(pid);
  ASSERT_EQ(1u, ours.size());

  ScratchFolder scratch;
  PageServer server;
  const std::string config = scratch / "config";
  std::string firstLog;
  {
    Launch run(config, TESSVANE_EXECUTABLE, {{"DISPLAY", display.Name()}});
    if (GetParam().pageStored) {
      ASSERT_TRUE(run.WaitForPage("login.html")) << run.Process().Log();
      ASSERT_NO_FATAL_FAILURE(StorePlayerData(run, server));
    } else {
      ASSERT_TRUE(Eventually([&] { return run.Pages().PageWith("login.html").has_value(); }, kDeadline))
          << run.Process().Log();
    }

    kill(*ours.begin(), SIGKILL);
    const auto code = run.WaitForEnd();
    ASSERT_TRUE(code.has_value()) << "still running, or a sub-process left:\n" << run.Process().Log();
    ASSERT_EQ(kDisplayLostExitCode, *code) << run.Process().Log();
    firstLog = run.Process().Log();
  }
  if (!GetParam().pageStored) return;
  SCOPED_TRACE("the run whose display went away:\n" + firstLog);
  ExpectPlayerData(config, server);
}

INSTANTIATE_TEST_SUITE_P(Moments, XServer, ::testing::ValuesIn(kDisplayLossCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ a second launch

std::string RootProperty(const std::string& name) { return Xdo::Run({"xprop", "-root", name}); }

bool IsActive(unsigned long window) {
  const std::string active = RootProperty("_NET_ACTIVE_WINDOW");
  const auto hash = active.find('#');
  return hash != std::string::npos && std::strtoul(active.c_str() + hash + 1, nullptr, 16) == window;
}

bool IsIconic(unsigned long window) {
  return Xdo::Run({"xprop", "-id", std::to_string(window), "WM_STATE"}).find("Iconic") != std::string::npos;
}

// Where `window` lies in the window manager's stacking order, bottom first; -1 when not listed.
int StackingPlace(unsigned long window) {
  const std::string stacking = RootProperty("_NET_CLIENT_LIST_STACKING");
  int place = 0;
  for (size_t at = stacking.find("0x"); at != std::string::npos; at = stacking.find("0x", at + 2), ++place) {
    if (std::strtoul(stacking.c_str() + at, nullptr, 16) == window) return place;
  }
  return -1;
}

struct LaunchCase {
  const char* name;
  bool playing;  // the game window is the one the player sees; the start window is hidden
};

const LaunchCase kLaunchCases[] = {{"WhileLoggingIn", false}, {"WhilePlaying", true}};

class SecondLaunch : public ::testing::TestWithParam<LaunchCase> {};

// The first copy's window is minimised and another program's window is above it when the player
// starts tessvane again: the window comes back, active and above that program's.
TEST_P(SecondLaunch, BringsBackTheVisibleWindowAndStartsNoSecondEngine) {
  ScratchFolder scratch;
  Launch first(scratch / "config");
  ASSERT_TRUE(first.WaitForStartWindow()) << first.Process().Log();
  if (GetParam().playing) {
    ASSERT_TRUE(EnterGame(first)) << first.Process().Log();
    ASSERT_TRUE(first.WaitForPage("game.html")) << first.Process().Log();
    ASSERT_TRUE(
        Eventually([&] { return testsupport::WindowSearch::Visible("^Varnholt$", first.Process().Pid()).size() == 1; },
                   kDeadline));
  }
  ASSERT_TRUE(first.WaitForPage("login.html")) << first.Process().Log();
  const unsigned long window = first.ShownWindow();
  const Rect shown = Session::WindowRect(window);
  Xdo::Run({"xdotool", "windowminimize", "--sync", std::to_string(window)});
  ASSERT_TRUE(Eventually([&] { return IsIconic(window); }, kDeadline));
  testsupport::ChildProcess other;
  ASSERT_TRUE(other.Start({"xmessage", "-title", "other program", "another program"}));
  unsigned long otherWindow = 0;
  ASSERT_TRUE(Eventually(
      [&] {
        const auto found = testsupport::WindowSearch::Visible("^other program$");
        otherWindow = found.empty() ? 0 : found.front();
        return otherWindow != 0 && StackingPlace(otherWindow) >= 0;
      },
      kDeadline));

  Launch second(scratch / "config");
  EXPECT_EQ(std::optional<int>(0), second.WaitForEnd()) << second.Process().Log();
  // The engine announces its debugging endpoint as it starts.
  EXPECT_EQ(std::string::npos, second.Process().Log().find("DevTools listening")) << second.Process().Log();

  EXPECT_TRUE(Eventually([&] { return !IsIconic(window) && IsActive(window); }, kDeadline))
      << RootProperty("_NET_ACTIVE_WINDOW") << second.Process().Log();
  EXPECT_EQ(shown, Session::WindowRect(window));
  EXPECT_GT(StackingPlace(window), StackingPlace(otherWindow)) << RootProperty("_NET_CLIENT_LIST_STACKING");
  EXPECT_EQ(1u, testsupport::WindowSearch::Visible("^Varnholt$", first.Process().Pid()).size())
      << "only the window the player was using comes back";
}

INSTANTIATE_TEST_SUITE_P(States, SecondLaunch, ::testing::ValuesIn(kLaunchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StaleLock, ALockLeftByAKilledInstanceDoesNotBlockTheNextStart) {
  ScratchFolder scratch;
  {
    Launch killed(scratch / "config");
    ASSERT_TRUE(killed.WaitForStartWindow()) << killed.Process().Log();
    kill(-killed.Process().Pid(), SIGKILL);
    ASSERT_TRUE(killed.WaitForEnd().has_value());
  }
  Launch next(scratch / "config");
  EXPECT_TRUE(next.WaitForStartWindow()) << next.Process().Log();
  EXPECT_TRUE(next.WaitForPage("login.html")) << next.Process().Log();
}

// ------------------------------------------------------------------ a broken install

// A copy of the built program with its own skin folder to break.
class Install {
 public:
  explicit Install(const ScratchFolder& scratch) : folder_(scratch / "install") {
    const fs::path built = fs::path(TESSVANE_EXECUTABLE).parent_path();
    fs::create_directories(folder_);
    fs::copy_file(TESSVANE_EXECUTABLE, folder_ / "tessvane");
    fs::copy(built / "skin", folder_ / "skin", fs::copy_options::recursive);
    fs::copy(built / "demo", folder_ / "demo", fs::copy_options::recursive);
    fs::copy(built / "fonts", folder_ / "fonts", fs::copy_options::recursive);
  }
  std::string Executable() const { return (folder_ / "tessvane").string(); }
  fs::path Skin(const std::string& file) const { return folder_ / "skin" / file; }

 private:
  fs::path folder_;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Rename(const fs::path& layout, const std::string& from, const std::string& to) {
  std::string text = ReadFile(layout);
  const auto at = text.find(from);
  ASSERT_NE(std::string::npos, at) << from << " in " << layout;
  text.replace(at, from.size(), to);
  std::ofstream(layout) << text;
}

struct SkinCase {
  const char* name;
  const char* file;
  enum class Damage { Missing, Empty, Truncated, RenameControl } damage;
  const char* control;  // the control renamed away
  // Where the player first meets the damaged layout.
  enum class Shows { AtStart, InGame, InFullScreen } shows;
  const char* reported;  // in the message, besides the file's name
};

using Damage = SkinCase::Damage;
using Shows = SkinCase::Shows;

const SkinCase kSkinCases[] = {
    {"StartLayoutMissing", "FormLogin.xml", Damage::Missing, nullptr, Shows::AtStart, "cannot open layout"},
    {"StartLayoutEmpty", "FormLogin.xml", Damage::Empty, nullptr, Shows::AtStart, " line "},
    {"StartLayoutMalformed", "FormLogin.xml", Damage::Truncated, nullptr, Shows::AtStart, " line "},
    {"StartLayoutWithoutCloseButton", "FormLogin.xml", Damage::RenameControl, "closebtn", Shows::AtStart, "'closebtn'"},
    {"LoginPageLayoutMissing", "FormLoginBrowser.xml", Damage::Missing, nullptr, Shows::AtStart, "cannot open layout"},
    {"GameLayoutWithoutTitleBar", "FormGame.xml", Damage::RenameControl, "topBg", Shows::InGame, "'topBg'"},
    {"GameLayoutMalformed", "FormGame.xml", Damage::Truncated, nullptr, Shows::InGame, " line "},
    {"FullScreenBarLayoutMalformed", "FormFullScreen.xml", Damage::Truncated, nullptr, Shows::InFullScreen, " line "},
};

void Break(const Install& install, const SkinCase& c) {
  const fs::path layout = install.Skin(c.file);
  switch (c.damage) {
    case Damage::Missing: fs::remove(layout); break;
    case Damage::Empty: std::ofstream(layout, std::ios::trunc).flush(); break;
    case Damage::Truncated: {
      const std::string text = ReadFile(layout);
      std::ofstream(layout, std::ios::trunc) << text.substr(0, text.size() / 2);
      break;
    }
    case Damage::RenameControl:
      Rename(layout, std::string("name=\"") + c.control + "\"", std::string("name=\"") + c.control + "-gone\"");
      break;
  }
}

// One report of the skin library ("duilib: ..." on a line of its own) names both the file and
// what is wrong with it; the engine's output around it does not count.
bool HasSkinReport(const std::string& log, const std::string& file, const std::string& reported) {
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("duilib: ", 0) == 0 && line.find(file) != std::string::npos &&
        line.find(reported) != std::string::npos)
      return true;
  }
  return false;
}

class BrokenSkin : public ::testing::TestWithParam<SkinCase> {};

TEST_P(BrokenSkin, IsNamedAndTheWindowStillComesUpWithoutACrash) {
  const SkinCase& c = GetParam();
  ScratchFolder scratch;
  Install install(scratch);
  Break(install, c);

  Launch run(scratch / "config", install.Executable());
  ASSERT_TRUE(run.WaitForStartWindow()) << run.Process().Log();
  ASSERT_TRUE(run.WaitForPage("login.html")) << run.Process().Log();
  if (c.shows != Shows::AtStart) {
    ASSERT_TRUE(EnterGame(run)) << run.Process().Log();
    ASSERT_TRUE(run.WaitForPage("game.html")) << run.Process().Log();
    EXPECT_TRUE(Eventually(
        [&] { return testsupport::WindowSearch::Visible("^Varnholt$", run.Process().Pid()).size() == 1; }, kDeadline));
  }
  if (c.shows == Shows::InFullScreen) {
    ASSERT_TRUE(PagePainted(run.Pages(), "game.html", kDeadline)) << run.Process().Log();
    const Rect game = Session::WindowRect(run.ShownWindow());
    Xdo::Click(game.x + game.width / 2, game.y + game.height / 2);
    Xdo::Key("F11");
    EXPECT_TRUE(Eventually(
        [&] {
          return Session::WindowRect(run.ShownWindow()) == Rect{0, 0, 1280, 800} &&
                 testsupport::WindowSearch::Visible("^FormGame$", run.Process().Pid()).size() == 1;
        },
        kDeadline))
        << "no full screen with its bar: " << Session::WindowRect(run.ShownWindow()) << run.Process().Log();
  }
  EXPECT_TRUE(Eventually([&] { return HasSkinReport(run.Process().Log(), c.file, c.reported); }, kDeadline))
      << run.Process().Log();

  kill(run.Process().Pid(), SIGTERM);
  EXPECT_EQ(std::optional<int>(0), run.WaitForEnd()) << run.Process().Log();
}

INSTANTIATE_TEST_SUITE_P(Layouts, BrokenSkin, ::testing::ValuesIn(kSkinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ a data folder that cannot be made

struct FolderCase {
  const char* name;
  const char* file;    // a file made in the scratch folder first, or null
  const char* config;  // the data folder; relative ones are below the scratch folder
};

const FolderCase kFolderCases[] = {
    {"FileInItsPlace", "config", "config"},
    {"BelowAFile", "file", "file/config"},
    // Even root may not make folders in sysfs.
    {"NoPermission", nullptr, "/sys/tessvane-config"},
};

class UnusableDataFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UnusableDataFolder, StartsOnTheEnginesDefaultCacheAndSaysSoOnce) {
  const FolderCase& c = GetParam();
  ScratchFolder scratch;
  if (c.file) std::ofstream(scratch / c.file) << "not a folder";
  const std::string config = c.config[0] == '/' ? c.config : scratch / c.config;

  Launch run(config);
  ASSERT_TRUE(run.WaitForStartWindow()) << run.Process().Log();
  ASSERT_TRUE(run.WaitForPage("login.html")) << run.Process().Log();
  EXPECT_EQ(1u, Occurrences(run.Process().Log(), "cannot create the data folder " + config)) << run.Process().Log();
  if (c.file) {
    EXPECT_EQ("not a folder", ReadFile(scratch / c.file));
  }

  kill(run.Process().Pid(), SIGTERM);
  EXPECT_EQ(std::optional<int>(0), run.WaitForEnd()) << run.Process().Log();
}

INSTANTIATE_TEST_SUITE_P(Folders, UnusableDataFolder, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ soak

int FromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

bool LoginPageAnswers(const Session& session) {
  return Eventually(
      [&] {
        const auto page = session.Pages().PageWith("login.html");
        return page && session.Pages().Evaluate(*page, "document.readyState") == "complete";
      },
      kDeadline);
}

// A renderer that dies (out of memory, a driver fault) is killed here the hard way. Renderers are
// forked by the engine's zygote and carry its command line; what tells them apart is their parent.
void KillRenderers(TessvaneProcess& process) {
  for (pid_t pid : process.SubProcesses()) {
    if (ParentOf(pid) != process.Pid()) kill(pid, SIGKILL);
  }
}

// Clicks the game window's close button once, as a player would once the game page is painted.
bool ReturnToLogin(Session& session) {
  if (!PagePainted(session.Pages(), "game.html", kDeadline)) return false;
  session.ClickGameButton("closebtn");
  return Eventually([&] { return session.GameWindow() == 0 && session.LoginWindow() != 0; }, kDeadline);
}

bool Failed(std::string* failure, std::string what) {
  *failure = std::move(what);
  return false;
}

bool OneCycle(Session& session, bool killRenderer, std::string* failure) {
  if (killRenderer) {
    KillRenderers(session.Process());
    if (!LoginPageAnswers(session)) return Failed(failure, "the login page did not come back after its renderer died");
  }
  if (!session.EnterGame()) return Failed(failure, "no game window");
  if (!Eventually([&] { return !session.GameViewport().empty(); }, kDeadline))
    return Failed(failure, "the game page did not load");
  if (!ReturnToLogin(session))
    return Failed(failure, "not back on the login page; the program's windows:\n" + session.DescribeWindows());
  if (!LoginPageAnswers(session)) return Failed(failure, "the login page does not answer");
  return true;
}

bool IsLeakHeader(const std::string& line) {
  return line.rfind("Direct leak", 0) == 0 || line.rfind("Indirect leak", 0) == 0;
}

// A frame of our code names a source file of one of our folders: the program is built with debug
// information, so the sanitizer names them. (Code of the engine without frame pointers can show
// up as a bare address attributed to the executable; that is not ours.)
bool IsOurFrame(const std::string& line) {
  if (line.rfind("    #", 0) != 0) return false;
  for (const char* part : {"/app/", "/client/", "/windows/", "/game/", "/platform/"}) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// Sanitizer reports in the log of the program and its engine processes, all copies of our
// executable: every memory error and undefined behaviour (the engine's libraries are not
// instrumented), and the leaks that our code allocated. The engine leaks a little of its own
// per page; those reports have no frame of ours.
std::vector<std::string> SanitizerReports(const std::string& log) {
  std::vector<std::string> found;
  std::istringstream lines(log);
  std::string leak;
  for (std::string line; std::getline(lines, line);) {
    if (IsLeakHeader(line)) leak = line;
    if (line.empty()) leak.clear();
    if (!leak.empty() && IsOurFrame(line)) {
      found.push_back(leak + " " + line);
      leak.clear();
    }
    if (line.find("ERROR: AddressSanitizer") != std::string::npos || line.find("runtime error:") != std::string::npos)
      found.push_back(line);
  }
  return found;
}

// TESSVANE_SOAK_CYCLES login-to-game-and-back cycles (5 unless told), killing the login page's
// renderer before every TESSVANE_SOAK_KILL_EVERY-th cycle (never when 0). The process count must
// stay what it was after the first cycle; from 20 cycles on, the tree's PSS at the end must be
// within 2 % of where it was after cycle 10. Each reading is the lowest of the last five cycles:
// the engine holds on to memory for a few cycles and gives it back, and that swing is not growth.
// Each reading is taken once the pages have collected their garbage (see the game window's round
// trips).
// Under AddressSanitizer the readings are printed but not judged: its allocator keeps freed
// chunks in quarantine and in its own free lists, so the browser process's PSS climbs by about
// 0.25 MiB a cycle while the live heap the sanitizer reports for it stays flat (28.40 MB after
// cycle 10, 28.49 MB after cycle 40). The build players run is the one whose memory counts.
TEST(Soak, LoginToGameAndBackKeepsProcessesAndMemoryFlat) {
  const int cycles = FromEnvironment("TESSVANE_SOAK_CYCLES", 5);
  const int killEvery = FromEnvironment("TESSVANE_SOAK_KILL_EVERY", 0);
  constexpr int kBaselineCycle = 10;
  constexpr int kWindow = 5;
  Session session;
  ASSERT_TRUE(session.WaitForStartWindow() && session.WaitForLoginWindow()) << session.Log();
  ASSERT_TRUE(LoginPageAnswers(session)) << session.Log();

  size_t processes = 0;
  long baseline = std::numeric_limits<long>::max();
  long last = std::numeric_limits<long>::max();
  // The page comes back from at most three renderer deaths a minute and then shows the crash
  // page, by design; kills are spaced so that the soak measures recoveries, not that guard.
  constexpr auto kKillSpacing = std::chrono::seconds(21);
  std::optional<std::chrono::steady_clock::time_point> lastKill;
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    std::string failure;
    const bool kill = killEvery > 0 && cycle % killEvery == 0;
    if (kill && lastKill) std::this_thread::sleep_until(*lastKill + kKillSpacing);
    if (kill) lastKill = std::chrono::steady_clock::now();
    ASSERT_TRUE(OneCycle(session, kill, &failure)) << "cycle " << cycle << ": " << failure << "\n" << session.Log();
    if (cycle == 1) processes = 1 + session.Process().SubProcesses().size();
    EXPECT_TRUE(Eventually([&] { return 1 + session.Process().SubProcesses().size() == processes; }, kDeadline))
        << "cycle " << cycle << ": " << 1 + session.Process().SubProcesses().size() << " processes, " << processes
        << " after the first";
    ASSERT_TRUE(session.CollectPagesGarbage()) << "cycle " << cycle << ": a page did not collect its garbage";
    const long pss = session.Process().TreePss();
    if (cycle > kBaselineCycle - kWindow && cycle <= kBaselineCycle) baseline = std::min(baseline, pss);
    if (cycle > cycles - kWindow) last = std::min(last, pss);
    std::printf("soak: cycle %d%s processes %zu pss %ld KiB (main process %ld KiB)\n", cycle,
                kill ? " (renderer killed)" : "", 1 + session.Process().SubProcesses().size(), pss,
                PssOf(session.Process().Pid()));
    std::fflush(stdout);
  }
  RecordProperty("Processes", std::to_string(processes));
  RecordProperty("PssEndKiB", std::to_string(last));
  if (cycles >= 2 * kBaselineCycle) {
    RecordProperty("PssCycle10KiB", std::to_string(baseline));
    std::printf("soak: pss after cycle %d %ld KiB, after cycle %d %ld KiB (%+.2f %%)\n", kBaselineCycle, baseline,
                cycles, last, 100.0 * (last - baseline) / baseline);
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LE(std::abs(last - baseline), baseline / 50) << "KiB after cycle 10 and at the end";
#endif
  }

  session.ClickStartButton("closebtn");
  EXPECT_EQ(std::optional<int>(0), session.Process().WaitForExit(3 * kDeadline)) << session.Log();
  EXPECT_TRUE(Eventually([&] { return session.Process().SubProcesses().empty(); }, kDeadline));
  EXPECT_EQ(std::vector<std::string>{}, SanitizerReports(session.Log())) << session.Log();
}

}  // namespace
}  // namespace e2e
