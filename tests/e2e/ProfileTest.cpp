// Several accounts of one player: profiles side by side, the same profile started twice, names
// refused, and the command line's help and version. The real executable on the suite's icewm
// display; every run of a test shares one application-data folder, as one user's runs do.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/Session.h"
#include "support/OtherProgramWindow.h"
#include "support/SessionBusForThePrograms.h"
#include "support/StatusNotifierTray.h"
#include "support/WindowSearch.h"
#include "support/Xdo.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testsupport::Xdo;

constexpr std::chrono::milliseconds kExitDeadline{30000};

// What one user's runs share: the application-data folder (the sessions' XDG_CONFIG_HOME).
class PlayerFolder {
 public:
  PlayerFolder() {
    char pattern[] = "/tmp/tessvane-profiles-XXXXXX";
    root_ = mkdtemp(pattern);
  }
  ~PlayerFolder() { fs::remove_all(root_); }
  std::string Config() const { return (root_ / "config").string(); }
  fs::path ProfileFolder(const std::string& name) const { return root_ / "config" / "tessvane-profiles" / name; }
  // Everything below the folder, for a message that has to say what a refused start left behind.
  std::string Listing() const {
    std::string listing;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) listing += entry.path().string() + "\n";
    return listing;
  }
  bool Empty() const { return fs::is_empty(root_); }

 private:
  fs::path root_;
};

SessionOptions Options(const PlayerFolder& player, const std::vector<std::string>& arguments,
                       const std::string& title = "Varnholt") {
  SessionOptions options;
  options.config = player.Config();
  options.arguments = arguments;
  options.windowTitle = title;
  return options;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

bool IsIconic(unsigned long window) {
  return Xdo::Run({"xprop", "-id", std::to_string(window), "WM_STATE"}).find("Iconic") != std::string::npos;
}

bool IsActive(unsigned long window) {
  const std::string active = Xdo::Run({"xprop", "-root", "_NET_ACTIVE_WINDOW"});
  const auto hash = active.find('#');
  return hash != std::string::npos && std::strtoul(active.c_str() + hash + 1, nullptr, 16) == window;
}

// ------------------------------------------------------------------ side by side

// A second account beside the first: its own engine, its own data folder, windows the player
// tells apart in the taskbar, and the first account's windows exactly as without profiles.
TEST(Profiles, TwoRunSideBySideEachWithItsOwnEngineFolderAndWindows) {
  PlayerFolder player;
  Session first(Options(player, {}));
  ASSERT_TRUE(first.WaitForStartWindow() && first.WaitForLoginWindow()) << first.Log();
  // An engine switch beside --profile still starts the program.
  Session second(Options(player, {"--profile", "second", "--no-first-run"}, "Varnholt (second)"));
  ASSERT_TRUE(second.WaitForStartWindow() && second.WaitForLoginWindow()) << second.Log() << second.DescribeWindows();

  EXPECT_EQ(std::optional<bool>(true), Session::EventualTaskbarListing([&] { return second.StartWindow(); }));
  EXPECT_EQ(std::optional<bool>(true), Session::EventualTaskbarListing([&] { return first.StartWindow(); }));
  EXPECT_TRUE(testsupport::WindowSearch::Visible("second", first.Process().Pid()).empty())
      << "the default profile's windows do not change";
  ASSERT_TRUE(Eventually(
      [&] { return !first.Process().SubProcesses().empty() && !second.Process().SubProcesses().empty(); }, kDeadline));
  std::set<pid_t> firstEngine, secondEngine;
  for (pid_t pid : first.Process().SubProcesses()) firstEngine.insert(pid);
  for (pid_t pid : second.Process().SubProcesses()) secondEngine.insert(pid);
  for (pid_t pid : secondEngine) EXPECT_EQ(0u, firstEngine.count(pid)) << "one engine serves both: " << pid;

  const fs::path folder = player.ProfileFolder("second");
  EXPECT_TRUE(fs::is_directory(folder)) << player.Listing();
  EXPECT_EQ(0700u, ModeOf(folder)) << "the login is the player's alone";

  // Both play at once; the second account's game window carries its name too.
  ASSERT_TRUE(second.EnterGame()) << second.Log();
  EXPECT_EQ(std::optional<bool>(true), Session::EventualTaskbarListing([&] { return second.GameWindow(); }));
  // The player brings the first account's login page back over the second's game to log in.
  Xdo::Run({"xdotool", "windowactivate", "--sync", std::to_string(first.LoginWindow())});
  ASSERT_TRUE(first.EnterGame()) << first.Log();
  EXPECT_NE(0u, second.GameWindow()) << "one account's game does not touch the other's";
  ASSERT_TRUE(Eventually([&] { return !first.GameViewport().empty(); }, kDeadline)) << first.Log();

  first.ClickGameButton("closebtn");
  EXPECT_TRUE(first.WaitForStartWindow()) << first.Log();
  first.ClickStartButton("closebtn");
  EXPECT_EQ(std::optional<int>(0), first.Process().WaitForExit(kExitDeadline)) << first.Log();
  EXPECT_TRUE(HoldsFor([&] { return second.GameWindow() != 0; }, kNothingMoreSpan))
      << "ending one account ended the other";
}

// What the login page keeps (its local storage, as the portal's login) in the data folder.
std::optional<std::string> LoginPageEvaluate(const Session& session, const std::string& expression) {
  const auto page = session.Pages().PageWith("login.html");
  return page ? session.Pages().Evaluate(*page, expression) : std::nullopt;
}

// Starts the profile, reads what its login page keeps under "who" and writes `write` there, then
// closes the program as the player does; the value read, or nothing when the run went wrong.
std::optional<std::string> ReadAndKeep(const PlayerFolder& player, const std::vector<std::string>& arguments,
                                       const std::string& title, const std::string& write) {
  Session session(Options(player, arguments, title));
  if (!session.WaitForStartWindow() || !session.WaitForLoginPageShown()) return std::nullopt;
  const auto read = LoginPageEvaluate(session, "String(localStorage.getItem('who'))");
  if (!write.empty()) LoginPageEvaluate(session, "localStorage.setItem('who', '" + write + "'), 'kept'");
  session.ClickStartButton("closebtn");
  if (session.Process().WaitForExit(kExitDeadline) != std::optional<int>(0)) return std::nullopt;
  return read;
}

// Each account logs in once and stays logged in: what one profile's pages keep, the other never sees.
TEST(Profiles, KeepWhatTheirPagesStoreApartAcrossRestarts) {
  PlayerFolder player;
  const std::vector<std::string> second = {"--profile", "second"};
  EXPECT_EQ(std::optional<std::string>("null"), ReadAndKeep(player, second, "Varnholt (second)", "second"));
  EXPECT_EQ(std::optional<std::string>("null"), ReadAndKeep(player, {}, "Varnholt", "default"));
  EXPECT_EQ(std::optional<std::string>("second"), ReadAndKeep(player, second, "Varnholt (second)", ""));
  EXPECT_EQ(std::optional<std::string>("default"), ReadAndKeep(player, {}, "Varnholt", ""));
}

// The game's icon in the notification area says whose game it hides, as the player hovers it.
TEST(Profiles, EachHidesItsGameBehindAnIconWhoseTipNamesTheProfile) {
  testsupport::StatusNotifierTray tray(STATUS_NOTIFIER_HOST_EXECUTABLE, TESSVANE_PROGRAM_ICON);
  ASSERT_TRUE(tray.Start()) << tray.Report();
  const testsupport::SessionBusForThePrograms bus(tray.Address());
  PlayerFolder player;
  const auto tips = [&] {
    std::multiset<std::string> found;
    for (const auto& item : tray.Items()) found.insert(item.tooltip);
    return found;
  };

  Session first(Options(player, {}));
  ASSERT_TRUE(first.WaitForStartWindow() && first.WaitForLoginWindow()) << first.Log();
  ASSERT_TRUE(first.EnterGame()) << first.Log();
  // The title bar answers clicks once the game window is laid out, its page measured with it.
  ASSERT_TRUE(Eventually([&] { return !first.GameViewport().empty(); }, kDeadline)) << first.Log();
  first.ClickGameButton("bosskeybtn");
  ASSERT_TRUE(Eventually([&] { return first.GameWindow() == 0 && tips().size() == 1; }, kDeadline))
      << tray.Report() << first.Log() << first.DescribeWindows();

  Session second(Options(player, {"--profile=second"}, "Varnholt (second)"));
  ASSERT_TRUE(second.WaitForStartWindow() && second.WaitForLoginWindow()) << second.Log();
  ASSERT_TRUE(second.EnterGame()) << second.Log();
  ASSERT_TRUE(Eventually([&] { return !second.GameViewport().empty(); }, kDeadline)) << second.Log();
  second.ClickGameButton("bosskeybtn");
  const std::multiset<std::string> expected = {"微端", "微端 (second)"};
  EXPECT_TRUE(Eventually([&] { return second.GameWindow() == 0 && tips() == expected; }, kDeadline))
      << tray.Report() << second.Log();
}

// ------------------------------------------------------------------ one boss key for every account

// Where the player's programs keep what lasts while the player is logged in.
fs::path RuntimeFolder() {
  if (const char* folder = std::getenv("XDG_RUNTIME_DIR")) return folder;
  return fs::path("/tmp") / ("runtime-" + std::string(getpwuid(geteuid())->pw_name));
}

bool BothHidden(const Session& a, const Session& b) { return a.GameWindow() == 0 && b.GameWindow() == 0; }
bool BothShown(const Session& a, const Session& b) { return a.GameWindow() != 0 && b.GameWindow() != 0; }

// Two accounts in the game; the first to enter holds the hot key. The player starts the second
// account once the first is in its game.
class OneBossKey : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(holder.WaitForStartWindow() && holder.WaitForLoginWindow()) << holder.Log();
    ASSERT_TRUE(holder.EnterGame()) << holder.Log();
    ASSERT_TRUE(Eventually([&] { return !holder.GameViewport().empty(); }, kDeadline)) << holder.Log();
    other.emplace(Options(player, {}));
    ASSERT_TRUE(other->WaitForStartWindow() && other->WaitForLoginWindow()) << other->Log();
    ASSERT_TRUE(other->EnterGame()) << other->Log();
    ASSERT_TRUE(Eventually([&] { return !other->GameViewport().empty(); }, kDeadline)) << other->Log();
  }

  PlayerFolder player;
  Session holder{Options(player, {"--profile", "holder"}, "Varnholt (holder)")};
  std::optional<Session> other;
};

// One press hides every account's game and the next brings them all back; no other program's
// window hears of it; and when the copy holding the key ends, the other takes it over within a
// second. The copy that could not take the key never told the player another program holds it.
TEST_F(OneBossKey, HidesAndBringsBackEveryAccountsGameAndPassesToAnotherCopyWhenItsHolderEnds) {
  testsupport::OtherProgramWindow otherProgram;
  const auto press = [] { Xdo::Key("ctrl+alt+b"); };
  press();
  EXPECT_TRUE(Eventually([&] { return BothHidden(holder, *other); }, kDeadline))
      << holder.DescribeWindows() << other->DescribeWindows();
  press();
  EXPECT_TRUE(Eventually([&] { return BothShown(holder, *other); }, kDeadline))
      << holder.DescribeWindows() << other->DescribeWindows();
  EXPECT_EQ(0, otherProgram.ClientMessagesSeen());
  EXPECT_EQ(std::string::npos, other->Log().find("is taken by another program")) << other->Log();

  kill(holder.Process().Pid(), SIGTERM);
  ASSERT_EQ(std::optional<int>(0), holder.Process().WaitForExit(kExitDeadline)) << holder.Log();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  press();
  EXPECT_TRUE(Eventually([&] { return other->GameWindow() == 0; }, kDeadline)) << other->Log();
  press();
  EXPECT_TRUE(Eventually([&] { return other->GameWindow() != 0; }, kDeadline)) << other->Log();
}

// What a process of another user, which cannot read the player's secret, or a program posing as a
// copy could send: the boss key's own message with any other secret. Sent with the player's
// secret, the same message hides the game, so the refusal is the secret's.
TEST_F(OneBossKey, AMessageWithoutThePlayersSecretChangesNothing) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(nullptr, display);
  const fs::path file = RuntimeFolder() / "win32-broadcast.key";
  ASSERT_EQ(0600u, ModeOf(file)) << "the secret is the player's alone";
  std::string key;
  std::getline(std::ifstream(file), key);
  ASSERT_EQ(16u, key.size()) << key;
  const uint64_t secret = std::strtoull(key.c_str(), nullptr, 16);
  const Atom receiverProperty = XInternAtom(display, "_WIN32_MESSAGE_RECEIVER", False);
  std::vector<Window> receivers;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, children[i], receiverProperty, 0, 1, False, AnyPropertyType, &type, &format, &items,
                           &after, &data) == Success &&
        type != None)
      receivers.push_back(children[i]);
    if (data) XFree(data);
  }
  if (children) XFree(children);
  ASSERT_EQ(2u, receivers.size()) << "one receiver for each running copy";
  const auto send = [&](uint64_t with) {
    for (Window receiver : receivers) {
      XEvent event{};
      event.xclient.type = ClientMessage;
      event.xclient.window = receiver;
      event.xclient.message_type = XInternAtom(display, "_WIN32_REGISTERED_MESSAGE", False);
      event.xclient.format = 32;
      event.xclient.data.l[0] =
          static_cast<long>(XInternAtom(display, "_WIN32_REGISTERED_MESSAGE:VarnholtBossKey", False));
      event.xclient.data.l[1] = static_cast<long>(with & 0xffffffffu);
      event.xclient.data.l[2] = static_cast<long>(with >> 32);
      event.xclient.data.l[3] = 1;  // hide
      XSendEvent(display, receiver, False, NoEventMask, &event);
    }
    XSync(display, False);
  };
  for (uint64_t wrong : {secret ^ 1, secret ^ (uint64_t{1} << 40), uint64_t{0}}) send(wrong);
  EXPECT_TRUE(HoldsFor([&] { return BothShown(holder, *other); }, kNothingMoreSpan));
  send(secret);
  EXPECT_TRUE(Eventually([&] { return BothHidden(holder, *other); }, kDeadline));
  XCloseDisplay(display);
}

// ------------------------------------------------------------------ the same profile twice

// With the default profile running as well, the hand-over reaches the copy of the same profile.
TEST(Profiles, TheSameProfileStartedAgainBringsBackItsWindowAndStartsNoSecondEngine) {
  PlayerFolder player;
  Session other(Options(player, {}));
  ASSERT_TRUE(other.WaitForStartWindow()) << other.Log();
  Session running(Options(player, {"--profile", "second"}, "Varnholt (second)"));
  ASSERT_TRUE(running.WaitForStartWindow() && running.WaitForLoginPageShown()) << running.Log();
  const unsigned long window = running.StartWindow();
  Xdo::Run({"xdotool", "windowminimize", "--sync", std::to_string(window)});
  ASSERT_TRUE(Eventually([&] { return IsIconic(window); }, kDeadline));

  Session again(Options(player, {"--profile", "second"}, "Varnholt (second)"));
  EXPECT_EQ(std::optional<int>(0), again.Process().WaitForExit(kExitDeadline)) << again.Log();
  EXPECT_EQ(std::string::npos, again.Log().find("DevTools listening")) << "a second engine started: " << again.Log();
  EXPECT_TRUE(Eventually([&] { return !IsIconic(window) && IsActive(window); }, kDeadline))
      << Xdo::Run({"xprop", "-root", "_NET_ACTIVE_WINDOW"});
  EXPECT_NE(0u, other.StartWindow()) << "the other profile's copy is left as it was";
}

// ------------------------------------------------------------------ the command line

struct RefusedCase {
  const char* name;
  std::vector<std::string> arguments;
  // What the message shows of the name.
  std::string shows;
};

// A NUL cannot reach a program through its arguments at all; the name rule's own test has it.
const RefusedCase kRefusedCases[] = {
    {"Empty", {"--profile", ""}, "\"\" is not a profile name"},
    {"EmptyAfterEquals", {"--profile="}, "\"\" is not a profile name"},
    {"Missing", {"--profile"}, "--profile needs a name"},
    {"ParentFolder", {"--profile", ".."}, "\"..\" is not a profile name"},
    {"ClimbingOut", {"--profile=../../outside"}, "\"../../outside\" is not a profile name"},
    {"Slash", {"--profile", "a/b"}, "\"a/b\" is not a profile name"},
    {"Space", {"--profile", "my alt"}, "\"my alt\" is not a profile name"},
    {"NonAsciiLetter", {"--profile", "caf\u00e9"}, "is not a profile name"},
    {"ThirtyThreeCharacters", {"--profile", std::string(33, 'a')}, "is not a profile name"},
    {"AThousandCharacters", {"--profile", std::string(1000, 'a')}, "(1000 characters)\" is not a profile name"},
    {"ReadAsAToolkitSwitch", {"--profile", "-reverse"}, "\"-reverse\" is not a profile name"},
    {"Twice", {"--profile", "a", "--profile", "b"}, "--profile is given more than once"},
};

class RefusedProfile : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedProfile, EndsWithCodeTwoAndAMessageAndCreatesNoFolder) {
  PlayerFolder player;
  {
    Session session(Options(player, GetParam().arguments));
    EXPECT_EQ(std::optional<int>(2), session.Process().WaitForExit(kExitDeadline)) << session.Log();
    const std::string log = session.Log();
    EXPECT_NE(std::string::npos, log.find("tessvane: ")) << log;
    EXPECT_NE(std::string::npos, log.find(GetParam().shows)) << log;
    EXPECT_LT(log.size(), 400u) << "the message fits a terminal: " << log;
  }
  EXPECT_TRUE(player.Empty()) << player.Listing();
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedProfile, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::string> says;
};

const AnswerCase kAnswerCases[] = {
    {"Help", {"--help"}, {"Usage: tessvane", "--profile NAME", "--version", "browser engine"}},
    {"ShortHelp", {"-h"}, {"Usage: tessvane", "--profile NAME"}},
    {"Version", {"--version"}, {"tessvane " TESSVANE_VERSION_UTF8 "\n"}},
    {"HelpWinsOverAProfile", {"--profile", "second", "--help"}, {"Usage: tessvane"}},
};

class CommandLineAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(CommandLineAnswer, IsPrintedWithCodeZeroAndNothingStarted) {
  PlayerFolder player;
  {
    Session session(Options(player, GetParam().arguments));
    EXPECT_EQ(std::optional<int>(0), session.Process().WaitForExit(kExitDeadline)) << session.Log();
    for (const std::string& part : GetParam().says)
      EXPECT_NE(std::string::npos, session.Log().find(part)) << session.Log();
    EXPECT_EQ(std::string::npos, session.Log().find("DevTools listening")) << session.Log();
  }
  EXPECT_TRUE(player.Empty()) << player.Listing();
}

INSTANTIATE_TEST_SUITE_P(Switches, CommandLineAnswer, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
