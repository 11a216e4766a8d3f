// Behaviour that depends on a real window manager (icewm with taskbar and tray).
#include "TestWindow.h"
#include "IconRegistry.h"
#include "TrayIcons.h"
#include "support/NetWmIcon.h"
#include "support/VirtualDisplay.h"
#include "support/WaitUntil.h"
#include "support/Xdo.h"

#include "qt/QtBridge.h"

#include <shellapi.h>

#include <QIcon>
#include <QOpenGLWidget>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <thread>

using testsupport::HoldsFor;
using testsupport::WaitUntil;
using testsupport::Xdo;

namespace {

unsigned long XidOf(HWND hwnd) {
  QWidget* widget = win32qt::WidgetFromHwnd(hwnd);
  return widget ? static_cast<unsigned long>(widget->winId()) : 0;
}

// Client windows from bottom to top, as the window manager stacks them.
std::vector<unsigned long> Stacking() {
  const std::string out = Xdo::Run({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
  std::vector<unsigned long> ids;
  const auto hash = out.find('#');
  if (hash == std::string::npos) return ids;
  // An empty list leaves nothing after the '#'.
  std::istringstream in(out.substr(hash + 1));
  for (unsigned long id = 0; in >> std::hex >> id; in.ignore(1, ',')) ids.push_back(id);
  return ids;
}

bool Above(HWND upper, HWND lower) {
  const auto ids = Stacking();
  const auto u = std::find(ids.begin(), ids.end(), XidOf(upper));
  const auto l = std::find(ids.begin(), ids.end(), XidOf(lower));
  return u != ids.end() && l != ids.end() && u > l;
}

bool Managed(HWND hwnd) {
  const auto ids = Stacking();
  return std::find(ids.begin(), ids.end(), XidOf(hwnd)) != ids.end();
}

// A property holding one window id, of a window ({"-id", xid}) or of the root ({"-root"}); 0 if unset.
unsigned long WindowIdProperty(std::vector<std::string> target, const std::string& property) {
  target.insert(target.begin(), "xprop");
  target.push_back(property);
  const std::string out = Xdo::Run(target);
  const auto hash = out.find('#');
  return hash == std::string::npos ? 0 : std::stoul(out.substr(hash + 1), nullptr, 16);
}

// The window the window manager made active, and we agree.
bool Active(HWND hwnd) {
  return GetForegroundWindow() == hwnd && GetActiveWindow() == hwnd &&
         WindowIdProperty({"-root"}, "_NET_ACTIVE_WINDOW") == XidOf(hwnd);
}

bool Viewable(HWND hwnd) {
  const std::string out = Xdo::Run({"xwininfo", "-id", std::to_string(XidOf(hwnd))});
  return out.find("IsViewable") != std::string::npos;
}

TEST(WorkArea, ExcludesTheTaskbar) {
  const auto published = Xdo::WorkArea();
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.right - work.left, published.width);
  EXPECT_EQ(work.bottom - work.top, published.height);
  EXPECT_EQ(work.right - work.left, testsupport::VirtualDisplay::kWidth);
  EXPECT_LT(work.bottom - work.top, testsupport::VirtualDisplay::kHeight);
  EXPECT_EQ(work.bottom - work.top, 774);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 800);
}

class Frame : public WindowTest<> {};

TEST_F(Frame, CaptionStyleDecidesWhetherTheManagerDrawsAFrame) {
  const HWND hwnd = Open("framed", {.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, .width = 400, .height = 300}).Handle();
  ASSERT_TRUE(hwnd);
  auto framed = [&] {
    RECT outer = WindowRectOf(hwnd), client{};
    GetClientRect(hwnd, &client);
    return outer.right - outer.left > client.right && outer.bottom - outer.top > client.bottom;
  };
  EXPECT_TRUE(WaitUntil(framed));
  const LONG before = GetWindowLongW(hwnd, GWL_STYLE);
  EXPECT_EQ(SetWindowLongW(hwnd, GWL_STYLE, before & ~WS_CAPTION), before);
  EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE), before & ~WS_CAPTION);
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(WaitUntil([&] { return !framed(); }));
  EXPECT_TRUE(IsWindowVisible(hwnd));
}

// A skinned window draws its own caption and borders: claiming the whole window as client area
// in WM_NCCALCSIZE leaves it without a window manager's frame, whatever its style bits say.
TEST_F(Frame, WindowClaimingItsWholeAreaHasNoFrameWhateverItsStyle) {
  constexpr DWORD kGameStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU |
                               WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  static_assert(kGameStyle == 0x96cf0000);
  static_assert((WS_EX_APPWINDOW | WS_EX_WINDOWEDGE) == 0x40100);
  const auto claimWholeWindow = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_NCCALCSIZE) return 0;
    return std::nullopt;
  };
  const HWND hwnd = Open("skinned", {.style = kGameStyle,
                                     .exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE,
                                     .width = 400,
                                     .height = 300,
                                     .hook = claimWholeWindow})
                        .Handle();
  ASSERT_TRUE(hwnd);
  ASSERT_TRUE(WaitUntil([&] { return Managed(hwnd); }));
  const auto frameExtents = [&] {
    return Xdo::Run({"xprop", "-id", std::to_string(XidOf(hwnd)), "_NET_FRAME_EXTENTS"});
  };
  ASSERT_TRUE(WaitUntil([&] { return frameExtents().find('=') != std::string::npos; }));
  const RECT whole{100, 100, 500, 400};
  RECT client{};
  for (const char* stage : {"created", "frame changed"}) {
    SCOPED_TRACE(stage);
    EXPECT_NE(frameExtents().find("= 0, 0, 0, 0"), std::string::npos) << frameExtents();
    EXPECT_TRUE(WaitUntil([&] { return WindowRectOf(hwnd) == whole; })) << "at " << WindowRectOf(hwnd);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client, (RECT{0, 0, 400, 300}));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), kGameStyle);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    testsupport::PumpFor(std::chrono::milliseconds(100));
  }
}

// A window at 100,100, 400 x 300, once the window manager has placed it there.
class Placement : public WindowTest<> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.Create(WS_POPUP | WS_VISIBLE, 0, 100, 100, 400, 300));
    hwnd = window.Handle();
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The manager places a new window asynchronously; the normal rectangle is only known after that.
    ASSERT_TRUE(WaitUntil([&] { return Managed(hwnd) && WindowRectOf(hwnd) == normal; }));
  }

  TestWindow window{"placed", log};
  HWND hwnd = nullptr;
  RECT work{};
  const RECT normal{100, 100, 500, 400};
};

TEST_F(Placement, MaximisedWindowRoundTrips) {
  ShowWindow(hwnd, SW_MAXIMIZE);
  ASSERT_TRUE(WaitUntil([&] { return WindowRectOf(hwnd) == work; }));
  EXPECT_TRUE(IsZoomed(hwnd));
  const auto size = window.Last(WM_SIZE);
  EXPECT_EQ(size->wParam, static_cast<WPARAM>(SIZE_MAXIMIZED));
  EXPECT_EQ(LOWORD(size->lParam), work.right - work.left);
  EXPECT_EQ(HIWORD(size->lParam), work.bottom - work.top);

  WINDOWPLACEMENT saved{};
  saved.length = sizeof saved;
  ASSERT_TRUE(GetWindowPlacement(hwnd, &saved));
  EXPECT_EQ(saved.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
  EXPECT_EQ(normal, saved.rcNormalPosition);

  ShowWindow(hwnd, SW_RESTORE);
  ASSERT_TRUE(WaitUntil([&] { return WindowRectOf(hwnd) == normal; }));
  EXPECT_FALSE(IsZoomed(hwnd));

  ASSERT_TRUE(SetWindowPlacement(hwnd, &saved));
  ASSERT_TRUE(WaitUntil([&] { return IsZoomed(hwnd) && WindowRectOf(hwnd) == work; }))
      << "zoomed " << IsZoomed(hwnd) << " at " << WindowRectOf(hwnd) << " "
      << Xdo::Run({"xprop", "-id", std::to_string(XidOf(hwnd)), "_NET_WM_STATE"})
      << Xdo::Run({"xwininfo", "-id", std::to_string(XidOf(hwnd))});
  ShowWindow(hwnd, SW_RESTORE);
  EXPECT_TRUE(WaitUntil([&] { return WindowRectOf(hwnd) == normal; }));
}

TEST_F(Placement, NewNormalPlaceOfAMaximisedWindowIsWhereRestoreGoes) {
  ShowWindow(hwnd, SW_MAXIMIZE);
  ASSERT_TRUE(WaitUntil([&] { return WindowRectOf(hwnd) == work; }));

  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  placement.showCmd = SW_SHOWMAXIMIZED;
  placement.rcNormalPosition = RECT{200, 150, 500, 350};  // work-area coordinates
  ASSERT_TRUE(SetWindowPlacement(hwnd, &placement));
  EXPECT_TRUE(IsZoomed(hwnd));
  ShowWindow(hwnd, SW_RESTORE);
  const RECT expected{work.left + 200, work.top + 150, work.left + 500, work.top + 350};
  EXPECT_TRUE(WaitUntil([&] { return !IsZoomed(hwnd) && WindowRectOf(hwnd) == expected; }));
}

TEST_F(Placement, SystemCommandsReachTheProcedureAndAreCarriedOut) {
  struct Step {
    const char* name;
    WPARAM command;
    std::function<bool()> done;
  };
  const Step steps[] = {
      {"SC_MAXIMIZE", SC_MAXIMIZE, [&] { return IsZoomed(hwnd) && WindowRectOf(hwnd) == work; }},
      {"SC_RESTORE from maximised", SC_RESTORE, [&] { return !IsZoomed(hwnd) && WindowRectOf(hwnd) == normal; }},
      {"SC_MINIMIZE", SC_MINIMIZE, [&] { return IsIconic(hwnd) && !Viewable(hwnd); }},
      {"SC_RESTORE from minimised", SC_RESTORE,
       [&] { return !IsIconic(hwnd) && Viewable(hwnd) && WindowRectOf(hwnd) == normal; }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    log->clear();
    SendMessageW(hwnd, WM_SYSCOMMAND, step.command, 0);
    EXPECT_TRUE(SameSequence(window.Messages({WM_SYSCOMMAND}), {Sent(WM_SYSCOMMAND, step.command)}));
    EXPECT_TRUE(WaitUntil(step.done)) << "at " << WindowRectOf(hwnd);
  }
}

bool SkipsTaskbar(HWND hwnd) {
  const std::string out = Xdo::Run({"xprop", "-id", std::to_string(XidOf(hwnd)), "_NET_WM_STATE"});
  return out.find("_NET_WM_STATE_SKIP_TASKBAR") != std::string::npos;
}

// An owned window stays above its owner, stays shown while the owner is hidden, and is above it
// again when the owner comes back. An owned app window (a game window beside its hidden start
// window) keeps its own taskbar entry meanwhile.
class OwnedWindow : public WindowTest<> {};

TEST_F(OwnedWindow, StaysAboveItsOwnerAndOutlivesItsHiding) {
  const struct {
    const char* name;
    DWORD exStyle;
  } kinds[] = {{"tool window", WS_EX_TOOLWINDOW}, {"app window", WS_EX_APPWINDOW | WS_EX_WINDOWEDGE}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    log->clear();
    TestWindow owner("owner", log), owned("owned", log);
    ASSERT_TRUE(owner.Create(WS_POPUP | WS_VISIBLE, 0, 100, 100, 400, 300));
    ASSERT_TRUE(owned.Create(WS_POPUP | WS_VISIBLE, kind.exStyle, 250, 200, 200, 150, owner.Handle()));
    ASSERT_TRUE(WaitUntil([&] { return Managed(owner.Handle()) && Managed(owned.Handle()); }));
    ASSERT_TRUE(Xdo::Click(120, 120));  // on the owner, away from the owned window
    ASSERT_TRUE(WaitUntil([&] { return owner.Count(WM_LBUTTONUP) == 1; }));
    EXPECT_TRUE(WaitUntil([&] { return Above(owned.Handle(), owner.Handle()); }));
    ShowWindow(owner.Handle(), SW_HIDE);
    EXPECT_TRUE(WaitUntil([&] { return !Viewable(owner.Handle()) && !Managed(owner.Handle()); }));
    EXPECT_TRUE(IsWindowVisible(owned.Handle()));
    EXPECT_TRUE(Viewable(owned.Handle()));
    EXPECT_EQ(SkipsTaskbar(owned.Handle()), !(kind.exStyle & WS_EX_APPWINDOW));
    ShowWindow(owner.Handle(), SW_SHOW);
    ASSERT_TRUE(WaitUntil([&] { return Managed(owner.Handle()) && Viewable(owner.Handle()); }));
    EXPECT_TRUE(WaitUntil([&] { return Above(owned.Handle(), owner.Handle()); }));
    EXPECT_TRUE(Viewable(owned.Handle()));
  }
}

unsigned long TransientFor(HWND hwnd) {
  return WindowIdProperty({"-id", std::to_string(XidOf(hwnd))}, "WM_TRANSIENT_FOR");
}

// Qt gives a window a new native window behind our back when a texture-drawn child such as a
// browser view arrives in it; the owned window must stay transient for its owner, or it falls
// below it.
TEST_F(OwnedWindow, KeepsItsOwnerAcrossANewNativeWindow) {
  TestWindow& owner = Open("owner", {.exStyle = WS_EX_APPWINDOW, .width = 400, .height = 300});
  ASSERT_TRUE(owner.Handle());
  TestWindow& owned = Open("owned", {.x = 250, .y = 200, .width = 200, .height = 150, .parent = owner.Handle()});
  ASSERT_TRUE(owned.Handle());
  ASSERT_TRUE(WaitUntil([&] { return Managed(owner.Handle()) && Managed(owned.Handle()); }));

  QWidget* widget = win32qt::WidgetFromHwnd(owned.Handle());
  const unsigned long before = XidOf(owned.Handle());
  (new QOpenGLWidget(widget))->show();
  ASSERT_TRUE(WaitUntil([&] { return Managed(owned.Handle()) && XidOf(owned.Handle()) != before; }));

  EXPECT_EQ(XidOf(owner.Handle()), TransientFor(owned.Handle()));
  ASSERT_TRUE(Xdo::Click(120, 120));
  ASSERT_TRUE(WaitUntil([&] { return owner.Count(WM_LBUTTONUP) == 1; }));
  EXPECT_TRUE(WaitUntil([&] { return Above(owned.Handle(), owner.Handle()); }));
}

// A window may show an owned window while it is still being made, before it is shown itself, as
// the start window shows the login page's window. The window manager hears of the link only when
// the owned window is mapped, so the link must be there then, or the owned window is a window of
// its own with its own taskbar entry, and the owner shown later covers it.
TEST_F(OwnedWindow, ShownBeforeItsOwnerIsLinkedToItAndStaysAboveIt) {
  TestWindow& owner = Open("owner", {.style = WS_POPUP, .width = 400, .height = 300});
  ASSERT_TRUE(owner.Handle());
  TestWindow& owned = Open("owned", {.x = 50, .y = 50, .width = 200, .height = 150, .parent = owner.Handle()});
  ASSERT_TRUE(owned.Handle());
  ASSERT_TRUE(WaitUntil([&] { return Managed(owned.Handle()); }));
  ShowWindow(owner.Handle(), SW_SHOW);
  ASSERT_TRUE(WaitUntil([&] { return Managed(owner.Handle()) && Viewable(owner.Handle()); }));

  EXPECT_EQ(XidOf(owner.Handle()), TransientFor(owned.Handle()));
  EXPECT_TRUE(SkipsTaskbar(owned.Handle()));
  EXPECT_TRUE(WaitUntil([&] { return Above(owned.Handle(), owner.Handle()); }));
  ASSERT_TRUE(Xdo::Click(450, 350));  // on the owner, away from the owned window
  ASSERT_TRUE(WaitUntil([&] { return owner.Count(WM_LBUTTONUP) == 1; }));
  EXPECT_TRUE(WaitUntil([&] { return Above(owned.Handle(), owner.Handle()); }));
}

// The size of the window's native window as the X server has it.
std::string XSize(HWND hwnd) {
  const std::string out = Xdo::Run({"xwininfo", "-id", std::to_string(XidOf(hwnd))});
  const auto field = [&](const std::string& label) {
    const auto at = out.find(label);
    return at == std::string::npos ? std::string("?") : std::to_string(std::atoi(out.c_str() + at + label.size()));
  };
  return field("Width: ") + "x" + field("Height: ");
}

// A pop-up made at CW_USEDEFAULT has an empty rectangle until the program sizes it, as the game
// window does. It must be mapped at the size it is then given and keep it: X gives a window of no
// size 160 x 160, and a late configure of that size once won over the real one.
TEST_F(OwnedWindow, MadeAtTheDefaultRectangleIsMappedAtTheSizeItIsGivenAndLinkedToItsOwner) {
  TestWindow& owner = Open("owner", {.exStyle = WS_EX_APPWINDOW, .width = 400, .height = 300});
  ASSERT_TRUE(owner.Handle());
  TestWindow& owned = Open("owned", {.style = WS_POPUP,
                                     .x = CW_USEDEFAULT,
                                     .y = CW_USEDEFAULT,
                                     .width = CW_USEDEFAULT,
                                     .height = CW_USEDEFAULT,
                                     .parent = owner.Handle()});
  ASSERT_TRUE(owned.Handle());
  const RECT made = WindowRectOf(owned.Handle());
  EXPECT_TRUE(made.right == made.left && made.bottom == made.top);
  EXPECT_EQ(std::string::npos, Xdo::Run({"xwininfo", "-root", "-tree"}).find("160x160"))
      << "a native window of X's default size, before the program sized the window";

  SetWindowPos(owned.Handle(), nullptr, 150, 120, 360, 240, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(owned.Handle(), SW_SHOW);
  ASSERT_TRUE(WaitUntil([&] { return Managed(owned.Handle()) && Viewable(owned.Handle()); }));
  EXPECT_EQ("360x240", XSize(owned.Handle()));
  EXPECT_EQ(XidOf(owner.Handle()), TransientFor(owned.Handle()));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ("360x240", XSize(owned.Handle())) << "half a second later";
}

struct TaskbarCase {
  const char* name;
  bool owned;
  DWORD exStyle;
  bool listed;
};

const TaskbarCase kTaskbarCases[] = {
    {"plain", false, 0, true},
    {"tool", false, WS_EX_TOOLWINDOW, false},
    {"owned", true, 0, false},
    {"owned app window", true, WS_EX_APPWINDOW, true},
    {"tool app window", false, WS_EX_TOOLWINDOW | WS_EX_APPWINDOW, true},
};

// Creates each case's window beside `owner`, checks its listing, lets `change` act on it and
// checks the listing again.
template <typename Change>
void ForEachTaskbarCase(const std::shared_ptr<MessageLog>& log, Change change) {
  TestWindow owner("owner", log);
  ASSERT_TRUE(owner.Create(WS_POPUP | WS_VISIBLE, 0, 50, 50, 200, 150));
  for (const TaskbarCase& c : kTaskbarCases) {
    SCOPED_TRACE(c.name);
    TestWindow window(c.name, log);
    ASSERT_TRUE(
        window.Create(WS_POPUP | WS_VISIBLE, c.exStyle, 300, 200, 200, 150, c.owned ? owner.Handle() : nullptr));
    ASSERT_TRUE(WaitUntil([&] { return Managed(window.Handle()); }));
    EXPECT_EQ(c.listed, !SkipsTaskbar(window.Handle()));
    change(window.Handle());
    EXPECT_EQ(c.listed, !SkipsTaskbar(window.Handle())) << "after the change";
  }
}

// Windows lists a window in the taskbar when it has WS_EX_APPWINDOW, or has neither an owner nor
// WS_EX_TOOLWINDOW; a window manager may drop the hint when the window is hidden.
class Taskbar : public WindowTest<> {};

TEST_F(Taskbar, ListsTheWindowsWindowsWouldAcrossHiding) {
  ForEachTaskbarCase(log, [](HWND hwnd) {
    ShowWindow(hwnd, SW_HIDE);
    ASSERT_TRUE(WaitUntil([&] { return !Managed(hwnd); }));
    ShowWindow(hwnd, SW_SHOW);
    ASSERT_TRUE(WaitUntil([&] { return Managed(hwnd); }));
  });
}

TEST_F(Taskbar, KeepsTheListingOnANewNativeWindow) {
  ForEachTaskbarCase(log, [](HWND hwnd) {
    const unsigned long before = XidOf(hwnd);
    (new QOpenGLWidget(win32qt::WidgetFromHwnd(hwnd)))->show();
    ASSERT_TRUE(WaitUntil([&] { return Managed(hwnd) && XidOf(hwnd) != before; }));
  });
}

// Taskbars and window switchers show a window's own icon, else its class's; Windows shows a new
// class icon on every window of the class at once.
class ClassIcon : public WindowTest<> {
 protected:
  ~ClassIcon() override {
    if (!windows_.empty()) SetClassLongPtrW(windows_.front(), GCLP_HICON, 0);
  }

  static HICON Solid(Qt::GlobalColor colour) {
    QPixmap pixmap(24, 24);
    pixmap.fill(colour);
    return win32::IconRegistry::Instance().Add(QIcon(pixmap));
  }

  HWND OpenShown(const std::string& label) {
    const HWND hwnd = Open(label, {.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE}).Handle();
    windows_.push_back(hwnd);
    return hwnd;
  }

  // The colour of the window's icon as the X server has it (its first image's first pixel), or 0.
  static uint32_t IconColour(HWND hwnd) {
    const auto images = testsupport::NetWmIcon::Read(XidOf(hwnd));
    return images.empty() ? 0 : images.front().argb.front();
  }

  std::vector<HWND> windows_;
};

TEST_F(ClassIcon, MarksEveryWindowOfTheClassWithoutAnIconOfItsOwnNowAndLater) {
  const HWND plain = OpenShown("plain");
  const HWND own = OpenShown("own");
  ASSERT_TRUE(plain && own);
  // Images need the application the first window made.
  const HICON red = Solid(Qt::red), blue = Solid(Qt::blue);
  SendMessageW(own, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(blue));
  ASSERT_TRUE(WaitUntil([&] { return IconColour(own) == 0xff0000ffu; }));
  EXPECT_EQ(0u, IconColour(plain)) << "no icon before the class has one";

  EXPECT_EQ(0u, SetClassLongPtrW(plain, GCLP_HICON, reinterpret_cast<LONG_PTR>(red)));
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(red), GetClassLongPtrW(own, GCLP_HICON));
  EXPECT_TRUE(WaitUntil([&] { return IconColour(plain) == 0xffff0000u; })) << "a window already open";
  const HWND later = OpenShown("later");
  EXPECT_TRUE(WaitUntil([&] { return IconColour(later) == 0xffff0000u; })) << "a window opened afterwards";
  EXPECT_TRUE(HoldsFor([&] { return IconColour(own) == 0xff0000ffu; }, std::chrono::milliseconds(300)))
      << "a window's own icon comes first";

  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(red), SetClassLongPtrW(plain, GCLP_HICON, 0));
  EXPECT_TRUE(WaitUntil([&] { return IconColour(plain) == 0; }))
      << "the class icon taken away again: " << std::hex << IconColour(plain);
}

TEST_F(ClassIcon, OnlyTheIconIndicesAreSupported) {
  const HWND hwnd = OpenShown("w");
  SetLastError(0);
  EXPECT_EQ(0u, SetClassLongPtrW(hwnd, -12 /* GCLP_HCURSOR */, 1));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_INDEX), GetLastError());
  EXPECT_EQ(0u, GetClassLongPtrW(hwnd, GCLP_HICONSM)) << "the small class icon is supported, and unset";
}

// Qt deactivates a window while it replaces its native window for a GPU-composed child; a
// program that repaints on WM_ACTIVATE must not flush through the surface that is not there yet.
class ActivationRepaint : public WindowTest<> {};

TEST_F(ActivationRepaint, SurvivesANewNativeWindow) {
  const auto repaintOnActivate = [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_ACTIVATE) UpdateWindow(hwnd);
    return std::nullopt;
  };
  TestWindow& window =
      Open("repainting", {.exStyle = WS_EX_APPWINDOW, .width = 400, .height = 300, .hook = repaintOnActivate});
  ASSERT_TRUE(window.Handle());
  ASSERT_TRUE(WaitUntil([&] { return Managed(window.Handle()) && GetActiveWindow() == window.Handle(); }));
  const unsigned long before = XidOf(window.Handle());
  (new QOpenGLWidget(win32qt::WidgetFromHwnd(window.Handle())))->show();
  EXPECT_TRUE(WaitUntil([&] { return Managed(window.Handle()) && XidOf(window.Handle()) != before; }));
  EXPECT_GE(window.Count(WM_ACTIVATE), 2u);
}

struct ActivationCase {
  const char* name;
  int command;
  bool maximizedBefore;
  bool activates;
};

// ShowWindow on a window that is already shown activates it only when an activating command also
// changes the window's state; showing a shown window again leaves the activation where it is.
class Activation : public WindowTest<> {};

TEST_F(Activation, ShowingAShownWindowActivatesItOnlyWhenItsStateChanges) {
  const ActivationCase cases[] = {
      {"SW_SHOW", SW_SHOW, false, false},
      {"SW_SHOWNORMAL", SW_SHOWNORMAL, false, false},
      {"SW_RESTORE", SW_RESTORE, false, false},
      {"SW_SHOWNA", SW_SHOWNA, false, false},
      {"SW_SHOWNOACTIVATE", SW_SHOWNOACTIVATE, false, false},
      {"SW_RESTORE of a maximised window", SW_RESTORE, true, true},
      {"SW_SHOWNORMAL of a maximised window", SW_SHOWNORMAL, true, true},
      {"SW_SHOWMAXIMIZED", SW_SHOWMAXIMIZED, false, true},
  };
  TestWindow& shown = Open("shown", {.exStyle = WS_EX_APPWINDOW, .width = 400, .height = 300});
  TestWindow& other = Open("other", {.exStyle = WS_EX_APPWINDOW, .x = 300, .y = 200, .width = 400, .height = 300});
  ASSERT_TRUE(shown.Handle() && other.Handle());
  ASSERT_TRUE(WaitUntil([&] { return Managed(shown.Handle()) && Managed(other.Handle()); }));
  for (const ActivationCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShowWindow(shown.Handle(), c.maximizedBefore ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    ASSERT_TRUE(WaitUntil([&] { return static_cast<bool>(IsZoomed(shown.Handle())) == c.maximizedBefore; }));
    SetForegroundWindow(other.Handle());
    // Settled: the window manager's answer to maximising may still be on its way.
    ASSERT_TRUE(WaitUntil([&] {
      const auto last = other.Last(WM_ACTIVATE);
      return Active(other.Handle()) && (!last || LOWORD(last->wParam) != WA_INACTIVE);
    }));
    testsupport::PumpFor(std::chrono::milliseconds(100));
    log->clear();
    EXPECT_TRUE(ShowWindow(shown.Handle(), c.command));
    if (!c.activates) {
      EXPECT_FALSE(WaitUntil([&] { return Active(shown.Handle()); }, std::chrono::milliseconds(300)));
      EXPECT_EQ(shown.Count(WM_ACTIVATE), 0u);
      continue;
    }
    EXPECT_TRUE(WaitUntil([&] { return Active(shown.Handle()); }));
    EXPECT_TRUE(WaitUntil([&] { return Above(shown.Handle(), other.Handle()); }));
    // As on Windows, the window losing activation hears of it first; each names the other.
    EXPECT_TRUE(SameSequence(Sequence(*log, {WM_ACTIVATE}),
                             {Sent("other", WM_ACTIVATE, WA_INACTIVE), Sent("shown", WM_ACTIVATE, WA_ACTIVE)}));
    EXPECT_EQ(other.Last(WM_ACTIVATE)->lParam, reinterpret_cast<LPARAM>(shown.Handle()));
    EXPECT_EQ(shown.Last(WM_ACTIVATE)->lParam, reinterpret_cast<LPARAM>(other.Handle()));
  }
}

// Presses the left button at `from`, waits until `pressServed` (the program has seen the press),
// moves to `to` in steps and releases: a drag during which the program's loop keeps turning.
void ServedDrag(POINT from, POINT to, const std::function<bool()>& pressServed) {
  ASSERT_TRUE(Xdo::MoveMouse(from.x, from.y));
  Xdo::Run({"xdotool", "mousedown", "1"});
  ASSERT_TRUE(WaitUntil(pressServed));
  constexpr int kSteps = 8;
  for (int i = 1; i <= kSteps; ++i) {
    ASSERT_TRUE(Xdo::MoveMouse(from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps));
    testsupport::PumpFor(std::chrono::milliseconds(20));
  }
  Xdo::Run({"xdotool", "mouseup", "1"});
}

// A skinned window hands a press in its client area to the system as SC_MOVE or SC_SIZE; the
// window then follows the mouse until the button is released.
class SystemCommand : public WindowTest<> {};

TEST_F(SystemCommand, MoveAndSizeStartedFromAClientPressFollowTheMouse) {
  struct Case {
    const char* name;
    WPARAM command;
    POINT from, to;
    RECT expected;
  };
  const Case cases[] = {
      {"SC_MOVE|HTCAPTION", SC_MOVE | HTCAPTION, {250, 250}, {400, 330}, {350, 280, 650, 480}},
      {"SC_SIZE|WMSZ_BOTTOMRIGHT", SC_SIZE | WMSZ_BOTTOMRIGHT, {490, 390}, {590, 440}, {200, 200, 600, 450}},
      {"SC_SIZE|WMSZ_LEFT", SC_SIZE | WMSZ_LEFT, {205, 300}, {155, 300}, {150, 200, 500, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->clear();
    bool handedOver = false;
    TestWindow window("held", log, [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (msg != WM_LBUTTONDOWN) return std::nullopt;
      SendMessageW(hwnd, WM_SYSCOMMAND, c.command, 0);
      handedOver = true;
      return 0;
    });
    ASSERT_TRUE(window.Create(WS_POPUP | WS_VISIBLE, WS_EX_APPWINDOW, 200, 200, 300, 200));
    ASSERT_TRUE(WaitUntil([&] { return Managed(window.Handle()); }));
    ServedDrag(c.from, c.to, [&] { return handedOver; });
    EXPECT_TRUE(WaitUntil([&] { return WindowRectOf(window.Handle()) == c.expected; }))
        << "at " << WindowRectOf(window.Handle());
    EXPECT_TRUE(SameSequence(window.Messages({WM_LBUTTONDOWN, WM_SYSCOMMAND}),
                             {Posted(WM_LBUTTONDOWN, MK_LBUTTON), Sent(WM_SYSCOMMAND, c.command)}));
  }
}

class Mouse : public WindowTest<> {};

// Windows sends WM_NCLBUTTONDBLCLK for the second press of a double click on the caption, and
// DefWindowProc turns it into SC_MAXIMIZE or SC_RESTORE.
TEST_F(Mouse, DoubleClickOnTheCaptionMaximisesAndASecondRestores) {
  TestWindow& window = Open("zoomed", {.style = WS_POPUP | WS_VISIBLE | WS_MAXIMIZEBOX,
                                       .exStyle = WS_EX_APPWINDOW,
                                       .x = 200,
                                       .y = 200,
                                       .hook = CaptionOnTop()});
  const HWND hwnd = window.Handle();
  ASSERT_TRUE(hwnd);
  const RECT normal{200, 200, 500, 400};
  ASSERT_TRUE(WaitUntil([&] { return Managed(hwnd) && WindowRectOf(hwnd) == normal; }));
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  ASSERT_TRUE(Xdo::DoubleClick(300, 210));
  EXPECT_TRUE(WaitUntil([&] { return IsZoomed(hwnd) && WindowRectOf(hwnd) == work; })) << "at " << WindowRectOf(hwnd);
  const std::vector<UINT> clicks = {WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, WM_SYSCOMMAND};
  EXPECT_TRUE(SameSequence(window.Messages(clicks),
                           {Sent(WM_NCLBUTTONDOWN, HTCAPTION), Sent(WM_SYSCOMMAND, SC_MOVE | HTCAPTION),
                            Sent(WM_NCLBUTTONDBLCLK, HTCAPTION), Sent(WM_SYSCOMMAND, SC_MAXIMIZE)}));
  log->clear();
  ASSERT_TRUE(Xdo::DoubleClick(300, work.top + 10));
  EXPECT_TRUE(WaitUntil([&] { return !IsZoomed(hwnd) && WindowRectOf(hwnd) == normal; }))
      << "at " << WindowRectOf(hwnd);
  EXPECT_TRUE(SameSequence(window.Messages(clicks),
                           {Sent(WM_NCLBUTTONDOWN, HTCAPTION), Sent(WM_SYSCOMMAND, SC_MOVE | HTCAPTION),
                            Sent(WM_NCLBUTTONDBLCLK, HTCAPTION), Sent(WM_SYSCOMMAND, SC_RESTORE)}));
}

TEST_F(Mouse, CaptionDragMovesTheWindowThroughTheWindowManager) {
  TestWindow& window = Open("dragged", {.x = 200, .y = 200, .hook = CaptionOnTop()});
  ASSERT_TRUE(window.Handle());
  ASSERT_TRUE(WaitUntil([&] { return Managed(window.Handle()); }));
  ASSERT_TRUE(Xdo::Drag(250, 210, 400, 330));
  EXPECT_TRUE(WaitUntil([&] {
    const RECT r = WindowRectOf(window.Handle());
    return r.left == 350 && r.top == 320;
  }));
  EXPECT_EQ(GET_Y_LPARAM(window.Last(WM_MOVE)->lParam), 320);
}

class Tray : public WindowTest<> {};

TEST_F(Tray, DockedIconReportsClicksToItsWindow) {
  TestWindow& window = Open("tray-owner", {.style = WS_POPUP});
  ASSERT_TRUE(window.Handle());
  NOTIFYICONDATAW data = TrayRecord(window.Handle(), 9, WM_APP + 5);
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
  QRect where;
  ASSERT_TRUE(WaitUntil([&] {
    where = win32::TrayIcons::Instance().Geometry(window.Handle(), 9);
    return where.width() > 0 && where.x() > 0;
  }));
  ASSERT_TRUE(Xdo::Click(where.center().x(), where.center().y(), 1));
  ASSERT_TRUE(WaitUntil([&] { return window.Count(WM_APP + 5) >= 1; }));
  EXPECT_EQ(window.Last(WM_APP + 5)->wParam, 9u);
  EXPECT_EQ(window.Last(WM_APP + 5)->lParam, static_cast<LPARAM>(WM_LBUTTONUP));
  ASSERT_TRUE(Xdo::Click(where.center().x(), where.center().y(), 3));
  ASSERT_TRUE(WaitUntil([&] { return window.Last(WM_APP + 5)->lParam == static_cast<LPARAM>(WM_RBUTTONUP); }));
  EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
}

class ScreenLayer : public WindowTest<> {};

// What a full-screen game needs of the layer: a frameless window sized to the screen gets the
// window manager's full-screen state, a cleared WS_VISIBLE leaves the screen alone, and changing the
// topmost layer keeps the native window. (The bar hanging above the screen's top edge is read from
// the X server in the end-to-end tests.)
TEST_F(ScreenLayer, FullScreenWindowKeepsItsNativeWindowAcrossStyleAndLayerChanges) {
  TestWindow& game = Open("game", {.style = WS_POPUP | WS_VISIBLE});
  ASSERT_TRUE(game.Handle());
  SetWindowPos(game.Handle(), HWND_NOTOPMOST, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0);
  EXPECT_TRUE(WaitUntil([&] {
    return Xdo::Run({"xprop", "-id", std::to_string(XidOf(game.Handle())), "_NET_WM_STATE"}).find("FULLSCREEN") !=
           std::string::npos;
  }));
  const unsigned long gameXid = XidOf(game.Handle());
  SetWindowLongW(game.Handle(), GWL_STYLE, static_cast<LONG>(GetWindowLongW(game.Handle(), GWL_STYLE) & ~WS_VISIBLE));
  EXPECT_FALSE(IsWindowVisible(game.Handle()));
  EXPECT_TRUE(Viewable(game.Handle())) << "clearing the bit unmapped the window";

  SetWindowPos(game.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(WaitUntil([&] {
    return Xdo::Run({"xprop", "-id", std::to_string(XidOf(game.Handle())), "_NET_WM_STATE"}).find("ABOVE") !=
           std::string::npos;
  }));
  SetWindowPos(game.Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(gameXid, XidOf(game.Handle())) << "a change of layer made a new native window";

  SetWindowPos(game.Handle(), nullptr, 100, 100, 400, 300, SWP_NOZORDER);
  EXPECT_TRUE(WaitUntil([&] {
    return Xdo::Run({"xprop", "-id", std::to_string(XidOf(game.Handle())), "_NET_WM_STATE"}).find("FULLSCREEN") ==
           std::string::npos;
  }));
}

// The layer icewm gives a window, which it tells the window (_WIN_LAYER): 14 is the full-screen
// layer above its taskbar's, 4 the normal one below it.
long ManagerLayer(HWND hwnd) {
  const std::string out = Xdo::Run({"xprop", "-id", std::to_string(XidOf(hwnd)), "_WIN_LAYER"});
  const auto equals = out.find("= ");
  return equals == std::string::npos ? -1 : std::stol(out.substr(equals + 2));
}

// A bar that never takes the keyboard, shown over an active full-screen window: the full-screen
// window keeps the activation and stays above the taskbar.
TEST_F(ScreenLayer, BarThatNeverActivatesLeavesAFullScreenWindowAboveTheTaskbar) {
  TestWindow& game = Open("game", {.style = WS_POPUP | WS_VISIBLE});
  ASSERT_TRUE(game.Handle());
  SetWindowPos(game.Handle(), HWND_NOTOPMOST, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0);
  SetForegroundWindow(game.Handle());
  ASSERT_TRUE(WaitUntil([&] { return Active(game.Handle()) && ManagerLayer(game.Handle()) == 14; }))
      << ManagerLayer(game.Handle());

  // Made shown, as the game makes its bar, and shown again as the bar shows itself.
  TestWindow& bar = Open("bar", {.style = WS_POPUP | WS_VISIBLE,
                                 .exStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                 .x = 500,
                                 .y = 0,
                                 .width = 210,
                                 .height = 34,
                                 .parent = game.Handle()});
  ASSERT_TRUE(bar.Handle());
  ShowWindow(bar.Handle(), SW_SHOWNORMAL);
  ASSERT_TRUE(WaitUntil([&] { return Viewable(bar.Handle()); }));
  EXPECT_TRUE(HoldsFor([&] { return Active(game.Handle()) && ManagerLayer(game.Handle()) == 14; },
                       std::chrono::milliseconds(1000)))
      << "layer " << ManagerLayer(game.Handle()) << ", active " << WindowIdProperty({"-root"}, "_NET_ACTIVE_WINDOW");
  EXPECT_EQ(0u, bar.Count(WM_ACTIVATE));
}

class HotKey : public WindowTest<> {};

// The press is made in another window that has the keyboard, as on a desktop where the player is in
// some other program: with no window focused at all the X server delivers no key to anyone.
TEST_F(HotKey, PressReachesTheWindowOnceAndUnregisteringFreesTheKey) {
  TestWindow& window = Open("hotkey", {.style = WS_POPUP});
  ASSERT_TRUE(window.Handle());
  TestWindow& elsewhere = Open("elsewhere", {.exStyle = WS_EX_APPWINDOW, .width = 300, .height = 200});
  ASSERT_TRUE(WaitUntil([&] { return Managed(elsewhere.Handle()); }));
  SetForegroundWindow(elsewhere.Handle());
  ASSERT_TRUE(WaitUntil([&] { return Active(elsewhere.Handle()); }));
  ASSERT_TRUE(RegisterHotKey(window.Handle(), 7, MOD_CONTROL | MOD_ALT | MOD_NOREPEAT, 'K'));
  EXPECT_FALSE(RegisterHotKey(window.Handle(), 7, MOD_CONTROL | MOD_ALT, 'J'));
  EXPECT_EQ(static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED), GetLastError());

  ASSERT_TRUE(Xdo::Key("ctrl+alt+k"));
  ASSERT_TRUE(WaitUntil([&] { return window.Count(WM_HOTKEY) == 1; }));
  EXPECT_EQ(7u, window.Last(WM_HOTKEY)->wParam);
  EXPECT_EQ(MAKELPARAM(MOD_CONTROL | MOD_ALT, 'K'), window.Last(WM_HOTKEY)->lParam);

  EXPECT_TRUE(UnregisterHotKey(window.Handle(), 7));
  EXPECT_FALSE(UnregisterHotKey(window.Handle(), 7));
  ASSERT_TRUE(Xdo::Key("ctrl+alt+k"));
  // The loop turns long enough for a press still taken as the hot key to arrive.
  EXPECT_TRUE(HoldsFor([&] { return window.Count(WM_HOTKEY) == 1; }, std::chrono::milliseconds(1500)))
      << "a press after unregistering reached the window as the hot key";
  ASSERT_TRUE(RegisterHotKey(window.Handle(), 8, MOD_CONTROL | MOD_ALT, 'K')) << "the key stayed grabbed";
}

// While the registering window has the keyboard, each press is a press of its own: the key's
// release must be seen there too, or MOD_NOREPEAT takes the next press for the key still held.
TEST_F(HotKey, EveryPressCountsWhileTheRegisteringWindowHasTheKeyboard) {
  TestWindow& window = Open("hotkey", {.exStyle = WS_EX_APPWINDOW, .width = 400, .height = 300});
  ASSERT_TRUE(window.Handle());
  ASSERT_TRUE(WaitUntil([&] { return Managed(window.Handle()); }));
  SetForegroundWindow(window.Handle());
  ASSERT_TRUE(WaitUntil([&] { return Active(window.Handle()); }));
  ASSERT_TRUE(RegisterHotKey(window.Handle(), 7, MOD_CONTROL | MOD_ALT | MOD_NOREPEAT, 'K'));

  for (size_t press = 1; press <= 3; ++press) {
    ASSERT_TRUE(Xdo::Key("ctrl+alt+k"));
    ASSERT_TRUE(WaitUntil([&] { return window.Count(WM_HOTKEY) == press; }))
        << "press " << press << " gave " << window.Count(WM_HOTKEY) << " in all";
  }
  EXPECT_TRUE(UnregisterHotKey(window.Handle(), 7));
}

}  // namespace
