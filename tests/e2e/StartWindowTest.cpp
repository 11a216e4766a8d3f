// The real executable on a real display under icewm, driven as a player would: the start
// window, its site buttons, its close button, and the engine's sub-processes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/Session.h"
#include "e2e/SiteButtons.h"
#include "support/FakeOpener.h"
#include "support/WindowSearch.h"
#include "support/Xdo.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testsupport::FakeOpener;
using testsupport::Xdo;
using Calls = FakeOpener::Calls;

TEST(StartWindow, IsCentredOnTheWorkAreaAndInTheTaskbar) {
  Session session;
  ASSERT_TRUE(session.WaitForStartWindow()) << session.Log();

  const Rect window = session.StartWindowRect();
  const testsupport::ScreenRect work = Xdo::WorkArea();
  // Both midpoints come from integer halving, so an odd size loses half a pixel (1281 / 2 gives
  // 640); the tolerance of 2 absorbs that.
  EXPECT_NEAR(work.x + work.width / 2, window.x + window.width / 2, 2);
  EXPECT_NEAR(work.y + work.height / 2, window.y + window.height / 2, 2);
  // The window is passed as a lookup, not an id, because Qt can replace the native window once its
  // browser arrives.
  EXPECT_EQ(std::optional<bool>(true), session.EventualTaskbarListing([&] { return session.StartWindow(); }));
}

TEST(StartWindow, SiteButtonsOpenTheirAddressesInTheSystemBrowser) {
  FakeOpener opener(0);
  opener.AddProgram("iexplore");
  Session session;
  ASSERT_TRUE(session.WaitForStartWindow()) << session.Log();

  ExpectSiteButtonsOpenTheirAddresses(
      opener, [&](const std::string& button) { session.ClickStartButton(button); }, [&] { return session.Log(); });
}

TEST(StartWindow, OldBrowserIsTriedExactlyOnceWhenTheSystemHandlerFails) {
  // Unlike the 0 in the test above, 1 makes the system handler fail, which is what brings the
  // fallback into play.
  FakeOpener opener(1);
  opener.AddProgram("iexplore");
  Session session;
  ASSERT_TRUE(session.WaitForStartWindow()) << session.Log();

  session.ClickStartButton("rechargebtn");
  const std::string address = std::string("http://") + TESSVANE_SITE_HOST_UTF8 + "/media.php?s=/Pay/index.html";
  EXPECT_TRUE(Eventually([&] { return opener.CallsOf("iexplore") == Calls{{address}}; }, kDeadline));
  // Eventually stops at the first match, so a repeated call would go unseen without this second
  // watch. Whole call lists are compared: a second call to either program ends it with false.
  EXPECT_TRUE(HoldsFor(
      [&] { return opener.CallsOf("iexplore") == Calls{{address}} && opener.CallsOf("xdg-open") == Calls{{address}}; },
      kNothingMoreSpan))
      << ::testing::PrintToString(opener.CallsOf("xdg-open")) << " "
      << ::testing::PrintToString(opener.CallsOf("iexplore"));
}

TEST(StartWindow, CloseButtonEndsTheProgramWithZeroAndLeavesNoSubProcess) {
  Session session;
  ASSERT_TRUE(session.WaitForStartWindow()) << session.Log();
  // Without a sub-process seen first, the final check for none could pass because none had started
  // yet.
  ASSERT_TRUE(Eventually([&] { return !session.Process().SubProcesses().empty(); }, kDeadline));

  session.ClickStartButton("closebtn");
  // Death by a signal is reported as 128 plus its number (SIGKILL gives 137) and a timeout as
  // nothing, so only a normal exit with 0 matches.
  EXPECT_EQ(std::optional<int>(0), session.Process().WaitForExit(kDeadline)) << session.Log();
  // Sub-processes are found by the marker in their environment, so orphans still count after the
  // main process has gone.
  EXPECT_TRUE(Eventually([&] { return session.Process().SubProcesses().empty(); }, kDeadline));
}

// The switches the program appends reach each sub-process's engine through its main's arguments,
// not its /proc command line; the engine layer's and the application's own tests show that.
TEST(Engine, SubProcessesRunThisExecutableAndShowNoWindow) {
  Session session;
  ASSERT_TRUE(session.WaitForStartWindow()) << session.Log();
  ASSERT_TRUE(session.WaitForLoginWindow()) << session.Log();
  // Requiring two keeps the loop below from passing over an empty list.
  ASSERT_TRUE(Eventually([&] { return session.Process().SubProcesses().size() >= 2; }, kDeadline));

  // /proc/PID/exe gives a resolved path, so symlinks must be resolved here too.
  const std::string executable = fs::canonical(TESSVANE_EXECUTABLE).string();
  for (pid_t pid : session.Process().SubProcesses()) {
    EXPECT_EQ(executable, ExecutableOf(pid)) << pid;
    EXPECT_TRUE(testsupport::WindowSearch::Visible("", pid).empty()) << pid;
  }
}

TEST(Engine, KeepsItsCacheInTheApplicationDataFolderItCreates) {
  Session session("missing/config");
  ASSERT_TRUE(session.WaitForLoginWindow()) << session.Log();

  const fs::path folder = session.ConfigFolder();
  // The directory test comes first because is_empty throws on a path that does not exist yet.
  EXPECT_TRUE(Eventually([&] { return fs::is_directory(folder) && !fs::is_empty(folder); }, kDeadline));
}

}  // namespace
}  // namespace e2e
