// What the layer does for the process as a whole: private folders, named mutexes shared with other
// processes, the signals that end a session, and the heap given back after a window closes.
#include "TestWindow.h"
#include "support/ProcFile.h"
#include "support/WaitUntil.h"
#include "qt/QtBridge.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ScratchFolder : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/win32-process-XXXXXX";
    root_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(root_); }
  std::wstring Wide(const std::string& relative) const { return (root_ / relative).wstring(); }
  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

  fs::path root_;
};

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// Whatever the umask lets through, the folder is the user's alone; one that exists keeps its mode.
TEST_F(ScratchFolder, CreateDirectoryMakesPrivateFoldersAndLeavesExistingOnesAlone) {
  const mode_t saved = umask(0);
  ASSERT_EQ(0, mkdir(Path("shared").c_str(), 0755));
  EXPECT_TRUE(CreateDirectoryW(Wide("fresh").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryW(Wide("shared").c_str(), nullptr));
  umask(saved);

  EXPECT_EQ(0700u, ModeOf(Path("fresh")));
  EXPECT_EQ(0755u, ModeOf(Path("shared")));
}

// Lock files go to XDG_RUNTIME_DIR; each test gets its own, so no other run can hold a name.
class NamedMutex : public ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    saved_ = saved ? saved : "";
    setenv("XDG_RUNTIME_DIR", root_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_.empty())
      unsetenv("XDG_RUNTIME_DIR");
    else
      setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
    ScratchFolder::TearDown();
  }

  // CreateMutexW's handle and last error, as the program reads them.
  struct Opened {
    HANDLE handle;
    DWORD error;
  };
  static Opened Open(const wchar_t* name) {
    SetLastError(0xDEAD);
    HANDLE handle = CreateMutexW(nullptr, FALSE, name);
    return {handle, GetLastError()};
  }

  // Another process holding `name` until it is killed.
  static pid_t HolderProcess(const wchar_t* name) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
      const Opened opened = Open(name);
      const char answer = opened.handle && opened.error == ERROR_SUCCESS ? 'y' : 'n';
      [[maybe_unused]] const ssize_t written = write(ready[1], &answer, 1);
      pause();
      _exit(0);
    }
    close(ready[1]);
    char answer = 0;
    const bool held = read(ready[0], &answer, 1) == 1 && answer == 'y';
    close(ready[0]);
    return held ? pid : -1;
  }

  std::string saved_;
  std::error_code ignored_;
};

TEST_F(NamedMutex, TheSecondOpenerOfANameIsToldItExistsUntilTheFirstCloses) {
  const Opened first = Open(L"Local\\game!home!config");
  ASSERT_NE(nullptr, first.handle);
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), first.error);

  const Opened second = Open(L"Local\\game!home!config");
  ASSERT_NE(nullptr, second.handle);
  EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), second.error);
  const Opened other = Open(L"Local\\game!home!other");
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), other.error);

  EXPECT_TRUE(CloseHandle(second.handle));
  EXPECT_TRUE(CloseHandle(first.handle));
  EXPECT_TRUE(CloseHandle(other.handle));
  const Opened again = Open(L"Local\\game!home!config");
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), again.error);
  EXPECT_TRUE(CloseHandle(again.handle));
  EXPECT_FALSE(CloseHandle(again.handle));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
}

TEST_F(NamedMutex, AnotherProcessHoldsTheNameUntilItIsKilled) {
  const pid_t holder = HolderProcess(L"Local\\shared");
  ASSERT_GT(holder, 0);
  const Opened whileHeld = Open(L"Local\\shared");
  EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), whileHeld.error);
  CloseHandle(whileHeld.handle);

  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  const Opened afterKill = Open(L"Local\\shared");
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), afterKill.error) << "a dead holder's lock must not be stale";
  CloseHandle(afterKill.handle);
}

// The engine starts helper processes from the holder; one that outlives it must not keep the name.
TEST_F(NamedMutex, ProgramsStartedByTheHolderDoNotInheritTheName) {
  const Opened held = Open(L"Local\\inherited");
  ASSERT_EQ(static_cast<DWORD>(ERROR_SUCCESS), held.error);
  const pid_t helper = fork();
  if (helper == 0) {
    execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Until the exec, the forked copy shares our open file, and with it the lock.
  ASSERT_TRUE(testsupport::WaitUntil(
      [&] { return fs::read_symlink("/proc/" + std::to_string(helper) + "/exe", ignored_).filename() == "sleep"; }));
  CloseHandle(held.handle);

  const Opened afterClose = Open(L"Local\\inherited");
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), afterClose.error);
  CloseHandle(afterClose.handle);
  kill(helper, SIGKILL);
  waitpid(helper, nullptr, 0);
}

TEST(NamedMutexArguments, AnUnnamedMutexIsRefused) {
  EXPECT_EQ(nullptr, CreateMutexW(nullptr, FALSE, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}

// The only test of this program that raises a signal: the layer lets a second one end the process.
class SessionEnd : public WindowTest<> {};

TEST_F(SessionEnd, SigtermPostsWmCloseToTopLevelWindowsAndOwnedOnesGoWithTheirOwner) {
  TestWindow& main = Open("main", {.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE});
  TestWindow& owned = Open("owned", {.style = WS_POPUP | WS_VISIBLE, .parent = main.Handle()});
  TestWindow& child =
      Open("child", {.style = WS_CHILD | WS_VISIBLE, .width = 50, .height = 50, .parent = main.Handle()});
  ASSERT_TRUE(main.Handle() && owned.Handle() && child.Handle());

  raise(SIGTERM);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !IsWindow(main.Handle()); }));

  EXPECT_TRUE(SameSequence(main.Messages({WM_CLOSE}), {Posted(WM_CLOSE)}));
  EXPECT_EQ(0u, owned.Count(WM_CLOSE));
  EXPECT_EQ(0u, child.Count(WM_CLOSE));
  EXPECT_FALSE(IsWindow(owned.Handle()));
}

// The process's resident memory (KiB), as the system counts it.
long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A closed game window's view leaves its buffers free deep in the heap, behind live data, where
// glibc's own trimming (the heap's top only) never reaches them: without a trim, every game entry
// would leave the process that much larger.
class HeapAfterClose : public WindowTest<> {};

TEST_F(HeapAfterClose, ClosingATopLevelWindowGivesTheHeapsFreePagesBack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator stands in for glibc's heap";
#endif
  TestWindow& window = Open("window", {.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE});
  ASSERT_TRUE(window.Handle());
  // Blocks below glibc's mmap threshold, as the view's tiles are, so they come from the heap.
  constexpr size_t kBlock = 64 * 1024;
  constexpr size_t kBlocks = 1024;
  constexpr long kFreedKiB = kBlock * kBlocks / 1024;
  std::vector<char*> blocks;
  for (size_t i = 0; i < kBlocks; ++i) {
    blocks.push_back(static_cast<char*>(std::malloc(kBlock)));
    std::memset(blocks.back(), 1, kBlock);
  }
  const std::unique_ptr<char, decltype(&std::free)> live(static_cast<char*>(std::malloc(kBlock)), &std::free);
  std::memset(live.get(), 1, kBlock);
  const long filled = ResidentKiB();
  for (char* block : blocks) std::free(block);
  ASSERT_GT(ResidentKiB(), filled - kFreedKiB / 4) << "the heap gave the blocks back by itself";

  DestroyWindow(window.Handle());

  EXPECT_TRUE(testsupport::WaitUntil([&] { return ResidentKiB() < filled - kFreedKiB * 3 / 4; }))
      << "resident " << ResidentKiB() << " KiB, " << filled << " KiB with the blocks in use";
}

// A machine without a GPU has nothing for OpenGL to drive: its windows draw in software, and no
// OpenGL driver is loaded for them, whose context would have to be destroyed after a lost display.
class Graphics : public WindowTest<> {};

// The libraries mapped into this process whose path holds `part`, one line each.
std::string MappedLibraries(const std::string& part) {
  std::istringstream maps(testsupport::ReadProcFile("/proc/self/maps"));
  std::string found;
  for (std::string line; std::getline(maps, line);)
    if (line.find(part) != std::string::npos) found += line.substr(line.rfind(' ') + 1) + "\n";
  return found;
}

TEST_F(Graphics, WithoutAGpuAShownWindowLoadsNoOpenGlDriver) {
  if (win32qt::HasGpu()) GTEST_SKIP() << "this machine has a GPU render node";
  TestWindow& window = Open("window", {.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE});
  ASSERT_TRUE(window.Handle());
  UpdateWindow(window.Handle());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return window.Count(WM_PAINT) > 0; }));

  EXPECT_EQ("", MappedLibraries("/dri/"));
  EXPECT_EQ("", MappedLibraries("libGLX_mesa"));
}

}  // namespace
