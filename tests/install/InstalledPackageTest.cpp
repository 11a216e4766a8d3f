// The Debian package unpacked into a scratch root (see CMakeLists.txt), used as a player's desktop
// uses it: the launcher on PATH starts the installed program, whose windows carry the class and the
// icon its desktop entry names, so docks group them under the entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Session.h"
#include "support/Xdo.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testsupport::Xdo;

const fs::path kRoot = TESSVANE_INSTALL_ROOT;
const fs::path kLauncher = kRoot / "usr/bin/tessvane";
const fs::path kEntry = kRoot / "usr/share/applications/tessvane.desktop";

// The value of `key` in the entry's group `group`, or empty.
std::string EntryValue(const std::string& key, const std::string& group = "Desktop Entry") {
  std::ifstream entry(kEntry);
  bool inGroup = false;
  for (std::string line; std::getline(entry, line);) {
    if (line.starts_with("[")) inGroup = line == "[" + group + "]";
    if (inGroup && line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return {};
}

// A desktop entry's Exec line split at its blanks (the entry's own lines quote nothing).
std::vector<std::string> ExecWords(const std::string& exec) {
  std::istringstream words(exec);
  std::vector<std::string> split;
  for (std::string word; words >> word;) split.push_back(word);
  return split;
}

// The class part of a window's WM_CLASS (`WM_CLASS = "instance", "class"`), or empty.
std::string WindowClass(unsigned long window) {
  const std::string property = Xdo::Run({"xprop", "-id", std::to_string(window), "-notype", "WM_CLASS"});
  const auto end = property.rfind('"');
  const auto start = end == std::string::npos || end == 0 ? std::string::npos : property.rfind('"', end - 1);
  return start == std::string::npos ? std::string() : property.substr(start + 1, end - start - 1);
}

// A square picture as non-premultiplied 0xAARRGGBB pixels, row by row.
struct Picture {
  int size = 0;
  std::vector<std::uint32_t> pixels;
};

// The first size-by-size image of the window's _NET_WM_ICON (width, height, pixels, ...).
Picture WindowIcon(unsigned long window, int size) {
  std::string property = Xdo::Run({"xprop", "-id", std::to_string(window), "-notype", "32c", "_NET_WM_ICON"});
  const auto equals = property.find('=');
  if (equals == std::string::npos) return {};
  std::replace(property.begin(), property.end(), ',', ' ');
  std::istringstream values(property.substr(equals + 1));
  std::uint64_t width = 0, height = 0;
  while (values >> width >> height) {
    Picture picture{static_cast<int>(width), std::vector<std::uint32_t>(width * height)};
    for (std::uint32_t& pixel : picture.pixels) values >> pixel;
    if (width == static_cast<std::uint64_t>(size) && height == width) return picture;
  }
  return {};
}

// The pixels of a PNG file, as ImageMagick's text format lists them (`x,y: (...)  #RRGGBBAA  ...`).
Picture PngPicture(const fs::path& file, int size) {
  std::istringstream lines(Xdo::Run({"convert", file.string(), "-depth", "8", "txt:-"}));
  Picture picture{size, {}};
  for (std::string line; std::getline(lines, line);) {
    const auto hash = line.find("  #");
    if (line.empty() || line[0] == '#' || hash == std::string::npos) continue;
    const std::uint32_t rgba = static_cast<std::uint32_t>(std::strtoul(line.substr(hash + 3, 8).c_str(), nullptr, 16));
    picture.pixels.push_back((rgba << 24) | (rgba >> 8));
  }
  return picture;
}

// Pixels compared as they look on screen (premultiplied), within rounding: the window system
// receives the icon through a premultiplied image, which loses colour where it is nearly clear.
int LargestDifference(const Picture& a, const Picture& b) {
  if (a.size != b.size || a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 256;
  int largest = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift : {0, 8, 16, 24}) {
      const auto channel = [&](std::uint32_t pixel) {
        const int alpha = static_cast<int>(pixel >> 24);
        const int value = static_cast<int>((pixel >> shift) & 0xff);
        return shift == 24 ? alpha : value * alpha / 255;
      };
      largest = std::max(largest, std::abs(channel(a.pixels[i]) - channel(b.pixels[i])));
    }
  }
  return largest;
}

TEST(InstalledPackage, LauncherStartsTheInstalledProgramAndItsEngineFromTheInstallFolder) {
  ASSERT_TRUE(fs::is_symlink(kLauncher)) << kLauncher;
  Session session("config", kLauncher.string());
  ASSERT_TRUE(session.WaitForStartWindow()) << session.Log();
  ASSERT_TRUE(session.WaitForLoginWindow()) << session.Log();
  ASSERT_TRUE(Eventually([&] { return session.Process().SubProcesses().size() >= 2; }, kDeadline));

  const std::string installed = fs::canonical(kRoot / "usr/lib/tessvane/tessvane").string();
  EXPECT_EQ(installed, ExecutableOf(session.Process().Pid()));
  for (pid_t pid : session.Process().SubProcesses()) EXPECT_EQ(installed, ExecutableOf(pid)) << pid;

  session.ClickStartButton("closebtn");
  EXPECT_EQ(std::optional<int>(0), session.Process().WaitForExit(kDeadline)) << session.Log();
}

TEST(InstalledPackage, WindowsCarryTheClassAndTheIconTheDesktopEntryNames) {
  const std::string wmClass = EntryValue("StartupWMClass");
  const std::string icon = EntryValue("Icon");
  ASSERT_FALSE(wmClass.empty());
  ASSERT_FALSE(icon.empty());
  Session session("config", kLauncher.string());
  ASSERT_TRUE(session.WaitForStartWindow()) << session.Log();
  ASSERT_TRUE(session.WaitForLoginWindow()) << session.Log();

  // Read from the windows as they are now: Qt replaces a window's native window when its browser
  // arrives, and the old one answers nothing.
  std::string startClass, loginClass;
  EXPECT_TRUE(Eventually([&] { return (startClass = WindowClass(session.StartWindow())) == wmClass; }, kDeadline))
      << startClass;
  EXPECT_TRUE(Eventually([&] { return (loginClass = WindowClass(session.LoginWindow())) == wmClass; }, kDeadline))
      << loginClass;
  constexpr int kIconSize = 64;
  const fs::path themeIcon = kRoot / "usr/share/icons/hicolor/64x64/apps" / (icon + ".png");
  ASSERT_TRUE(fs::exists(themeIcon)) << themeIcon;
  Picture shown;
  ASSERT_TRUE(
      Eventually([&] { return !(shown = WindowIcon(session.StartWindow(), kIconSize)).pixels.empty(); }, kDeadline));
  EXPECT_LE(LargestDifference(shown, PngPicture(themeIcon, kIconSize)), 2);
}

// Each action the entry offers starts its own account beside the default one, as a menu or dock
// runs it: the program named on PATH, with the action's arguments.
TEST(InstalledPackage, TheSecondAccountActionStartsItsProfileBesideTheDefault) {
  const std::string actions = EntryValue("Actions");
  ASSERT_EQ("second-account;", actions);
  const std::vector<std::string> exec = ExecWords(EntryValue("Exec", "Desktop Action second-account"));
  ASSERT_EQ((std::vector<std::string>{"tessvane", "--profile", "second"}), exec);
  char pattern[] = "/tmp/tessvane-install-XXXXXX";
  const fs::path player = mkdtemp(pattern);
  SessionOptions plain;
  plain.config = (player / "config").string();
  plain.executable = (kLauncher.parent_path() / exec.front()).string();
  SessionOptions action = plain;
  action.arguments.assign(exec.begin() + 1, exec.end());
  action.windowTitle = "Varnholt (second)";
  {
    Session first(plain);
    ASSERT_TRUE(first.WaitForStartWindow()) << first.Log();
    Session second(action);
    EXPECT_TRUE(second.WaitForStartWindow() && second.WaitForLoginWindow()) << second.Log();
    EXPECT_TRUE(fs::is_directory(player / "config/tessvane-profiles/second"));
  }
  fs::remove_all(player);
}

TEST(InstalledPackage, ThemeHasTheIconAtEverySizeDesktopsAskFor) {
  const std::string icon = EntryValue("Icon");
  for (int size : {16, 22, 24, 32, 48, 64}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const fs::path file = kRoot / "usr/share/icons/hicolor" / folder / "apps" / (icon + ".png");
    EXPECT_EQ(folder, Xdo::Run({"identify", "-format", "%wx%h", file.string()})) << file;
  }
}

}  // namespace
}  // namespace e2e
