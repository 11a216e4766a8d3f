// ShellExecuteW against fake openers on PATH, and the file-system calls.
#include "support/FakeOpener.h"
#include "support/WaitUntil.h"

#include "qt/QtBridge.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using testsupport::FakeOpener;

namespace {

// Drives the shell and file calls of the Windows layer and checks what a caller or a started
// program can observe. The ShellExecute tests put scripts in a FakeOpener's folder, start them
// through ShellExecuteW, then read back the arguments, process id or environment the scripts
// recorded; a result above 32 means success and anything lower is an error code. Where a script
// may still be running when the call returns, the test polls with WaitUntil before reading its
// files. The folder tests work in a temporary directory made for each test.
INT_PTR Code(HINSTANCE result) { return reinterpret_cast<INT_PTR>(result); }

TEST(ShellExecute, AddressGoesToXdgOpenAsOneArgument) {
  FakeOpener opener(0);
  const INT_PTR code =
      Code(ShellExecuteW(nullptr, L"open", L"https://portal.example/login?a=1 b", nullptr, nullptr, SW_SHOW));
  EXPECT_GT(code, 32);
  // Read without polling: the opener must have recorded its call by the time ShellExecuteW
  // returns.
  EXPECT_EQ(opener.CallsOf("xdg-open"), (FakeOpener::Calls{{"https://portal.example/login?a=1 b"}}));
}

// xdg-open's exit codes: 1 bad command line, 2 no such file, 3 no tool for it, 4 the action failed.
TEST(ShellExecute, OpenerFailingQuicklyIsReportedWithTheShellCode) {
  struct Case {
    int exitCode;
    INT_PTR expected;
  };
  // Only exit code 2 keeps a meaning of its own; 1, 3 and 4 all come back as SE_ERR_NOASSOC.
  const Case cases[] = {{1, SE_ERR_NOASSOC}, {2, SE_ERR_FNF}, {3, SE_ERR_NOASSOC}, {4, SE_ERR_NOASSOC}};
  for (const Case& c : cases) {
    // A new opener for each case keeps the call count at 1 instead of adding up over the loop.
    FakeOpener opener(c.exitCode);
    const INT_PTR code = Code(ShellExecuteW(nullptr, nullptr, L"https://portal.example/", nullptr, nullptr, SW_SHOW));
    EXPECT_EQ(code, c.expected) << "exit " << c.exitCode;
    EXPECT_EQ(opener.CallsOf("xdg-open").size(), 1u) << "exit " << c.exitCode;
  }
}

bool Gone(pid_t pid) {
  return !std::filesystem::exists("/proc/" + std::to_string(pid));  // a zombie keeps its entry
}

// An xdg-open that records its arguments and then keeps running, as one that hands the address
// to a browser it waits for does. The running opener is killed when the object goes.
class LingeringOpener {
 public:
  LingeringOpener() {
    // The recorder notes the arguments under its own name, because the script below takes the
    // place of xdg-open.
    opener_.AddProgram("recorder");
    const std::string folder = opener_.Folder();
    std::ofstream script(folder + "/xdg-open", std::ios::trunc);
    // The order matters: arguments are recorded before the pid is written, so a pid in the file
    // means the call is recorded too. `exec` keeps the shell's pid, so the number written from
    // `$$` is that of the running sleep.
    script << "#!/bin/sh\n'" << folder << "/recorder' \"$@\"\necho $$ > '" << PidFile() << "'\nexec sleep 30\n";
  }
  ~LingeringOpener() {
    // The pid must be above 0, since kill(0, ...) would signal the test's own process group.
    if (const pid_t pid = Pid(); pid > 0 && !Gone(pid)) kill(pid, SIGKILL);
  }
  FakeOpener::Calls Calls() const { return opener_.CallsOf("recorder"); }
  // Gives 0 while the file is absent or still empty; the shell creates it before echo fills it.
  pid_t Pid() const {
    std::ifstream in(PidFile());
    pid_t pid = 0;
    in >> pid;
    return pid;
  }

 private:
  std::string PidFile() const { return opener_.Folder() + "/xdg-open.pid"; }
  FakeOpener opener_;
};

TEST(ShellExecute, OpenerStillRunningHasStartedTheHandlerAndIsReaped) {
  LingeringOpener opener;
  const auto start = std::chrono::steady_clock::now();
  const INT_PTR code = Code(ShellExecuteW(nullptr, L"open", L"https://portal.example/game", nullptr, nullptr, SW_SHOW));
  // The opener sleeps for 30 seconds, so returning within 700 ms shows that the call does not wait
  // for it to exit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(700));
  EXPECT_GT(code, 32);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return opener.Pid() > 0 && opener.Calls().size() == 1; }));
  EXPECT_EQ(opener.Calls(), (FakeOpener::Calls{{"https://portal.example/game"}}));
  const pid_t pid = opener.Pid();
  EXPECT_FALSE(Gone(pid));
  kill(pid, SIGKILL);
  // The test never calls waitpid itself, and a killed child stays in /proc until it is reaped, so
  // this passes only if something else reaps it.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return Gone(pid); }));
}

TEST(ShellExecute, ProgramNameRunsThatProgramWithParametersAsOneArgument) {
  FakeOpener opener(0);
  opener.AddProgram("iexplore");
  const INT_PTR code =
      Code(ShellExecuteW(nullptr, L"open", L"iexplore", L"https://portal.example/ x", nullptr, SW_SHOWNORMAL));
  EXPECT_GT(code, 32);
  EXPECT_TRUE(testsupport::WaitUntil([&] { return opener.CallsOf("iexplore").size() == 1; }));
  EXPECT_EQ(opener.CallsOf("iexplore"), (FakeOpener::Calls{{"https://portal.example/ x"}}));
  // A bare program name is run directly and is not handed to xdg-open as well.
  EXPECT_TRUE(opener.CallsOf("xdg-open").empty());
}

TEST(ShellExecute, UnknownProgramIsFileNotFound) {
  FakeOpener opener(0);
  EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", L"tessvane-no-such-program", L"x", nullptr, SW_SHOW)), SE_ERR_FNF);
  EXPECT_TRUE(opener.CallsOf("xdg-open").empty());
}

// An xdg-open that writes the environment it was started with to a file beside it.
class EnvironmentRecordingOpener {
 public:
  EnvironmentRecordingOpener() {
    std::ofstream script(opener_.Folder() + "/xdg-open", std::ios::trunc);
    // The output is written under another name and then renamed within the folder, so once
    // Recorded() is true the file is complete.
    script << "#!/bin/sh\nenv > '" << File() << ".part' && mv '" << File() << ".part' '" << File() << "'\n";
  }
  // The value of `name` in that environment; nullopt when it held none or nothing was recorded.
  std::optional<std::string> Value(const std::string& name) const {
    // The "=" belongs to the prefix, so asking for PATH does not match a line such as PATHS=x.
    std::ifstream in(File());
    for (std::string line; std::getline(in, line);)
      if (line.rfind(name + "=", 0) == 0) return line.substr(name.size() + 1);
    return std::nullopt;
  }
  bool Recorded() const { return std::filesystem::exists(File()); }

 private:
  std::string File() const { return opener_.Folder() + "/environment"; }
  FakeOpener opener_;
};

// The player's browser may be built on the same engine: it must start with the player's
// environment, not with the switches, helper path and drawing choices set for this one.
TEST(ShellExecute, ProgramsStartInThePlayersEnvironmentNotTheEngines) {
  setenv("TESSVANE_TEST_PLAYERS", "players", 1);
  setenv("TESSVANE_TEST_REPLACED", "players", 1);
  unsetenv("TESSVANE_TEST_ENGINES");
  // One variable had a player's value before and the other had none, so the child must see the
  // first restored and the second absent.
  win32qt::SetEngineEnvironment("TESSVANE_TEST_REPLACED", "engines");
  win32qt::SetEngineEnvironment("TESSVANE_TEST_ENGINES", "engines");
  // Confirms that the engine's values did reach this process; otherwise the checks on the child
  // would prove nothing.
  ASSERT_STREQ(std::getenv("TESSVANE_TEST_REPLACED"), "engines");
  ASSERT_STREQ(std::getenv("TESSVANE_TEST_ENGINES"), "engines");

  EnvironmentRecordingOpener opener;
  EXPECT_GT(Code(ShellExecuteW(nullptr, L"open", L"https://portal.example/", nullptr, nullptr, SW_SHOW)), 32);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return opener.Recorded(); }));
  EXPECT_EQ(opener.Value("TESSVANE_TEST_PLAYERS"), "players");
  EXPECT_EQ(opener.Value("TESSVANE_TEST_REPLACED"), "players");
  EXPECT_EQ(opener.Value("TESSVANE_TEST_ENGINES"), std::nullopt);
  // Guards against an opener started with an empty environment, which would also lack the engine's
  // variable.
  EXPECT_TRUE(opener.Value("PATH").has_value());
}

class TempFolder : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tessvane-files-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    // mkdtemp has replaced the X's in the array itself, so it now holds the real folder name.
    root_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::wstring Path(const std::string& relative) const {
    const std::string full = root_ + "/" + relative;
    // Widens byte by byte, which is right only for ASCII paths.
    return std::wstring(full.begin(), full.end());
  }
  std::string root_;
};

TEST_F(TempFolder, CreateDirectoryReportsWindowsErrors) {
  struct Case {
    const char* name;
    std::wstring path;
    BOOL result;
    DWORD error;
  };
  ASSERT_TRUE(CreateDirectoryW(Path("exists").c_str(), nullptr));
  // The order counts: "fresh\inner" needs the folder made by the case before it. The /dev/pts case
  // fails even for root, as that file system does not support making directories.
  const Case cases[] = {
      {"new", Path("fresh"), TRUE, 0},
      {"backslashes", Path("fresh\\inner"), TRUE, 0},
      {"existing", Path("exists"), FALSE, ERROR_ALREADY_EXISTS},
      {"missing parent", Path("no/such/parent"), FALSE, ERROR_PATH_NOT_FOUND},
      {"not permitted", L"/dev/pts/tessvane-test", FALSE, ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(CreateDirectoryW(c.path.c_str(), nullptr), c.result) << c.name;
    if (!c.result) {
      EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
  }
  // Asking with a forward slash shows that the backslash was taken as a separator, not as part of
  // a name.
  EXPECT_TRUE(PathFileExistsW(Path("fresh/inner").c_str()));
  EXPECT_FALSE(PathFileExistsW(Path("nothing").c_str()));
}

TEST_F(TempFolder, AppDataFollowsXdgConfigHomeThenHome) {
  const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
  // Copied because later setenv and unsetenv calls may invalidate the pointer from getenv; after
  // this, savedXdg only tells whether the variable was set.
  const std::string xdg = savedXdg ? savedXdg : "";
  wchar_t path[MAX_PATH];
  setenv("XDG_CONFIG_HOME", (root_ + "/xdg").c_str(), 1);
  ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, TRUE));
  EXPECT_EQ(std::wstring(path), Path("xdg"));
  EXPECT_TRUE(PathFileExistsW(path));
  unsetenv("XDG_CONFIG_HOME");
  // FALSE asks for the path without creating it, as this one lies in the real home folder.
  ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, FALSE));
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  EXPECT_EQ(std::wstring(path), std::wstring(home.begin(), home.end()) + L"/.config");
  // If the variable was unset at the start, the unsetenv above has already left it that way.
  if (savedXdg) setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
}

TEST(ModuleFile, IsThisExecutableAndTruncatesLikeWindows) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  ASSERT_GT(length, 0u);
  EXPECT_NE(std::wstring(path).find(L"win32_bare_tests"), std::wstring::npos);
  wchar_t small[4];
  // On truncation the result is the buffer size, 4, not the 3 characters that fit before the
  // terminating null.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 4), 4u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(small[3], L'\0');
}

}  // namespace
