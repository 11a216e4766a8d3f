// The title bar's skinned menu on a private display under a window manager, built from the shipped
// skin: where it opens and how big, the check mark and the highlight as a player sees them, and every
// way it closes, with the choice the owner is told of.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "form/CDuiFormMenu.h"
#include "support/WaitUntil.h"
#include "support/Xdo.h"

using testsupport::WaitUntil;
using testsupport::Xdo;

namespace {

enum : UINT { kScreenshot = 11, kClearCache = 12, kTopmost = 13, kMute = 14, kFullScreen = 15 };

std::vector<CDuiFormMenu::Item> GameMenu() {
  return {{kScreenshot, L"Screenshot", L"F12"},
          {kClearCache, L"Clear cache and reload", L""},
          {0, L"", L""},
          {kTopmost, L"Always on top", L"", true},
          {kMute, L"Mute", L"Ctrl+M"},
          {kFullScreen, L"Full screen", L"F11"}};
}

// The rows' tops inside the menu: 4 pixels of inset, 28 for each row, 9 for the separator.
constexpr int kRowTops[] = {4, 32, 60, 69, 97, 125};
constexpr int kMenuHeight = 4 + 5 * 28 + 9 + 4;
constexpr int kMenuWidth = 230;

// A plain window standing for the game window: it records the commands it is sent.
class Owner {
 public:
  Owner() {
    static const ATOM atom = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = &Owner::Proc;
      wc.lpszClassName = L"TessvaneMenuOwner";
      return RegisterClassExW(&wc);
    }();
    (void)atom;
    hwnd_ = CreateWindowExW(WS_EX_APPWINDOW, L"TessvaneMenuOwner", L"owner", WS_POPUP | WS_VISIBLE, 50, 50, 700, 500,
                            nullptr, nullptr, nullptr, nullptr);
    Commands().clear();
  }
  ~Owner() { DestroyWindow(hwnd_); }
  HWND Handle() const { return hwnd_; }
  static std::vector<UINT>& Commands() {
    static std::vector<UINT> commands;
    return commands;
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) Commands().push_back(LOWORD(wParam));
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  HWND hwnd_ = nullptr;
};

struct Rgb {
  int r = 0, g = 0, b = 0;
};

Rgb ColourAt(int x, int y) {
  Rgb c{};
  std::sscanf(Xdo::ColourAt(x, y).c_str(), "%d,%d,%d", &c.r, &c.g, &c.b);
  return c;
}

bool Golden(const Rgb& c) { return c.r > 150 && c.g > 110 && c.b < c.r - 60; }

class SkinnedMenu : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPaintManagerUI::SetResourcePath(TESSVANE_SKIN_DIR); }

  // Opens the game's menu at `pt` from the active owner, and waits until the window manager made the
  // menu the active window.
  HWND Open(POINT pt) {
    Xdo::MoveMouse(10, 10);  // away from where the menu opens, so no row starts lit
    if (!WaitUntil([&] { return GetForegroundWindow() == owner.Handle(); })) return nullptr;
    const HWND hwnd = (new CDuiFormMenu(GameMenu()))->Popup(owner.Handle(), pt);
    if (hwnd) WaitUntil([&] { return GetForegroundWindow() == hwnd; });
    return hwnd;
  }
  bool Closes(HWND menu) {
    return WaitUntil([&] { return !IsWindow(menu); });
  }
  // The owner is told nothing more, for long enough that a late command would have come.
  bool ToldOnly(const std::vector<UINT>& commands) {
    return testsupport::HoldsFor([&] { return Owner::Commands() == commands; }, std::chrono::milliseconds(300));
  }

  Owner owner;
};

TEST_F(SkinnedMenu, OpensAtThePointSizedToItsRowsWithTheCheckMarkDrawn) {
  const HWND menu = Open(POINT{300, 120});
  ASSERT_TRUE(menu);
  RECT rc{};
  GetWindowRect(menu, &rc);
  EXPECT_EQ(300, rc.left);
  EXPECT_EQ(120, rc.top);
  EXPECT_EQ(kMenuWidth, rc.right - rc.left);
  EXPECT_EQ(kMenuHeight, rc.bottom - rc.top);
  // A point on the mark's stroke, in the check column of the checked row and of an unchecked one.
  ASSERT_TRUE(WaitUntil([&] { return Golden(ColourAt(rc.left + 1 + 10, rc.top + kRowTops[3] + 16)); }))
      << Xdo::ColourAt(rc.left + 1 + 10, rc.top + kRowTops[3] + 16);
  EXPECT_FALSE(Golden(ColourAt(rc.left + 1 + 10, rc.top + kRowTops[4] + 16)));
  Xdo::Key("Escape");
  EXPECT_TRUE(Closes(menu));
  EXPECT_TRUE(ToldOnly({}));
}

// Near the screen's corner the menu moves in, as little as it must, to stay on the work area.
TEST_F(SkinnedMenu, StaysInsideTheWorkArea) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const HWND menu = Open(POINT{work.right - 20, work.bottom - 20});
  ASSERT_TRUE(menu);
  RECT rc{};
  GetWindowRect(menu, &rc);
  EXPECT_EQ(work.right, rc.right);
  EXPECT_EQ(work.bottom, rc.bottom);
  Xdo::Key("Escape");
  EXPECT_TRUE(Closes(menu));
}

// The pointer's row is lit as the keyboard's would be, and moving on puts the row back as it was.
TEST_F(SkinnedMenu, HighlightFollowsThePointer) {
  const HWND menu = Open(POINT{300, 120});
  ASSERT_TRUE(menu);
  const int x = 300 + 150, muteY = 120 + kRowTops[4] + 14, screenshotY = 120 + kRowTops[0] + 14;
  const Rgb plain = ColourAt(x, muteY);
  ASSERT_TRUE(Xdo::MoveMouse(x, muteY));
  EXPECT_TRUE(WaitUntil([&] { return ColourAt(x, muteY).r > plain.r + 20; }))
      << "lit " << Xdo::ColourAt(x, muteY) << ", plain was " << plain.r << "," << plain.g << "," << plain.b;
  ASSERT_TRUE(Xdo::MoveMouse(x, screenshotY));
  EXPECT_TRUE(WaitUntil([&] { return ColourAt(x, muteY).r == plain.r && ColourAt(x, screenshotY).r > plain.r + 20; }));
  Xdo::Key("Escape");
  EXPECT_TRUE(Closes(menu));
}

// Every way the menu ends, and what the owner hears of it.
struct EndCase {
  const char* name;
  // What the player does, the menu's top-left corner being at (300, 120).
  void (*play)();
  std::vector<UINT> told;
};

class SkinnedMenuEnding : public SkinnedMenu, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SkinnedMenuEnding, ClosesAndTellsTheOwnerOfAChoiceOnly) {
  const HWND menu = Open(POINT{300, 120});
  ASSERT_TRUE(menu);
  GetParam().play();
  EXPECT_TRUE(Closes(menu));
  EXPECT_TRUE(WaitUntil([&] { return Owner::Commands() == GetParam().told; }));
  EXPECT_TRUE(ToldOnly(GetParam().told));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SkinnedMenuEnding,
    ::testing::Values(
        // Down twice passes over nothing; the third Down steps over the separator.
        EndCase{"DownAndReturnChoose",
                [] { Xdo::Key("Down") && Xdo::Key("Down") && Xdo::Key("Down") && Xdo::Key("Return"); },
                {kTopmost}},
        EndCase{"UpGoesRoundToTheLastItem", [] { Xdo::Key("Up") && Xdo::Key("Return"); }, {kFullScreen}},
        EndCase{"ClickChooses", [] { Xdo::Click(300 + 60, 120 + kRowTops[1] + 14); }, {kClearCache}},
        EndCase{"EscapeChoosesNothing", [] { Xdo::Key("Escape"); }, {}},
        EndCase{"ReturnWithoutHighlightChoosesNothing", [] { Xdo::Key("Return") && Xdo::Key("Escape"); }, {}},
        // A click on the owner's window takes the activation away from the menu.
        EndCase{"ClickElsewhereChoosesNothing", [] { Xdo::Click(100, 450); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A click on the separator is no choice: the menu stays for one.
TEST_F(SkinnedMenu, SeparatorTakesNoClick) {
  const HWND menu = Open(POINT{300, 120});
  ASSERT_TRUE(menu);
  ASSERT_TRUE(Xdo::Click(300 + 60, 120 + kRowTops[2] + 4));
  EXPECT_TRUE(testsupport::HoldsFor([&] { return IsWindow(menu) != FALSE; }, std::chrono::milliseconds(300)));
  ASSERT_TRUE(Xdo::Click(300 + 60, 120 + kRowTops[4] + 14));
  EXPECT_TRUE(Closes(menu));
  EXPECT_TRUE(WaitUntil([&] { return Owner::Commands() == std::vector<UINT>{kMute}; }));
}

}  // namespace
