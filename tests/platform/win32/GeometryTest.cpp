// Geometry, show state, styles and handle validity without a window manager.
#include "TestWindow.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>

using testsupport::WaitUntil;

namespace {

// One SetWindowPos call and its outcome. The window starts as {100, 100, 400, 300}, that is 300 x
// 200 at (100,100), and expected holds edges, not sizes: 200 x 150 at (10,20) gives {10, 20, 210,
// 170}.
struct PosCase {
  const char* name;
  HWND insertAfter;
  int x, y, cx, cy;
  UINT flags;
  RECT expected;
  bool visibleAfter;
};

class SetWindowPosTable : public WindowTest<testing::TestWithParam<PosCase>> {};

TEST_P(SetWindowPosTable, WindowRectFollowsTheFlags) {
  const PosCase& c = GetParam();
  TestWindow& window = Open("w");
  ASSERT_TRUE(window.Handle());
  ASSERT_TRUE(SetWindowPos(window.Handle(), c.insertAfter, c.x, c.y, c.cx, c.cy, c.flags));
  // Checked straight after the call, without pumping messages: the new rectangle must be visible
  // to the caller at once.
  EXPECT_EQ(WindowRectOf(window.Handle()), c.expected);
  EXPECT_EQ(IsWindowVisible(window.Handle()), c.visibleAfter ? TRUE : FALSE);
  // What the X server makes of it must not drift from what Windows reported.
  testsupport::PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(WindowRectOf(window.Handle()), c.expected);
  RECT client{};
  GetClientRect(window.Handle(), &client);
  // Where the flags leave the size or the position alone, the last such message is still the one
  // from opening the window, and it has to agree all the same.
  auto size = window.Last(WM_SIZE);
  ASSERT_TRUE(size);
  EXPECT_EQ(LOWORD(size->lParam), client.right);
  EXPECT_EQ(HIWORD(size->lParam), client.bottom);
  auto move = window.Last(WM_MOVE);
  ASSERT_TRUE(move);
  // WM_MOVE reports the client area's origin. It can be compared with the window's own corner
  // because these windows have no frame around the client area.
  EXPECT_EQ(GET_X_LPARAM(move->lParam), c.expected.left);
  EXPECT_EQ(GET_Y_LPARAM(move->lParam), c.expected.top);
}

// Values that a flag switches off are set to misleading numbers on purpose. In NoMove, (500,500)
// must be ignored while the size counts: 100 + 220 = 320 and 100 + 120 = 220.
INSTANTIATE_TEST_SUITE_P(
    Flags, SetWindowPosTable,
    testing::Values(
        PosCase{"MoveAndSize", nullptr, 10, 20, 200, 150, SWP_NOZORDER, {10, 20, 210, 170}, true},
        PosCase{"NoMove", nullptr, 500, 500, 220, 120, SWP_NOMOVE | SWP_NOZORDER, {100, 100, 320, 220}, true},
        PosCase{"NoSize", nullptr, 30, 40, 999, 999, SWP_NOSIZE, {30, 40, 330, 240}, true},
        PosCase{"Neither", nullptr, 1, 2, 3, 4, SWP_NOMOVE | SWP_NOSIZE, {100, 100, 400, 300}, true},
        PosCase{"Topmost", HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE, {100, 100, 400, 300}, true},
        PosCase{"Bottom", HWND_BOTTOM, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE, {5, 5, 305, 205}, true},
        PosCase{"Hide", nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE, {100, 100, 400, 300}, false},
        PosCase{"FrameChanged",
                nullptr,
                0,
                0,
                0,
                0,
                SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE,
                {100, 100, 400, 300},
                true}),
    [](const testing::TestParamInfo<PosCase>& info) { return std::string(info.param.name); });

class Geometry : public WindowTest<> {};

TEST_F(Geometry, TopmostIsAnExtendedStyle) {
  TestWindow& window = Open("w");
  ASSERT_TRUE(window.Handle());
  SetWindowPos(window.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(GetWindowLongW(window.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  SetWindowPos(window.Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(GetWindowLongW(window.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(Geometry, ChildRectsAreInScreenCoordinatesAndClientPointsMap) {
  TestWindow& parent = Open("parent");
  ASSERT_TRUE(parent.Handle());
  TestWindow& child =
      Open("child",
           {.style = WS_CHILD | WS_VISIBLE, .x = 10, .y = 20, .width = 50, .height = 40, .parent = parent.Handle()});
  ASSERT_TRUE(child.Handle());
  // The child is placed relative to the parent's client area at (100,100), so (10,20) becomes
  // (110,120), and 50 x 40 gives the far corner (160,160).
  EXPECT_EQ(WindowRectOf(child.Handle()), (RECT{110, 120, 160, 160}));
  EXPECT_EQ(GetParent(child.Handle()), parent.Handle());
  EXPECT_TRUE(IsChild(parent.Handle(), child.Handle()));
  POINT p{1, 2};
  ClientToScreen(child.Handle(), &p);
  EXPECT_EQ(p.x, 111);
  EXPECT_EQ(p.y, 122);
  // Going out through the child and back through the parent turns a child point into a parent
  // point: (1,2) becomes (111,122) on the screen and then (11,22).
  ScreenToClient(parent.Handle(), &p);
  EXPECT_EQ(p.x, 11);
  EXPECT_EQ(p.y, 22);
  ASSERT_TRUE(MoveWindow(child.Handle(), 0, 5, 30, 25, TRUE));
  EXPECT_EQ(WindowRectOf(child.Handle()), (RECT{100, 105, 130, 130}));
  EXPECT_EQ(GET_X_LPARAM(child.Last(WM_MOVE)->lParam), 0);  // children report parent client coordinates
  EXPECT_EQ(GET_Y_LPARAM(child.Last(WM_MOVE)->lParam), 5);
  EXPECT_EQ(child.Last(WM_SIZE)->lParam, MAKELPARAM(30, 25));
  // IsWindowVisible takes the ancestors into account, so hiding the parent makes the child
  // invisible, while the child's own WS_VISIBLE bit stays set.
  ShowWindow(parent.Handle(), SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child.Handle()));
  EXPECT_TRUE(GetWindowLongW(child.Handle(), GWL_STYLE) & WS_VISIBLE);
}

TEST_F(Geometry, MaximiseWithoutWindowManagerFillsTheWorkAreaAndRestores) {
  TestWindow& window = Open("w");
  ASSERT_TRUE(window.Handle());
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  ShowWindow(window.Handle(), SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(window.Handle()));
  // The zoomed state is expected immediately, but the rectangle may follow later, so it is polled.
  EXPECT_TRUE(WaitUntil([&] { return WindowRectOf(window.Handle()) == work; }));
  EXPECT_EQ(window.Last(WM_SIZE)->wParam, static_cast<WPARAM>(SIZE_MAXIMIZED));
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  ASSERT_TRUE(GetWindowPlacement(window.Handle(), &placement));
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
  // rcNormalPosition is in workspace coordinates, counted from the work area's corner and not the
  // screen's. With a work area starting at y = 30, for example, the normal top of 100 would be
  // reported as 70.
  EXPECT_EQ(placement.rcNormalPosition, (RECT{100 - work.left, 100 - work.top, 400 - work.left, 300 - work.top}));
  ShowWindow(window.Handle(), SW_RESTORE);
  EXPECT_FALSE(IsZoomed(window.Handle()));
  EXPECT_TRUE(WaitUntil([&] { return WindowRectOf(window.Handle()) == RECT{100, 100, 400, 300}; }));
  EXPECT_EQ(window.Last(WM_SIZE)->wParam, static_cast<WPARAM>(SIZE_RESTORED));
}

TEST_F(Geometry, ShowWindowReturnsThePreviousVisibility) {
  // WS_POPUP without WS_VISIBLE, so the window starts hidden and the first ShowWindow must return
  // FALSE. The result tells the earlier visibility, not success.
  TestWindow& window = Open("w", {.style = WS_POPUP});
  ASSERT_TRUE(window.Handle());
  EXPECT_FALSE(ShowWindow(window.Handle(), SW_SHOWNOACTIVATE));
  EXPECT_TRUE(ShowWindow(window.Handle(), SW_HIDE));
  EXPECT_FALSE(ShowWindow(window.Handle(), SW_HIDE));
  // Setting the style bit directly is enough to make the window count as visible, with no
  // ShowWindow call.
  SetWindowLongW(window.Handle(), GWL_STYLE, GetWindowLongW(window.Handle(), GWL_STYLE) | WS_VISIBLE);
  EXPECT_TRUE(IsWindowVisible(window.Handle()));
}

class Attributes : public WindowTest<> {};

TEST_F(Attributes, TextUserDataProcedureAndClassRoundTrip) {
  TestWindow& window = Open("w", {.style = WS_POPUP});
  const HWND hwnd = window.Handle();
  ASSERT_TRUE(hwnd);
  wchar_t text[16];
  EXPECT_EQ(GetWindowTextW(hwnd, text, 16), 1);
  EXPECT_STREQ(text, L"w");
  ASSERT_TRUE(SetWindowTextW(hwnd, L"tessvane caption"));
  EXPECT_EQ(GetWindowTextLengthW(hwnd), 16);
  // The size counts the terminator, so 8 leaves room for 7 of the 16 characters.
  EXPECT_EQ(GetWindowTextW(hwnd, text, 8), 7);  // truncated, terminated
  EXPECT_STREQ(text, L"tessvan");
  EXPECT_EQ(GetClassNameW(hwnd, text, 16), 15);
  EXPECT_STREQ(text, L"TessvaneTestWin");
  const LONG_PTR before = GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
  EXPECT_NE(before, 0);
  // SetWindowLongPtrW returns the value it replaces, here the procedure read just before.
  EXPECT_EQ(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW)), before);
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&DefWindowProcW));
  // The original procedure has to be back before EnableWindow below, or the window would not
  // record the WM_ENABLE that is checked at the end.
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, before);
  EXPECT_TRUE(IsWindowEnabled(hwnd));
  // EnableWindow returns whether the window was disabled before the call; it was enabled, hence
  // FALSE.
  EXPECT_FALSE(EnableWindow(hwnd, FALSE));
  EXPECT_FALSE(IsWindowEnabled(hwnd));
  EXPECT_EQ(window.Last(WM_ENABLE)->wParam, static_cast<WPARAM>(FALSE));
}

// Window handles count up from the desktop window's range; the fourth window of a process used to
// get the desktop's handle (run this test alone to see it).
TEST_F(Attributes, NoWindowGetsTheDesktopWindowsHandle) {
  for (int i = 0; i < 8; ++i) {
    const HWND hwnd = Open("w" + std::to_string(i), {.style = WS_POPUP}).Handle();
    ASSERT_TRUE(hwnd);
    EXPECT_NE(hwnd, GetDesktopWindow());
  }
}

// Results of different types, such as BOOL, handles and LRESULT, are all turned into LONG_PTR, so
// one comparison with 0 covers every failure.
struct DeadHandleCase {
  const char* name;
  std::function<LONG_PTR(HWND)> call;
};

class DestroyedHandle : public WindowTest<testing::TestWithParam<DeadHandleCase>> {};

TEST_P(DestroyedHandle, FailsWithInvalidWindowHandle) {
  // The handle belonged to a real window first, so the calls are tested with a stale handle and
  // not with one that was never given out.
  const HWND hwnd = Open("w").Handle();
  ASSERT_TRUE(hwnd);
  ASSERT_TRUE(DestroyWindow(hwnd));
  // Cleared so that an error left by an earlier call cannot pass for the expected one. It matters
  // most for calls like GetWindowLongPtrW, where 0 can also be a valid result.
  SetLastError(0);
  EXPECT_EQ(GetParam().call(hwnd), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// Somewhere for the rectangle calls to write to; its contents are not read.
RECT g_scratch;

// Braces are used where the result fits LONG_PTR without narrowing. SetTimer returns an unsigned
// value and GetParent a handle, so those two need casts.
INSTANTIATE_TEST_SUITE_P(
    Calls, DestroyedHandle,
    testing::Values(
        DeadHandleCase{"DestroyWindow", [](HWND h) { return LONG_PTR{DestroyWindow(h)}; }},
        DeadHandleCase{"SetWindowPos", [](HWND h) { return LONG_PTR{SetWindowPos(h, nullptr, 0, 0, 1, 1, 0)}; }},
        DeadHandleCase{"MoveWindow", [](HWND h) { return LONG_PTR{MoveWindow(h, 0, 0, 1, 1, TRUE)}; }},
        DeadHandleCase{"ShowWindow", [](HWND h) { return LONG_PTR{ShowWindow(h, SW_SHOW)}; }},
        DeadHandleCase{"GetWindowRect", [](HWND h) { return LONG_PTR{GetWindowRect(h, &g_scratch)}; }},
        DeadHandleCase{"GetClientRect", [](HWND h) { return LONG_PTR{GetClientRect(h, &g_scratch)}; }},
        DeadHandleCase{"SetWindowTextW", [](HWND h) { return LONG_PTR{SetWindowTextW(h, L"x")}; }},
        DeadHandleCase{"GetWindowLongPtrW", [](HWND h) { return GetWindowLongPtrW(h, GWLP_USERDATA); }},
        DeadHandleCase{"SetWindowLongPtrW", [](HWND h) { return SetWindowLongPtrW(h, GWLP_USERDATA, 1); }},
        DeadHandleCase{"SendMessageW", [](HWND h) { return SendMessageW(h, WM_USER, 0, 0); }},
        DeadHandleCase{"PostMessageW", [](HWND h) { return LONG_PTR{PostMessageW(h, WM_USER, 0, 0)}; }},
        DeadHandleCase{"SetTimer", [](HWND h) { return static_cast<LONG_PTR>(SetTimer(h, 1, 10, nullptr)); }},
        DeadHandleCase{"GetParent", [](HWND h) { return reinterpret_cast<LONG_PTR>(GetParent(h)); }},
        DeadHandleCase{"GetWindowThreadProcessId",
                       [](HWND h) { return LONG_PTR{GetWindowThreadProcessId(h, nullptr)}; }}),
    [](const testing::TestParamInfo<DeadHandleCase>& info) { return std::string(info.param.name); });

}  // namespace
