// The engine's processes and profile settings: helper processes are copies
// of this executable whose command line the application extends, and the
// cache path and locale of CefSettings reach the profile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "EngineTestHarness.h"
#include "PageServerEnvironment.h"
#include "RecordingClient.h"
#include "TestApp.h"
#include "TestHttpServer.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "support/ProcFile.h"

using namespace cefharness;
using testsupport::ReadProcFile;
namespace fs = std::filesystem;

namespace {

// The stat line reads: pid, name in parentheses, state, parent. The name may itself hold spaces or
// parentheses, so the search is for the last one. In "42 (a) b) S 7", skipping two characters from
// the last ")" leaves "S 7"; the state letter is dropped and 7 returned. Without a ")" the result
// is 0, which ends the walk in DescendsFromMe.
int ParentOf(int pid) {
  const std::string stat = ReadProcFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  int parent = 0;
  std::sscanf(stat.c_str() + close + 2, "%*c %d", &parent);
  return parent;
}

// Climbs from parent to parent and stops at pid 1 or below, or after 16 steps. The first
// comparison is with the parent, so this process does not count as its own descendant.
bool DescendsFromMe(int pid) {
  for (int hop = 0; pid > 1 && hop < 16; ++hop) {
    pid = ParentOf(pid);
    if (pid == getpid()) return true;
  }
  return false;
}

struct Helper {
  int pid;
  std::string cmdline;  // arguments joined by spaces
  fs::path exe;
};

std::vector<Helper> HelperProcesses() {
  std::vector<Helper> helpers;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Only names made of digits are processes; the test also keeps std::stoi from throwing on
    // entries such as "self".
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const int pid = std::stoi(name);
    if (!DescendsFromMe(pid)) continue;
    std::string cmdline = ReadProcFile(entry.path() / "cmdline");
    // The kernel separates arguments with NUL bytes; spaces let the tests search the line as
    // ordinary text.
    std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
    // A process may end during the scan. With an error code, read_symlink then yields an empty
    // path where the other overload would throw.
    std::error_code error;
    helpers.push_back({pid, cmdline, fs::read_symlink(entry.path() / "exe", error)});
  }
  return helpers;
}

const PageServerEnvironment::Pages kPages = {
    {"lang.html",
     "<html><body><script>localStorage.setItem('k','v');document.title='lang:'+navigator.language</script>"
     "</body></html>"},
};

// Must name the same folder as ConfigureProfile, and works only while the environment is set up.
fs::path ProbeFolder() { return fs::path(PageServerEnvironment::Folder()) / "helpers"; }

// The profile and the helpers' probes live under the page folder, so they go with it after
// CefShutdown. Helpers inherit the probe folder's name from this process's environment.
void ConfigureProfile(CefSettings& settings, const std::string& folder) {
  CefString(&settings.cache_path) = folder + "/profile";
  CefString(&settings.locale) = "fr-FR";
  const fs::path probes = fs::path(folder) / "helpers";
  // The folder and the variable must both exist before the first helper is launched. StartEngine
  // calls this function ahead of CefInitialize, which guarantees that.
  fs::create_directories(probes);
  setenv(TestApp::kHelperProbeFolder, probes.c_str(), 1);
}

// All tests here share one browser, opened once for the suite, so its members are static. The
// tests only read what that one page load left behind.
class ProcessTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    host_ = CreateHostWindow();
    client_ = new RecordingClient;
    CefWindowInfo info;
    info.SetAsChild(host_, RECT{0, 0, 400, 300});
    ASSERT_TRUE(
        CefBrowserHost::CreateBrowser(info, client_.get(), Server().Url("/lang.html"), CefBrowserSettings(), nullptr));
    // The page stores its localStorage entry before it sets the title. A title beginning with
    // "lang:" therefore shows that the script got past the storage call and that the language is
    // known.
    ASSERT_TRUE(WaitUntil([] {
      const auto titles = client_->EventsOf("OnTitleChange");
      return !titles.empty() && titles.back().text.rfind("lang:", 0) == 0;
    }));
  }

  static void TearDownTestSuite() {
    DestroyWindow(host_);
    // The close is awaited while the client is still held, and before the environment shuts the
    // engine down.
    EXPECT_TRUE(WaitUntil([] { return client_->Count("OnBeforeClose") == 1; }));
    client_ = nullptr;
  }

  static TestHttpServer& Server() { return PageServerEnvironment::Server(); }

  static HWND host_;
  static CefRefPtr<RecordingClient> client_;
};

HWND ProcessTest::host_ = nullptr;
CefRefPtr<RecordingClient> ProcessTest::client_;

TEST_F(ProcessTest, HelperProcessesAreThisExecutable) {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  std::map<std::string, int> types;
  for (const Helper& helper : HelperProcesses()) {
    const size_t type = helper.cmdline.find("--type=");
    if (type == std::string::npos) continue;
    // 7 is the length of "--type=". In "/x --type=zygote --a" the switch starts at 3 and the next
    // space is at 16, so 16 - 3 - 7 = 6 characters from position 10 give "zygote". If no space
    // follows, the count becomes huge and substr stops at the end of the line.
    const std::string kind = helper.cmdline.substr(type + 7, helper.cmdline.find(' ', type) - type - 7);
    ++types[kind];
    EXPECT_EQ(helper.exe, self) << helper.pid << ": " << helper.cmdline;
  }
  EXPECT_GE(types.size(), 1u);
  EXPECT_TRUE(types.count("zygote")) << "no zygote among the helpers";
  for (const auto& [kind, count] : types) std::printf("helper type %s: %d process(es)\n", kind.c_str(), count);
}

// The application's hook runs in the helper itself, told its type, on the command line the
// engine launched it with.
TEST_F(ProcessTest, TheApplicationExtendsEachHelpersCommandLineKnowingItsType) {
  // The probe file is named after the process type and holds that helper's command line, joined by
  // spaces.
  std::ifstream probe(ProbeFolder() / "zygote");
  const std::string zygote((std::istreambuf_iterator<char>(probe)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(zygote.empty()) << "no probe from a zygote in " << ProbeFolder();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(zygote.rfind(fs::read_symlink("/proc/self/exe").string() + " ", 0), 0u) << zygote;
  EXPECT_NE(zygote.find(" --type=zygote"), std::string::npos) << zygote;
  EXPECT_NE(zygote.find(" --tessvane-helper-probe=zygote"), std::string::npos) << zygote;
}

TEST_F(ProcessTest, SwitchesAppendedForTheBrowserProcessReachTheEngineHarmlessly) {
  // Qt WebEngine takes extra Chromium switches from this variable, so the appended ones must show
  // up in it. The absence of load errors below shows that the page still loaded with them.
  const std::string flags = getenv("QTWEBENGINE_CHROMIUM_FLAGS");
  EXPECT_NE(flags.find("--enable-npapi"), std::string::npos) << flags;
  EXPECT_NE(flags.find("--enable-system-flash"), std::string::npos) << flags;
  EXPECT_EQ(client_->Count("OnLoadError"), 0);
}

TEST_F(ProcessTest, LocaleReachesNavigatorLanguageAndAcceptLanguage) {
  EXPECT_EQ(client_->EventsOf("OnTitleChange").back().text, "lang:fr-FR");
  ASSERT_FALSE(Server().Hits().empty());
  // Only the start is compared, because a browser may list fallbacks after the first language, as
  // in "fr-FR,fr;q=0.9".
  EXPECT_EQ(Server().Hits()[0].acceptLanguage.rfind("fr-FR", 0), 0u) << Server().Hits()[0].acceptLanguage;
}

TEST_F(ProcessTest, CachePathHoldsTheProfilesStorage) {
  // While the profile folder does not exist, the error code leaves the range empty and the count
  // is 0. The test therefore polls until the engine has written a first file.
  auto filesUnderCache = [] {
    std::error_code error;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(PageServerEnvironment::Folder() + "/profile", error))
      if (entry.is_regular_file()) ++files;
    return files;
  };
  EXPECT_TRUE(WaitUntil([&] { return filesUnderCache() > 0; }));
}

}  // namespace

// Helpers run this main too and also construct the environment. Its real work is in SetUp, which
// GoogleTest calls only in the test process.
int main(int argc, char** argv) { return RunAllTests(argc, argv, new PageServerEnvironment(kPages, ConfigureProfile)); }
