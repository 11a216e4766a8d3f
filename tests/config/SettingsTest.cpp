// The player's settings file as the program reads and writes it: what each kind of file gives, the
// one message a bad entry earns (file, line, value), and that nothing the player wrote is lost.
#include <gtest/gtest.h>

#include <windows.h>

#include "config/Settings.h"
#include "qt/DiagnosticSink.h"
#include "support/ScratchFolder.h"
#include "support/SmallDisk.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The lines the program reports while the capture lives.
class Diagnostics {
 public:
  // The handler captures this, so the object must stay where it is while installed. The lock lets
  // a line arrive on another thread while the test reads.
  Diagnostics() {
    previous_ = win32qt::SetDiagnosticHandler([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex_);
      lines_.push_back(line);
    });
  }
  // Without this the handler would go on pointing at a destroyed object.
  ~Diagnostics() { win32qt::SetDiagnosticHandler(previous_); }
  std::vector<std::string> Lines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
  win32qt::DiagnosticHandler previous_;
};

// A file that cannot be opened gives an empty string, not an error, so callers may poll it.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream closes at the end of the statement, so the text is in the file when this
// returns.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

const char kGood[] = "; mine\n[Settings]\nBossKey=Ctrl+Shift+F9\nMute=1\n\n[Zoom]\nexample.org=150\n";

// A writer killed while it saves, again and again, as a crash or a kill -9 would stop it.
void KillAWriterMidWrite(const fs::path& folder) {
  Write(folder / "tessvane.ini", kGood);
  // The child never leaves its loop, so it cannot run on into the rest of the tests; the parent's
  // signal ends it.
  const pid_t writer = fork();
  if (writer == 0) {
    Settings settings((folder / "tessvane.ini").wstring());
    // The file starts at 150, so the first 175, written at i = 1, proves to the parent that a save
    // by the child has landed.
    for (int i = 0;; ++i) settings.SetZoomPercent(L"example.org", i % 2 ? 175 : 150);
  }
  // The deadline keeps a writer that never saves from hanging the test; the kill then happens
  // anyway.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Bytes(folder / "tessvane.ini").find("=175") == std::string::npos && std::chrono::steady_clock::now() < until) {
    std::this_thread::yield();
  }
  // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up. Waiting for it
  // ensures that it writes nothing more once the checks begin.
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
}

struct FileCase {
  const char* name;
  std::function<void(const fs::path& folder)> prepare;
  const wchar_t* bossKey;  // the hot key's name; null: no hot key
  bool mute;
  std::vector<int> zoom;  // the zoom of example.org: one of these
  // Each message expected, by a part that names the line and the value, in order.
  std::vector<std::string> messages;
  // The player's changes reach the file (else the file stays byte for byte as it was).
  bool keepsChanges = true;
};

// Lets GoogleTest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

// The text is captured by value because the returned function runs long after this call has ended.
std::function<void(const fs::path&)> Holding(std::string text) {
  return [text](const fs::path& folder) { Write(folder / "tessvane.ini", text); };
}

const FileCase kFileCases[] = {
    {"Good", Holding(kGood), L"Ctrl+Shift+F9", true, {150}, {}},
    {"NoFile", [](const fs::path&) {}, L"Ctrl+Alt+B", false, {100}, {}},
    {"BossKeyNone", Holding("[Settings]\nBossKey=none\n"), nullptr, false, {100}, {}},
    {"NamesInAnyCase",
     Holding("[settings]\nbosskey=alt+F12\nMUTE=1\n[ZOOM]\nExample.ORG=75%\n"),
     L"alt+F12",
     true,
     {75},
     {}},
    {"UnknownKeyName",
     Holding("[Settings]\nMute=1\nBossKey=Ctrl+Alt+Banana\n"),
     L"Ctrl+Alt+B",
     true,
     {100},
     {"tessvane.ini:3: unknown key name \"Banana\" in BossKey=Ctrl+Alt+Banana; using Ctrl+Alt+B"}},
    {"UnknownModifier",
     Holding("[Settings]\nBossKey=Hyper+B\n"),
     L"Ctrl+Alt+B",
     false,
     {100},
     {"tessvane.ini:2: unknown modifier name \"Hyper\" in BossKey=Hyper+B"}},
    {"LetterWithoutModifier",
     Holding("[Settings]\n\nBossKey=B\n"),
     L"Ctrl+Alt+B",
     false,
     {100},
     {"tessvane.ini:3: \"B\" needs Ctrl, Alt or Win with it in BossKey=B"}},
    {"UnknownSetting",
     Holding("[Settings]\nMute=1\nVolume=3\n"),
     L"Ctrl+Alt+B",
     true,
     {100},
     {"tessvane.ini:3: unknown setting \"Volume\" in Volume=3; it is ignored"}},
    {"MuteNotABoolean",
     Holding("[Settings]\nMute=loud\n"),
     L"Ctrl+Alt+B",
     false,
     {100},
     {"tessvane.ini:2: Mute is 0 or 1 in Mute=loud; using 0"}},
    {"ZoomOutOfRangeOrNotANumber",
     Holding("[Zoom]\nexample.org=900\n; note\nother.net=big\n"),
     L"Ctrl+Alt+B",
     false,
     {100},
     {"tessvane.ini:2: a zoom is a percentage from 25 to 500 in example.org=900; using 100",
      "tessvane.ini:4: a zoom is a percentage from 25 to 500 in other.net=big; using 100"}},
    {"ByteOrderMark",
     Holding("\xEF\xBB\xBF[Settings]\r\nBossKey=Ctrl+Shift+F9\r\nMute=1\r\n[Zoom]\r\nexample.org=150\r\n"),
     L"Ctrl+Shift+F9",
     true,
     {150},
     {}},
    {"ZoomKeyThatIsAByteOrderMark",
     Holding("[Zoom]\n\xEF\xBB\xBF=\nexample.org=150\n"),
     L"Ctrl+Alt+B",
     false,
     {150},
     {"tessvane.ini:2: a zoom is a percentage from 25 to 500 in \xEF\xBB\xBF=; using 100"}},
    {"OutsideAnySection",
     Holding("Mute=1\n[Settings]\nBossKey=Ctrl+Shift+F9\n"),
     L"Ctrl+Shift+F9",
     false,
     {100},
     {"tessvane.ini:1: a setting outside any section in Mute=1; it is ignored"}},
    {"UnknownSectionAndLines",
     Holding("[Sound]\nVolume=3\n[Settings]\nMute 1\n=1\n[Zoom]\nexample.org=150\n"),
     L"Ctrl+Alt+B",
     false,
     {150},
     {"tessvane.ini:1: unknown section [Sound]; its lines are ignored",
      "tessvane.ini:4: not a setting (name=value) in Mute 1; it is ignored",
      "tessvane.ini:5: not a setting (name=value) in =1; it is ignored"}},
    {"BinaryGarbage",
     Holding(std::string("[Settings]\nMute=1\n\x7f"
                         "ELF\x02\x01\x00\x00\xff\xfe\n",
                         26)),
     L"Ctrl+Alt+B",
     false,
     {100},
     {"tessvane.ini:3: not a text file (byte 0x00)"},
     /*keepsChanges=*/false},
    {"NotUTF8PastTheLastCodePoint",
     Holding("[Settings]\nMute=1\n[Zoom]\nexample.org=150\ne\xF4\x90\x80\x80x=1\n"),
     L"Ctrl+Alt+B",
     false,
     {100},
     {"tessvane.ini:5: not a text file (byte 0xF4)"},
     /*keepsChanges=*/false},
    {"Unreadable",
     [](const fs::path& folder) { fs::create_directory(folder / "tessvane.ini"); },
     L"Ctrl+Alt+B",
     false,
     {100},
     {"tessvane.ini: cannot be read"},
     /*keepsChanges=*/false},
    {"ReadOnlyFile",
     [](const fs::path& folder) {
       Write(folder / "tessvane.ini", kGood);
       fs::permissions(folder / "tessvane.ini", fs::perms::owner_read);
     },
     L"Ctrl+Shift+F9",
     true,
     {150},
     {"tessvane.ini: cannot save Mute=0 (error 5, no write permission)"},
     /*keepsChanges=*/false},
    {"ReadOnlyFolder",
     [](const fs::path& folder) {
       using fs::perms;
       fs::permissions(folder, perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                                   perms::others_read | perms::others_exec);
     },
     L"Ctrl+Alt+B",
     false,
     {100},
     {"tessvane.ini: cannot save Mute=1 (error 5, no write permission)"},
     /*keepsChanges=*/false},
    {"KilledMidWrite", KillAWriterMidWrite, L"Ctrl+Shift+F9", true, {150, 175}, {}},
};

class SettingsFile : public testing::TestWithParam<FileCase> {
 protected:
  void Check(const FileCase& c);

  // The order of these members matters: folder_ is built from scratch_, and file_ from folder_.
  testsupport::ScratchFolder scratch_{"settings"};
  const fs::path folder_ = scratch_.Path();
  const fs::path file_ = folder_ / "tessvane.ini";
};

TEST_P(SettingsFile, GivesTheValuesOrTheDefaultsSaysWhereAndLosesNothing) {
  const FileCase& c = GetParam();
  c.prepare(folder_);
  // In the child the group is dropped first, since after setuid it may no longer change it.
  // Failures there reach the parent through the exit code: 1 for a failed check, 2 when the
  // privileges could not be dropped.
  if (std::string(c.name) != "ReadOnlyFolder" || geteuid() != 0) return Check(c);
  // Root writes into any folder: the case runs as an unprivileged user, in a child process.
  EXPECT_EXIT(
      {
        if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(2);
        Check(c);
        std::_Exit(HasFailure() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

void SettingsFile::Check(const FileCase& c) {
  Diagnostics diagnostics;
  Settings settings(file_.wstring());

  if (c.bossKey) {
    EXPECT_EQ(c.bossKey, settings.BossKeyName());
    EXPECT_TRUE(settings.BossKey());
  } else {
    EXPECT_FALSE(settings.BossKey());
  }
  EXPECT_EQ(c.mute, settings.Mute());
  EXPECT_NE(c.zoom.end(), std::find(c.zoom.begin(), c.zoom.end(), settings.ZoomPercent(L"example.org")))
      << settings.ZoomPercent(L"example.org");

  const std::string before = fs::is_regular_file(file_) ? Bytes(file_) : "";
  settings.SetMute(!c.mute);
  settings.SetZoomPercent(L"Example.org", 250);
  EXPECT_EQ(!c.mute, settings.Mute()) << "a change holds while the program runs";
  EXPECT_EQ(250, settings.ZoomPercent(L"example.org"));

  const std::vector<std::string> lines = diagnostics.Lines();
  ASSERT_EQ(c.messages.size(), lines.size()) << testing::PrintToString(lines);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NE(std::string::npos,
              lines[i].find(file_.string() + c.messages[i].substr(std::string("tessvane.ini").size())))
        << lines[i];
  }

  if (!c.keepsChanges) {
    EXPECT_EQ(before, fs::is_regular_file(file_) ? Bytes(file_) : "") << "the file changed";
    return;
  }
  const Settings reopened(file_.wstring());
  EXPECT_EQ(!c.mute, reopened.Mute());
  EXPECT_EQ(250, reopened.ZoomPercent(L"example.org"));
  if (c.messages.empty()) {
    EXPECT_EQ(settings.BossKeyName(), reopened.BossKeyName()) << "the other settings stay";
  }
  // Even what a writer killed mid-write left beside the file goes with the next save.
  std::vector<std::string> leftBeside;
  for (const auto& entry : fs::directory_iterator(folder_))
    if (entry.path() != file_) leftBeside.push_back(entry.path().filename().string());
  EXPECT_TRUE(leftBeside.empty()) << testing::PrintToString(leftBeside);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsFile, testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The graphics path as the player names it, in any case; a name it does not know is the engine's own
// choice, said once, and the player's other settings still hold.
TEST(SettingsGraphics, NamesThePathOrLeavesTheChoiceToTheEngine) {
  using Path = Settings::GraphicsPath;
  const struct {
    const char* line;
    Path path;
    const char* message;  // a part of the one message, or null for none
  } cases[] = {
      {"", Path::kAuto, nullptr},
      {"Graphics=auto\n", Path::kAuto, nullptr},
      {"Graphics=software\n", Path::kSoftware, nullptr},
      {"graphics=OpenGL\n", Path::kOpenGl, nullptr},
      {"Graphics=vulkan\n", Path::kAuto,
       "tessvane.ini:3: Graphics is auto, software or opengl in Graphics=vulkan; using auto"},
      {"Graphics=\n", Path::kAuto, "tessvane.ini:3: Graphics is auto, software or opengl in Graphics=; using auto"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    testsupport::ScratchFolder scratch{"graphics"};
    const fs::path file = scratch.Path() / "tessvane.ini";
    Write(file, std::string("[Settings]\nMute=1\n") + c.line);
    Diagnostics diagnostics;
    const Settings settings(file.wstring());
    EXPECT_EQ(c.path, settings.Graphics());
    EXPECT_TRUE(settings.Mute());
    const std::vector<std::string> lines = diagnostics.Lines();
    ASSERT_EQ(c.message ? 1u : 0u, lines.size()) << testing::PrintToString(lines);
    if (c.message) {
      EXPECT_NE(std::string::npos, lines[0].find(file.string() + std::string(c.message).substr(12))) << lines[0];
    }
  }
}

struct WindowSettingsCase {
  const char* name;
  const char* lines;  // under [Settings]
  const char* place;  // GameWindow as the program writes it back; null: none
  bool alwaysOnTop;
  bool screenshotKey;
  const char* message;  // part of the one message, after the file's name; null: none
};

std::string PlaceText(const std::optional<GamePlace>& place) {
  if (!place) return "none";
  const RECT& rc = place->rect;
  return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right - rc.left) + "," +
         std::to_string(rc.bottom - rc.top) + (place->maximized ? ",maximized" : ",normal");
}

// The game window's place, always on top and the screenshot key: what each value gives, and a
// place saved once comes back the same in the next launch.
TEST(WindowSettings, GiveTheValueOrTheDefaultAndAPlaceComesBackAsSaved) {
  const WindowSettingsCase cases[] = {
      {"none written", "", nullptr, false, true, nullptr},
      {"a normal place", "GameWindow=100,50,1440,900,normal\n", "100,50,1440,900,normal", false, true, nullptr},
      {"maximised, left of the screen", "GameWindow=-1400,-8,1280,800,Maximized\n", "-1400,-8,1280,800,maximized",
       false, true, nullptr},
      {"no state is normal", "GameWindow=0,0,800,600\n", "0,0,800,600,normal", false, true, nullptr},
      {"a size of nothing", "GameWindow=0,0,0,600\n", nullptr, false, true, ":2: GameWindow is left,top,width,height"},
      {"not numbers", "GameWindow=a,b,c,d\n", nullptr, false, true, ":2: GameWindow is left,top,width,height"},
      {"on top, no screenshot key", "AlwaysOnTop=1\nScreenshot=none\n", nullptr, true, false, nullptr},
      {"on top neither 0 nor 1", "AlwaysOnTop=yes\n", nullptr, false, true,
       ":2: AlwaysOnTop is 0 or 1 in AlwaysOnTop=yes"},
      {"a screenshot letter without a modifier", "Screenshot=Q\n", nullptr, false, true,
       ":2: \"Q\" needs Ctrl, Alt or Win with it in Screenshot=Q; using F12"},
  };
  for (const WindowSettingsCase& c : cases) {
    testsupport::ScratchFolder scratch{"window-settings"};
    const fs::path file = scratch / "tessvane.ini";
    Write(file, std::string("[Settings]\n") + c.lines);
    Diagnostics diagnostics;
    {
      Settings settings(file.wstring());
      EXPECT_EQ(c.place ? c.place : "none", PlaceText(settings.GameWindow())) << c.name;
      EXPECT_EQ(c.alwaysOnTop, settings.AlwaysOnTop()) << c.name;
      EXPECT_EQ(c.screenshotKey, settings.ScreenshotKey().has_value()) << c.name;
      settings.SetGameWindow(GamePlace{RECT{-20, 30, 1000, 730}, true});
      settings.SetAlwaysOnTop(!c.alwaysOnTop);
    }
    const std::vector<std::string> lines = diagnostics.Lines();
    if (c.message) {
      ASSERT_EQ(1u, lines.size()) << c.name << ": " << testing::PrintToString(lines);
      EXPECT_NE(std::string::npos, lines[0].find(file.string() + c.message)) << lines[0];
    } else {
      EXPECT_TRUE(lines.empty()) << c.name << ": " << testing::PrintToString(lines);
    }
    const Settings again(file.wstring());
    EXPECT_EQ("-20,30,1020,700,maximized", PlaceText(again.GameWindow())) << c.name;
    EXPECT_EQ(!c.alwaysOnTop, again.AlwaysOnTop()) << c.name;
  }
}

// The data folder on a small disk that has filled up: each change holds while tessvane runs, the
// player hears once that the disk is full (not that a permission is missing), and the file keeps
// what it held.
TEST(SettingsOnAFullDisk, SaysTheDiskIsFullOnceAndKeepsTheFile) {
  testsupport::ScratchFolder scratch{"settings-full-disk"};
  const fs::path folder = scratch.Path() / "disk";
  testsupport::OnASmallDisk(folder, [&] {
    const fs::path file = folder / "tessvane.ini";
    Write(file, kGood);
    testsupport::FillDisk(folder);
    Diagnostics diagnostics;
    Settings settings(file.wstring());
    settings.SetMute(false);
    settings.SetZoomPercent(L"example.org", 300);
    EXPECT_FALSE(settings.Mute());
    EXPECT_EQ(300, settings.ZoomPercent(L"example.org"));
    const std::vector<std::string> lines = diagnostics.Lines();
    EXPECT_EQ(1u, lines.size()) << testing::PrintToString(lines);
    EXPECT_NE(std::string::npos,
              lines.empty() ? std::string::npos
                            : lines[0].find(file.string() + ": cannot save Mute=0 (error 112, the disk is full); "
                                                            "changes to the settings last until tessvane closes"))
        << testing::PrintToString(lines);
    EXPECT_EQ(kGood, Bytes(file));
  });
}

// The processor time of opening the settings file; the work is the calling thread's, so other
// programs on the machine do not count.
std::chrono::nanoseconds OpeningCost(const fs::path& file, int lastSiteZoom) {
  timespec start{}, end{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
  const Settings settings(file.wstring());
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
  EXPECT_EQ(lastSiteZoom, settings.ZoomPercent(L"site19999.example.org"));
  return std::chrono::seconds(end.tv_sec - start.tv_sec) + std::chrono::nanoseconds(end.tv_nsec - start.tv_nsec);
}

// A file of twenty thousand sites' zooms opens within a tenth of a second of an empty one: the file
// is read and indexed once, not read again for every value.
TEST(SettingsStartUp, TwentyThousandZoomLinesCostATenthOfASecondAtMost) {
  testsupport::ScratchFolder scratch{"settings-large"};
  std::string large = "[Settings]\nMute=1\n[Zoom]\n";
  for (int i = 0; i < 20000; ++i) large += "site" + std::to_string(i) + ".example.org=125\n";
  Write(scratch.Path() / "large.ini", large);
  Write(scratch.Path() / "empty.ini", "");
  const std::chrono::nanoseconds empty = OpeningCost(scratch.Path() / "empty.ini", 100);
  const std::chrono::nanoseconds full = OpeningCost(scratch.Path() / "large.ini", 125);
  EXPECT_LT(full - empty, std::chrono::milliseconds(100))
      << std::chrono::duration_cast<std::chrono::milliseconds>(full).count() << " ms against "
      << std::chrono::duration_cast<std::chrono::milliseconds>(empty).count() << " ms";
}

}  // namespace
