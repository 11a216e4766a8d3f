// HWND_TOPMOST and HWND_NOTOPMOST as the window manager sees them: the above layer of EWMH, read
// from the X server, on windows mapped, not yet mapped and hidden in between.
#include "TestWindow.h"
#include "support/WaitUntil.h"
#include "support/Xdo.h"

#include "qt/QtBridge.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using testsupport::WaitUntil;
using testsupport::Xdo;

namespace {

unsigned long XidOf(HWND hwnd) {
  QWidget* widget = win32qt::WidgetFromHwnd(hwnd);
  return widget ? static_cast<unsigned long>(widget->winId()) : 0;
}

std::string NetWmState(HWND hwnd) { return Xdo::Run({"xprop", "-id", std::to_string(XidOf(hwnd)), "_NET_WM_STATE"}); }

bool InAboveLayer(HWND hwnd) { return NetWmState(hwnd).find("_NET_WM_STATE_ABOVE") != std::string::npos; }

// Client windows from bottom to top, as the window manager stacks them.
std::vector<unsigned long> Stacking() {
  const std::string out = Xdo::Run({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
  std::vector<unsigned long> ids;
  const auto hash = out.find('#');
  if (hash == std::string::npos) return ids;
  std::istringstream in(out.substr(hash + 1));
  for (unsigned long id = 0; in >> std::hex >> id; in.ignore(1, ',')) ids.push_back(id);
  return ids;
}

bool Managed(HWND hwnd) {
  const auto ids = Stacking();
  return std::find(ids.begin(), ids.end(), XidOf(hwnd)) != ids.end();
}

bool Above(HWND upper, HWND lower) {
  const auto ids = Stacking();
  const auto u = std::find(ids.begin(), ids.end(), XidOf(upper));
  const auto l = std::find(ids.begin(), ids.end(), XidOf(lower));
  return u != ids.end() && l != ids.end() && u > l;
}

void SetLayer(HWND hwnd, HWND layer) {
  SetWindowPos(hwnd, layer, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool Topmost(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

class AlwaysOnTop : public WindowTest<> {};

// A frameless skinned window (the game's) and a framed one alike: the state comes and goes with the
// calls, the native window stays, and the window stays above another one the player activates.
TEST_F(AlwaysOnTop, MappedWindowEntersAndLeavesTheAboveLayer) {
  const struct {
    const char* name;
    DWORD style;
  } kinds[] = {{"frameless", WS_POPUP | WS_VISIBLE}, {"framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    TestWindow game("game", log), other("other", log);
    ASSERT_TRUE(game.Create(kind.style, WS_EX_APPWINDOW, 100, 100, 400, 300));
    ASSERT_TRUE(other.Create(WS_POPUP | WS_VISIBLE, WS_EX_APPWINDOW, 200, 150, 400, 300));
    ASSERT_TRUE(WaitUntil([&] { return Managed(game.Handle()) && Managed(other.Handle()); }));
    const unsigned long xid = XidOf(game.Handle());

    SetLayer(game.Handle(), HWND_TOPMOST);
    EXPECT_TRUE(Topmost(game.Handle()));
    EXPECT_TRUE(WaitUntil([&] { return InAboveLayer(game.Handle()); })) << NetWmState(game.Handle());
    SetForegroundWindow(other.Handle());
    ASSERT_TRUE(Xdo::Click(550, 400));  // on the other window, away from the game
    ASSERT_TRUE(WaitUntil([&] { return other.Count(WM_LBUTTONUP) >= 1; }));
    EXPECT_TRUE(WaitUntil([&] { return Above(game.Handle(), other.Handle()); }));

    SetLayer(game.Handle(), HWND_NOTOPMOST);
    EXPECT_FALSE(Topmost(game.Handle()));
    EXPECT_TRUE(WaitUntil([&] { return !InAboveLayer(game.Handle()); })) << NetWmState(game.Handle());
    EXPECT_EQ(xid, XidOf(game.Handle())) << "a change of layer made a new native window";
  }
}

// A window manager reads the state a window asks for when the window is mapped: set before the first
// show, or while the window is hidden, it holds once the window is shown.
TEST_F(AlwaysOnTop, LayerChosenWhileUnmappedHoldsWhenTheWindowIsShown) {
  TestWindow& game = Open("game", {.style = WS_POPUP, .exStyle = WS_EX_APPWINDOW});
  ASSERT_TRUE(game.Handle());
  SetLayer(game.Handle(), HWND_TOPMOST);
  ShowWindow(game.Handle(), SW_SHOW);
  ASSERT_TRUE(WaitUntil([&] { return Managed(game.Handle()); }));
  EXPECT_TRUE(WaitUntil([&] { return InAboveLayer(game.Handle()); })) << NetWmState(game.Handle());

  ShowWindow(game.Handle(), SW_HIDE);
  ASSERT_TRUE(WaitUntil([&] { return !Managed(game.Handle()); }));
  SetLayer(game.Handle(), HWND_NOTOPMOST);
  ShowWindow(game.Handle(), SW_SHOW);
  ASSERT_TRUE(WaitUntil([&] { return Managed(game.Handle()); }));
  EXPECT_TRUE(testsupport::HoldsFor([&] { return !InAboveLayer(game.Handle()); }, std::chrono::milliseconds(500)))
      << NetWmState(game.Handle());

  ShowWindow(game.Handle(), SW_HIDE);
  ASSERT_TRUE(WaitUntil([&] { return !Managed(game.Handle()); }));
  SetLayer(game.Handle(), HWND_TOPMOST);
  ShowWindow(game.Handle(), SW_SHOW);
  ASSERT_TRUE(WaitUntil([&] { return Managed(game.Handle()); }));
  EXPECT_TRUE(WaitUntil([&] { return InAboveLayer(game.Handle()); })) << NetWmState(game.Handle());
  EXPECT_TRUE(Topmost(game.Handle()));
}

}  // namespace
