// The game window in this process, with a real engine, on a private display without a window
// manager: its layout passes, its full screen and its boss key as the window layer sees them. The
// end-to-end suites check the same on a desktop, as the player sees it; these find a fault sooner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <string>

#include "EngineTestHarness.h"
#include "RectOps.h"
#include "client/ProgramMessages.h"
#include "config/Settings.h"
#include "game/BarPosition.h"
#include "game/CDuiFormGame.h"
#include "support/StatusNotifierTray.h"

using namespace cefharness;

namespace {

const DWORD kCaptionStyle = WS_CAPTION | WS_THICKFRAME;

// The game window with a way to press its title bar's buttons as the pointer does.
class GameWindowUnderTest : public CDuiFormGame {
 public:
  using CDuiFormGame::CDuiFormGame;

  void Click(const wchar_t* name) {
    CControlUI* button = m_PaintManager.FindControl(name);
    ASSERT_TRUE(button) << "no control " << CefString(name).ToString();
    const RECT rc = button->GetPos();
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    ::SendMessageW(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(m_hWnd, WM_LBUTTONUP, 0, at);
  }
};

RECT WindowRect(HWND hwnd) {
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  return rc;
}

// Where a child window lies in its parent's client area.
RECT ChildRect(HWND child) {
  RECT rc = WindowRect(child);
  MapWindowPoints(NULL, GetParent(child), reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

// The player's settings and the engine, once for the process. No hot key: the private display's
// keys are nobody's.
class GameEngine : public ::testing::Environment {
 public:
  void SetUp() override {
    data_ = MakeTempFolder();
    WriteFile(data_ + "/tessvane.ini", "[Settings]\nBossKey=none\n");
    OpenPlayerSettings(CefString(data_ + "/").ToWString());
    ASSERT_TRUE(StartEngine());
    CPaintManagerUI::SetResourcePath(CefString(TESSVANE_SKIN_FOLDER).ToWString().c_str());
  }

  void TearDown() override {
    CefShutdown();
    std::filesystem::remove_all(data_);
  }

 private:
  std::string data_;
};

class GameWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    owner_ = CreateHostWindow();
    game_ = new GameWindowUnderTest(owner_, L"data:text/html,<body style='background:%23204060'>");
    hwnd_ = game_->Open();
    ASSERT_TRUE(hwnd_);
    ASSERT_TRUE(WaitUntil([this] { return Browser() != NULL; }));
  }

  void TearDown() override {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    if (IsWindow(owner_)) DestroyWindow(owner_);
    Settle(100ms);
  }

  HWND Browser() const { return GetWindow(hwnd_, GW_CHILD); }

  HWND owner_ = NULL;
  GameWindowUnderTest* game_ = nullptr;  // deletes itself with its window
  HWND hwnd_ = NULL;
};

TEST_F(GameWindow, EverySizeKeepsTheBrowserBelowTheTitleBarWithinItsRim) {
  const SIZE sizes[] = {{1000, 700}, {640, 400}, {1280, 800}};
  for (const SIZE& size : sizes) {
    game_->ResizeClient(size.cx, size.cy);
    const RECT expected = {2, 32, size.cx - 1, size.cy - 2};
    EXPECT_TRUE(WaitUntil([&] { return ChildRect(Browser()) == expected; }, 5s))
        << size.cx << "x" << size.cy << ": browser at " << ChildRect(Browser()) << ", expected " << expected;
  }
}

// The bar first hangs centred on the screen, and the window goes back to its maximised state.
TEST_F(GameWindow, FullScreenCoversTheScreenAndEscapeGivesBackTheMaximisedWindow) {
  ::ShowWindow(hwnd_, SW_MAXIMIZE);
  ASSERT_TRUE(WaitUntil([this] { return IsZoomed(hwnd_) != FALSE; }, 5s));
  const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};

  SendMessageW(hwnd_, WM_KEYDOWN, VK_F11, 0);
  EXPECT_EQ(screen, WindowRect(hwnd_));
  EXPECT_EQ(0u, GetWindowLongW(hwnd_, GWL_STYLE) & kCaptionStyle);
  EXPECT_TRUE(IsWindowVisible(hwnd_));
  EXPECT_TRUE(WaitUntil([&] { return ChildRect(Browser()) == screen; }, 5s)) << ChildRect(Browser());
  const HWND bar = FindWindowW(L"XMLWnd", L"FormGame");
  ASSERT_TRUE(bar) << "no full-screen bar";
  EXPECT_EQ(hwnd_, GetWindow(bar, GW_OWNER));
  EXPECT_EQ(BarPosition(screen.right, BarPlace::kFirst).left, WindowRect(bar).left);
  EXPECT_EQ(0, WindowRect(bar).top);

  SendMessageW(hwnd_, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(IsZoomed(hwnd_));
  EXPECT_EQ(kCaptionStyle, GetWindowLongW(hwnd_, GWL_STYLE) & kCaptionStyle);
  EXPECT_FALSE(IsWindow(bar)) << "the bar outlived full screen";
  RECT client{};
  GetClientRect(hwnd_, &client);
  const RECT fitted = {2, 32, client.right - 1, client.bottom - 2};
  EXPECT_TRUE(WaitUntil([&] { return ChildRect(Browser()) == fitted; }, 5s)) << ChildRect(Browser());
}

// With no notification area on this display the boss key minimises the game; while it hides the
// game, the game's keys are not the player's (F11 does nothing). Only a real activation, which is
// how a window manager gives a minimised window back, ends the hide: not a deactivation, and not
// the window's own request for a layout pass.
TEST_F(GameWindow, AGameMinimisedByTheBossKeyComesBackOnActivationOnly) {
  game_->Click(L"bosskeybtn");
  ASSERT_TRUE(WaitUntil([this] { return IsIconic(hwnd_) != FALSE; }, 5s)) << "the boss key did not minimise";
  const auto fullScreenAfterF11 = [this] {
    SendMessageW(hwnd_, WM_KEYDOWN, VK_F11, 0);
    return (GetWindowLongW(hwnd_, GWL_STYLE) & kCaptionStyle) == 0;
  };

  SendMessageW(hwnd_, WM_GAME_LAYOUT, 0, 0);
  SendMessageW(hwnd_, WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_FALSE(fullScreenAfterF11()) << "the hide ended without an activation";

  SendMessageW(hwnd_, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_TRUE(fullScreenAfterF11()) << "the activation did not end the hide";
  SendMessageW(hwnd_, WM_KEYDOWN, VK_ESCAPE, 0);
}

// A D-Bus notification area for the process: the window layer finds the desktop's notification area
// once, so these run in a process of their own (see CMakeLists.txt).
class GameWindowBesideATray : public GameWindow {
 protected:
  static void SetUpTestSuite() {
    tray_ = std::make_unique<testsupport::StatusNotifierTray>(STATUS_NOTIFIER_HOST_EXECUTABLE, TESSVANE_PROGRAM_ICON);
    ASSERT_TRUE(tray_->Start()) << tray_->Report();
    setenv("DBUS_SESSION_BUS_ADDRESS", tray_->Address().c_str(), 1);
  }

  static void TearDownTestSuite() {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    tray_.reset();
  }

  static inline std::unique_ptr<testsupport::StatusNotifierTray> tray_;
};

// A game behind its icon is the player's secret: nothing the window is told while hidden, a move,
// a size or a layout request, shows it again. The icon's click does, and the icon goes.
TEST_F(GameWindowBesideATray, AGameBehindItsIconStaysHiddenUntilTheIconIsClicked) {
  testsupport::StatusNotifierTray& tray = *tray_;
  game_->Click(L"bosskeybtn");
  ASSERT_TRUE(WaitUntil([&] { return tray.Items().size() == 1; }, 10s)) << tray.Report();
  EXPECT_FALSE(IsWindowVisible(hwnd_));
  SendMessageW(hwnd_, WM_MOVE, 0, 0);
  SendMessageW(hwnd_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(1000, 700));
  SendMessageW(hwnd_, WM_GAME_LAYOUT, 0, 0);
  Settle(200ms);
  EXPECT_FALSE(IsWindowVisible(hwnd_)) << "a message showed the hidden game";

  // The icon answers the host's click on this thread, so the click is sent from another.
  const testsupport::StatusNotifierTray::Item item = tray.Items()[0];
  std::future<bool> clicked = std::async(std::launch::async, [&] { return tray.Activate(item, 10, 10); });
  ASSERT_TRUE(WaitUntil([&] { return clicked.wait_for(0s) == std::future_status::ready; }, 30s));
  ASSERT_TRUE(clicked.get()) << tray.Report();
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(hwnd_) && tray.Items().empty(); }, 10s)) << tray.Report();
}

}  // namespace

int main(int argc, char** argv) { return RunAllTests(argc, argv, new GameEngine); }
