// Real X input (xdotool) turned into Windows messages, without a window manager.
#include "TestWindow.h"
#include "support/WaitUntil.h"
#include "support/Xdo.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::WaitUntil;
using testsupport::Xdo;

namespace {

// Asking for focus is not enough here, so the result comes from polling GetFocus; it is false if
// the window has not become the focus owner before the wait ends.
bool Focused(HWND hwnd) {
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);
  return WaitUntil([&] { return GetFocus() == hwnd; });
}

class Mouse : public WindowTest<> {};

TEST_F(Mouse, ClickInTheClientAreaGivesButtonMessagesWithClientCoordinates) {
  TestWindow& window = Open("w", {.x = 200, .y = 150});
  ASSERT_TRUE(window.Handle());
  // The click goes to a screen position rather than to a window handle, so the window must first
  // be findable on the X display, or the press could land on whatever else is there.
  ASSERT_TRUE(WaitUntil([&] { return !Xdo::SearchByName("^w$").empty(); }));
  ASSERT_TRUE(Xdo::Click(260, 190));
  // The release ends the click, so once it has been counted the press is already in the log.
  ASSERT_TRUE(WaitUntil([&] { return window.Count(WM_LBUTTONUP) == 1; }));
  // wParam holds the buttons down at that moment: the left one during the press, none after the
  // release.
  EXPECT_TRUE(SameSequence(window.Messages({WM_LBUTTONDOWN, WM_LBUTTONUP}),
                           {Posted(WM_LBUTTONDOWN, MK_LBUTTON), Posted(WM_LBUTTONUP, 0)}));
  const auto down = window.Last(WM_LBUTTONDOWN);
  ASSERT_TRUE(down);
  // Client coordinates are the screen point less the window's origin: 260 - 200 = 60 and 190 - 150
  // = 40.
  EXPECT_EQ(GET_X_LPARAM(down->lParam), 60);
  EXPECT_EQ(GET_Y_LPARAM(down->lParam), 40);
  EXPECT_GE(window.Count(WM_NCHITTEST), 1u);
}

// A click on a window's own area leaves the keyboard with the child that has it, as on Windows,
// where only activation or SetFocus moves it: a program's title bar does not take it from a page.
TEST_F(Mouse, ClickBesideTheFocusedChildLeavesItTheKeyboard) {
  TestWindow& window = Open("w", {.x = 200, .y = 150});
  TestWindow& child = Open(
      "child", {.style = WS_CHILD | WS_VISIBLE, .x = 0, .y = 0, .width = 50, .height = 50, .parent = window.Handle()});
  ASSERT_TRUE(child.Handle());
  ASSERT_TRUE(WaitUntil([&] { return !Xdo::SearchByName("^w$").empty(); }));
  ASSERT_TRUE(Focused(window.Handle()));
  SetFocus(child.Handle());
  ASSERT_TRUE(WaitUntil([&] { return GetFocus() == child.Handle(); }));
  // The child covers client points 0 to 49 both ways; this click falls at client (100, 70), on the
  // parent alone.
  ASSERT_TRUE(Xdo::Click(300, 220));
  ASSERT_TRUE(WaitUntil([&] { return window.Count(WM_LBUTTONUP) == 1; }));
  EXPECT_EQ(child.Handle(), GetFocus());
  // GetFocus alone would miss a focus that left the child and came back; the message count catches
  // that.
  EXPECT_EQ(0u, child.Count(WM_KILLFOCUS));
}

TEST_F(Mouse, TrackMouseEventReportsLeavingOnce) {
  TestWindow& window = Open("w", {.x = 200, .y = 150});
  ASSERT_TRUE(window.Handle());
  ASSERT_TRUE(WaitUntil([&] { return !Xdo::SearchByName("^w$").empty(); }));
  // The pointer has to be inside before tracking starts, otherwise there is no leaving to report.
  ASSERT_TRUE(Xdo::MoveMouse(300, 250));
  ASSERT_TRUE(WaitUntil([&] { return window.Count(WM_MOUSEMOVE) > 0; }));
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = window.Handle();
  ASSERT_TRUE(TrackMouseEvent(&track));
  ASSERT_TRUE(Xdo::MoveMouse(900, 700));
  EXPECT_TRUE(WaitUntil([&] { return window.Count(WM_MOUSELEAVE) == 1; }));
  EXPECT_TRUE(SameSequence(window.Messages({WM_MOUSELEAVE}), {Posted(WM_MOUSELEAVE, 0)}));
  // A TME_LEAVE request is used up by the message it produces, so going in and out again without a
  // new request must add nothing.
  ASSERT_TRUE(Xdo::MoveMouse(300, 250));
  ASSERT_TRUE(Xdo::MoveMouse(900, 700));
  // The first leave stays in the log, hence more than 1; a passing run waits the full 200 ms.
  EXPECT_FALSE(WaitUntil([&] { return window.Count(WM_MOUSELEAVE) > 1; }, std::chrono::milliseconds(200)));
}

TEST_F(Mouse, CaptionDragMovesTheWindowWithoutWindowManager) {
  TestWindow& window = Open("w", {.x = 200, .y = 200, .hook = CaptionOnTop()});
  ASSERT_TRUE(window.Handle());
  ASSERT_TRUE(WaitUntil([&] { return !Xdo::SearchByName("^w$").empty(); }));
  ASSERT_TRUE(Xdo::Drag(250, 210, 400, 330));
  // The drag covers 400 - 250 = 150 across and 330 - 210 = 120 down, taking the origin from (200,
  // 200) to (350, 320).
  EXPECT_TRUE(WaitUntil([&] {
    const RECT r = WindowRectOf(window.Handle());
    return r.left == 350 && r.top == 320;
  }));
  EXPECT_EQ(GET_X_LPARAM(window.Last(WM_MOVE)->lParam), 350);
  EXPECT_EQ(window.Count(WM_LBUTTONDOWN), 0u);  // the caption is not client area
  // The low bits of the WM_SYSCOMMAND wParam carry the hit-test code, so the expected value is
  // SC_MOVE combined with HTCAPTION, not SC_MOVE alone.
  EXPECT_TRUE(SameSequence(window.Messages({WM_NCLBUTTONDOWN, WM_SYSCOMMAND}),
                           {Sent(WM_NCLBUTTONDOWN, HTCAPTION), Sent(WM_SYSCOMMAND, SC_MOVE | HTCAPTION)}));
}

// The keysym is both the key given to xdotool and the test's name suffix, so it must be unique and
// valid in a gtest name.
struct KeyCase {
  const char* keysym;
  UINT virtualKey;
  wchar_t character;  // 0: no WM_CHAR
};

class Keyboard : public WindowTest<testing::TestWithParam<KeyCase>> {};

// WM_KEYDOWN and WM_KEYUP are posted with the virtual key; TranslateMessage posts the character.
TEST_P(Keyboard, KeyPressGivesKeyDownWithTheVirtualKeyAndTranslatedCharacter) {
  const KeyCase& c = GetParam();
  TestWindow& window = Open("w", {.x = 200, .y = 150});
  ASSERT_TRUE(window.Handle());
  ASSERT_TRUE(WaitUntil([&] { return !Xdo::SearchByName("^w$").empty(); }));
  ASSERT_TRUE(Focused(window.Handle()));
  ASSERT_TRUE(Xdo::Key(c.keysym));
  ASSERT_TRUE(WaitUntil([&] { return window.Count(WM_KEYUP) == 1; }));
  std::vector<Expected> expected{Posted(WM_KEYDOWN, c.virtualKey), Posted(WM_KEYUP, c.virtualKey)};
  // Inserting at index 1 puts the character between press and release: "a" expects WM_KEYDOWN 'A',
  // WM_CHAR 'a', WM_KEYUP 'A', while F1 keeps just the two key messages.
  if (c.character) expected.insert(expected.begin() + 1, Posted(WM_CHAR, static_cast<WPARAM>(c.character)));
  EXPECT_TRUE(SameSequence(window.Messages({WM_KEYDOWN, WM_CHAR, WM_KEYUP}), expected));
}

INSTANTIATE_TEST_SUITE_P(Keys, Keyboard,
                         testing::Values(KeyCase{"Escape", VK_ESCAPE, 0x1B}, KeyCase{"Return", VK_RETURN, L'\r'},
                                         KeyCase{"a", 'A', L'a'}, KeyCase{"7", '7', L'7'}, KeyCase{"F1", VK_F1, 0},
                                         KeyCase{"Left", VK_LEFT, 0}),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.keysym); });

class Tray : public WindowTest<> {};

TEST_F(Tray, AddingFailsWithoutANotificationArea) {
  TestWindow& window = Open("w", {.style = WS_POPUP});
  ASSERT_TRUE(window.Handle());
  NOTIFYICONDATAW data = TrayRecord(window.Handle(), 1, WM_APP + 1);
  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &data));
  // Deleting must fail too, which shows that the refused add left no icon registered.
  EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &data));
}

}  // namespace
