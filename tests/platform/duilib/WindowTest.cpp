// Skinned windows on a real (virtual) display: creation, clicks and looks under a real pointer, the default
// buttons, caption dragging, modal loops and broken layouts.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "GuiHelpers.h"
#include "support/WaitUntil.h"
#include "support/Xdo.h"
#include "TestWindow.h"
#include "UIlib.h"
#include "DiagnosticCapture.h"

using namespace DuiLib;
using testsupport::WaitUntil;

namespace {

// Each look gets one solid colour, so a single sampled pixel tells which image is drawn. The
// option uses pushed.png as its selected image, so kPushed also stands for "selected" there.
const QColor kNormal(200, 40, 40);
const QColor kHot(40, 200, 40);
const QColor kPushed(40, 40, 200);
const QColor kSelectedHot(200, 200, 40);

// 400 x 300: a 40 px title bar (min 310..340, max 340..370, close 370..400, restore hidden), then a row with
// "okbtn" at (20,50)-(120,90) drawn from images, "otherbtn" at (140,50)-(240,90) and the option "soundopt" at
// (260,50)-(360,90).
const char kTestLayout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Window size="400,300" caption="0,0,0,40" sizebox="6,6,6,6" mininfo="200,150">
  <VerticalLayout bkcolor="#FF203040">
    <HorizontalLayout height="40" bkcolor="#FF101010">
      <Label name="title" text="Test"/>
      <Button name="minbtn" width="30" bkcolor="#FF505050"/>
      <Button name="maxbtn" width="30" bkcolor="#FF606060"/>
      <Button name="restorebtn" width="30" bkcolor="#FF707070" visible="false"/>
      <Button name="closebtn" width="30" bkcolor="#FF808080"/>
    </HorizontalLayout>
    <HorizontalLayout height="60" inset="20,10,20,10" childpadding="20">
      <Button name="okbtn" width="100" normalimage="normal.png" hotimage="hot.png" pushedimage="pushed.png"/>
      <Button name="otherbtn" width="100" bkcolor="#FF808080" hotbkcolor="#FFA0A0A0"/>
      <Option name="soundopt" width="100" normalimage="normal.png" hotimage="hot.png" selectedimage="pushed.png"
              selectedhotimage="selectedhot.png"/>
    </HorizontalLayout>
    <Control name="body"/>
  </VerticalLayout>
</Window>
)";

// The skin files are written once per suite into a temporary folder, and each test opens its own
// window from them.
class SkinnedWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = new QTemporaryDir;
    const QDir dir(s_dir->path());
    WriteFile(dir.filePath("Test.xml"), kTestLayout);
    WriteFile(dir.filePath("Broken.xml"), "<Window size='300,200'>\n<VerticalLayout>\n<Label>\n</Window>\n");
    WriteImage(dir.filePath("normal.png"), kNormal);
    WriteImage(dir.filePath("hot.png"), kHot);
    WriteImage(dir.filePath("pushed.png"), kPushed);
    WriteImage(dir.filePath("selectedhot.png"), kSelectedHot);
  }

  static void TearDownTestSuite() {
    // Deleting the object also removes the folder and the files in it.
    delete s_dir;
    s_dir = nullptr;
  }

  // The resource path is static and outlives a test. Setting it before each one undoes the change
  // made by the start window test, which points it at another folder.
  void SetUp() override { CPaintManagerUI::SetResourcePath(s_dir->path().toStdWString().c_str()); }

  // Creates, shows at (100,100) and waits for the first paint.
  std::unique_ptr<TestWindow> Open(const wchar_t* skin = L"Test.xml") {
    auto window = std::make_unique<TestWindow>(skin);
    window->Create(nullptr, L"duilib test", UI_WNDSTYLE_FRAME, 0, 100, 100);
    // EXPECT and not ASSERT in this function: the ASSERT macros return without a value, which does
    // not compile where a window has to be returned.
    EXPECT_TRUE(IsWindow(window->GetHWND()));
    // SWP_NOSIZE makes the two zeros ignored, so the window keeps the size from its layout. With
    // Test.xml, okbtn then lies at (120,150)-(220,190) on the screen.
    SetWindowPos(window->GetHWND(), nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    window->ShowWindow(true, true);
    EXPECT_TRUE(WaitUntil([&] { return window->paints > 0; }));
    return window;
  }

  // Moves the pointer onto a control and waits until the window has seen it there.
  static void Hover(TestWindow& window, LPCTSTR name) {
    MoveMouseTo(CenterOf(window.ScreenRect(name)));
    // Works for buttons and for options, which derive from them. For any other control the cast
    // gives null and the wait runs out. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    auto* button = dynamic_cast<CButtonUI*>(window.Control(name));
    ASSERT_TRUE(WaitUntil([&] { return button && button->IsHot(); }));
  }

  static void Click(TestWindow& window, LPCTSTR name) {
    Hover(window, name);
    // Taken before the click, so a release counted earlier is not mistaken for this one.
    const int ups = window.buttonUps;
    ASSERT_TRUE(LeftButton("click"));
    // A click on closebtn can destroy the window, so a vanished window ends the wait as well.
    ASSERT_TRUE(WaitUntil([&] { return window.buttonUps > ups || !IsWindow(window.GetHWND()); }));
  }

  // Polls, because painting follows a state change with some delay and a single sample could still
  // show the old look.
  static bool PixelBecomes(POINT pt, const QColor& color) {
    return WaitUntil([&] { return Near(ScreenPixel(pt), color); });
  }

  static RECT WindowRect(HWND hwnd) {
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    return rc;
  }

  static void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  // One colour all over, so scaling the 10 x 10 image to the size of a button does not change the
  // pixel at its centre.
  static void WriteImage(const QString& path, const QColor& color) {
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path));
  }

  static QTemporaryDir* s_dir;
};

QTemporaryDir* SkinnedWindow::s_dir = nullptr;

// Does not use Open, because the state between Create and the first show matters here: InitWindow
// must have run once by then and must not run again when the window is shown and painted.
TEST_F(SkinnedWindow, CreateBuildsAFramelessWindowOfTheLayoutSizeAndInitialisesItOnce) {
  TestWindow window(L"Test.xml");
  const HWND hwnd = window.Create(nullptr, L"duilib test", UI_WNDSTYLE_FRAME, 0);
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(window.initCalls, 1) << "InitWindow runs inside Create";
  EXPECT_TRUE(window.initSawWindowAndLayout);
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME; comparing with 0 demands that both
  // are gone.
  EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION, 0);
  const RECT rc = WindowRect(hwnd);
  EXPECT_EQ(rc.right - rc.left, 400);
  EXPECT_EQ(rc.bottom - rc.top, 300);
  window.ShowWindow(true, true);
  ASSERT_TRUE(WaitUntil([&] { return window.paints > 0; }));
  EXPECT_EQ(window.initCalls, 1);
}

TEST_F(SkinnedWindow, CenterWindowCentresOnTheWorkArea) {
  auto window = Open();
  window->CenterWindow();
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(window->GetHWND(), MONITOR_DEFAULTTONEAREST), &monitor);
  const POINT center = CenterOf(WindowRect(window->GetHWND()));
  const POINT areaCenter = CenterOf(monitor.rcWork);
  // One pixel of slack, because halving an odd width or height rounds.
  EXPECT_NEAR(center.x, areaCenter.x, 1);
  EXPECT_NEAR(center.y, areaCenter.y, 1);
}

TEST_F(SkinnedWindow, HitTestGivesCaptionBordersAndClientWhereTheLayoutSays) {
  auto window = Open();
  const RECT rc = WindowRect(window->GetHWND());
  struct Probe {
    const char* where;
    int x, y;
    LRESULT expected;
  };
  // Points are relative to the window's top-left corner. With a 6 px sizebox on a 400 x 300
  // window, x = 2 is in the left border and x = 397 in the right one, which starts at 394; a
  // corner is within 6 px of two edges. The point (355,20) is inside the caption strip but on
  // maxbtn, and a button there must stay clickable, hence HTCLIENT.
  const Probe probes[] = {
      {"title label", 150, 20, HTCAPTION},
      {"button in the title bar", 355, 20, HTCLIENT},
      {"body", 200, 200, HTCLIENT},
      {"left edge", 2, 150, HTLEFT},
      {"right edge", 397, 150, HTRIGHT},
      {"top edge", 150, 2, HTTOP},
      {"bottom edge", 200, 297, HTBOTTOM},
      {"top-left corner", 2, 2, HTTOPLEFT},
      {"top-right corner", 397, 2, HTTOPRIGHT},
      {"bottom-left corner", 2, 297, HTBOTTOMLEFT},
      {"bottom-right corner", 397, 297, HTBOTTOMRIGHT},
  };
  for (const Probe& probe : probes) {
    // WM_NCHITTEST carries screen coordinates, so the window's origin is added: the title label
    // probe at (150,20) is sent as (250,120).
    const LRESULT hit =
        SendMessageW(window->GetHWND(), WM_NCHITTEST, 0, MAKELPARAM(rc.left + probe.x, rc.top + probe.y));
    EXPECT_EQ(hit, probe.expected) << probe.where;
  }
}

TEST_F(SkinnedWindow, ARealClickGivesExactlyOneClickNamingTheButton) {
  auto window = Open();
  Click(*window, L"okbtn");
  ASSERT_TRUE(WaitUntil([&] { return !window->clicks.empty(); }));
  // Anything still queued from the click is served before counting.
  const int ups = window->buttonUps;
  // The second click comes after everything the first one queued. Had okbtn been reported twice,
  // the extra entry would stand before otherbtn and break the comparison of the whole list.
  Click(*window, L"otherbtn");
  ASSERT_TRUE(WaitUntil([&] { return window->buttonUps > ups && window->clicks.size() >= 2; }));
  EXPECT_EQ(window->clicks, (std::vector<std::wstring>{L"okbtn", L"otherbtn"}));
}

TEST_F(SkinnedWindow, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
  auto window = Open();
  Hover(*window, L"okbtn");
  ASSERT_TRUE(LeftButton("mousedown"));
  auto* ok = static_cast<CButtonUI*>(window->Control(L"okbtn"));
  // The press has to be served before the pointer leaves; otherwise the later wait for "not
  // pushed" would succeed at once and prove nothing.
  ASSERT_TRUE(WaitUntil([&] { return ok->IsPushed(); }));
  MoveMouseTo(CenterOf(window->ScreenRect(L"otherbtn")));
  ASSERT_TRUE(WaitUntil([&] { return !ok->IsPushed(); }));
  ASSERT_TRUE(LeftButton("mouseup"));
  // Waiting for the release gives a wrong click the chance to show up before the list is checked.
  ASSERT_TRUE(WaitUntil([&] { return window->buttonUps > 0; }));
  EXPECT_TRUE(window->clicks.empty());
}

TEST_F(SkinnedWindow, ButtonLooksFollowHoverAndPress) {
  auto window = Open();
  const POINT ok = CenterOf(window->ScreenRect(L"okbtn"));
  const POINT elsewhere = CenterOf(window->ScreenRect(L"body"));
  // The pointer may still rest where an earlier test left it, so it is moved away before the
  // normal look is checked.
  MoveMouseTo(elsewhere);
  EXPECT_TRUE(PixelBecomes(ok, kNormal)) << "normal image";
  Hover(*window, L"okbtn");
  EXPECT_TRUE(PixelBecomes(ok, kHot)) << "hot image";
  ASSERT_TRUE(LeftButton("mousedown"));
  EXPECT_TRUE(PixelBecomes(ok, kPushed)) << "pushed image";
  MoveMouseTo(elsewhere);
  EXPECT_TRUE(PixelBecomes(ok, kNormal)) << "dragged off while pressed: not pushed";
  // The button is still held down from the earlier press, so coming back shows the pushed image
  // and not the hot one.
  MoveMouseTo(ok);
  EXPECT_TRUE(PixelBecomes(ok, kPushed)) << "back over it: pushed again";
  ASSERT_TRUE(LeftButton("mouseup"));
  EXPECT_TRUE(PixelBecomes(ok, kHot)) << "released: hot";
  // Leaving and returning during the press does not cancel it: the release over the button gives
  // one click.
  ASSERT_TRUE(WaitUntil([&] { return window->clicks.size() == 1; }));

  const POINT other = CenterOf(window->ScreenRect(L"otherbtn"));
  EXPECT_TRUE(PixelBecomes(other, QColor(0x80, 0x80, 0x80))) << "normal colour";
  Hover(*window, L"otherbtn");
  EXPECT_TRUE(PixelBecomes(other, QColor(0xA0, 0xA0, 0xA0))) << "hot colour";
}

// A click flips the option before the click is notified, so its handler reads the new state; the program
// setting the state notifies nothing unless asked to, and a state it sets again is no change.
TEST_F(SkinnedWindow, AnOptionFlipsOnEachClickAndWearsTheLooksOfItsState) {
  auto window = Open();
  auto* option = static_cast<COptionUI*>(window->Control(L"soundopt"));
  ASSERT_NE(option, nullptr);
  const POINT centre = CenterOf(window->ScreenRect(L"soundopt"));
  const POINT elsewhere = CenterOf(window->ScreenRect(L"body"));
  MoveMouseTo(elsewhere);
  EXPECT_TRUE(PixelBecomes(centre, kNormal)) << "not selected";

  Click(*window, L"soundopt");
  ASSERT_TRUE(WaitUntil([&] { return window->clicks.size() == 1; }));
  EXPECT_TRUE(option->IsSelected());
  // Click leaves the pointer on the option, so the selected-and-hot image is due first; the plain
  // selected one appears only after the pointer moves off.
  EXPECT_TRUE(PixelBecomes(centre, kSelectedHot)) << "selected, under the mouse";
  MoveMouseTo(elsewhere);
  EXPECT_TRUE(PixelBecomes(centre, kPushed)) << "selected";

  Click(*window, L"soundopt");
  ASSERT_TRUE(WaitUntil([&] { return window->clicks.size() == 2; }));
  EXPECT_FALSE(option->IsSelected());
  EXPECT_TRUE(PixelBecomes(centre, kHot)) << "not selected, under the mouse";

  // Passing false as the second argument changes the state silently. The next call finds the
  // option already selected, so it is silent too, although it would notify about a real change.
  option->Selected(true, false);
  option->Selected(true);
  MoveMouseTo(elsewhere);
  EXPECT_TRUE(PixelBecomes(centre, kPushed)) << "selected by the program";
  option->Selected(false);
  // Five entries: two for each click, with selectchanged ahead of click and both already showing
  // the new state, and one for the final Selected(false). Neither of the two Selected(true...)
  // calls adds a line.
  EXPECT_EQ(window->notifications, (std::vector<std::wstring>{
                                       L"selectchanged soundopt on",
                                       L"click soundopt on",
                                       L"selectchanged soundopt off",
                                       L"click soundopt off",
                                       L"selectchanged soundopt off",
                                   }));
}

TEST_F(SkinnedWindow, ADisabledOptionIgnoresTheClick) {
  auto window = Open();
  auto* option = static_cast<COptionUI*>(window->Control(L"soundopt"));
  option->SetEnabled(false);
  // The pointer is moved directly, since Hover would insist on the control becoming hot.
  MoveMouseTo(CenterOf(window->ScreenRect(L"soundopt")));
  const int ups = window->buttonUps;
  ASSERT_TRUE(LeftButton("click"));
  // The release proves that the click arrived at the window, so the empty lists below mean it was
  // ignored and not merely late.
  ASSERT_TRUE(WaitUntil([&] { return window->buttonUps > ups; }));
  EXPECT_FALSE(option->IsSelected());
  EXPECT_TRUE(window->notifications.empty());
}

TEST_F(SkinnedWindow, CloseButtonClosesTheWindow) {
  auto window = Open();
  Click(*window, L"closebtn");
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(window->GetHWND()); }));
  // The C++ object is owned by the test and survives its native window, so its members can still
  // be read here. The handle must have been reset to null.
  EXPECT_EQ(window->GetHWND(), nullptr);
  EXPECT_EQ(window->finalMessages, 1);
  EXPECT_EQ(window->clicks, std::vector<std::wstring>{L"closebtn"});
}

TEST_F(SkinnedWindow, MinimiseButtonMinimises) {
  auto window = Open();
  Click(*window, L"minbtn");
  EXPECT_TRUE(WaitUntil([&] { return IsIconic(window->GetHWND()) != FALSE; }));
}

TEST_F(SkinnedWindow, MaximiseAndRestoreButtonsSwapAndTheWindowFillsTheWorkArea) {
  auto window = Open();
  // Both pointers are used again after maximising and restoring; the controls are only shown and
  // hidden, not rebuilt.
  CControlUI* maxButton = window->Control(L"maxbtn");
  CControlUI* restoreButton = window->Control(L"restorebtn");
  Click(*window, L"maxbtn");
  ASSERT_TRUE(WaitUntil([&] { return IsZoomed(window->GetHWND()) != FALSE; }));
  EXPECT_FALSE(maxButton->IsVisible());
  EXPECT_TRUE(restoreButton->IsVisible());
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(window->GetHWND(), MONITOR_DEFAULTTONEAREST), &monitor);
  // The zoomed state can be reported before the window has its final size, so the rectangle is
  // waited for separately.
  EXPECT_TRUE(WaitUntil([&] {
    const RECT rc = WindowRect(window->GetHWND());
    return EqualRect(&rc, &monitor.rcWork) != FALSE;
  }));
  const RECT rc = WindowRect(window->GetHWND());
  // In the normal state a point 1 px from the left edge would be HTLEFT, as in the hit test table.
  EXPECT_EQ(SendMessageW(window->GetHWND(), WM_NCHITTEST, 0, MAKELPARAM(rc.left + 1, rc.top + 150)), HTCLIENT)
      << "no resize border while maximised";

  // Wait for the title bar to be laid out at the new width before aiming at the button. closebtn
  // takes the last 30 px, so restorebtn has to end 30 px short of the window's right edge.
  ASSERT_TRUE(WaitUntil([&] { return window->ScreenRect(L"restorebtn").right == rc.right - 30; }));
  Click(*window, L"restorebtn");
  ASSERT_TRUE(WaitUntil([&] { return IsZoomed(window->GetHWND()) == FALSE; }));
  EXPECT_TRUE(maxButton->IsVisible());
  EXPECT_FALSE(restoreButton->IsVisible());
  EXPECT_TRUE(window->clicks == (std::vector<std::wstring>{L"maxbtn", L"restorebtn"}));
}

TEST_F(SkinnedWindow, DraggingTheCaptionMovesTheWindow) {
  auto window = Open();
  const RECT before = WindowRect(window->GetHWND());
  ASSERT_TRUE(WaitUntil([&] { return ManagedOrNoManager(window->GetHWND()); }));
  // 150 px across and 20 px down is on the title label, a point that the hit test reports as
  // HTCAPTION.
  const POINT grab{before.left + 150, before.top + 20};
  MoveMouseTo(grab);
  ASSERT_TRUE(LeftButton("mousedown"));
  // The move starts when the press is served; a window manager then follows the pointer itself.
  ASSERT_TRUE(WaitUntil([&] { return window->captionPresses == 1; }));
  // Moves in four steps instead of one jump. The last one ends at 30 * 4 = 120 across and 17 * 4 +
  // 2 = 70 down, the offsets awaited below.
  for (int step = 1; step <= 4; ++step)
    MoveMouseTo(POINT{grab.x + 30 * step, grab.y + 17 * step + (step == 4 ? 2 : 0)});
  // The result is kept and checked only after the button is released. Asserting here could leave
  // the button held down for the tests that follow.
  const bool moved = WaitUntil([&] {
    const RECT now = WindowRect(window->GetHWND());
    return std::abs(now.left - (before.left + 120)) <= 2 && std::abs(now.top - (before.top + 70)) <= 2;
  });
  ASSERT_TRUE(LeftButton("mouseup"));
  const RECT after = WindowRect(window->GetHWND());
  EXPECT_TRUE(moved) << "window at " << after.left << "," << after.top << " from " << before.left << "," << before.top;
  EXPECT_TRUE(window->clicks.empty());
}

TEST_F(SkinnedWindow, ShowModalReturnsTheCodeGivenToClose) {
  auto window = Open();
  // Called before the modal loop exists, so the request and its code have to wait until ShowModal
  // runs and picks them up.
  window->Close(42);
  EXPECT_EQ(window->ShowModal(), 42u);
  EXPECT_FALSE(IsWindow(window->GetHWND()));
  EXPECT_EQ(window->finalMessages, 1);
}

TEST_F(SkinnedWindow, ShowModalEndsWhenTheWindowIsDestroyed) {
  auto window = Open();
  // The window goes away through DestroyWindow, without Close and thus without a code, so only the
  // end of the loop is checked and not the value returned.
  window->PostMessage(TestWindow::kDestroyMe);
  window->ShowModal();
  EXPECT_FALSE(IsWindow(window->GetHWND()));
}

TEST_F(SkinnedWindow, ShowModalEndsOnQuitAndPassesTheQuitOn) {
  auto window = Open();
  PostQuitMessage(7);
  EXPECT_EQ(window->ShowModal(), 7u);
  EXPECT_TRUE(IsWindow(window->GetHWND())) << "quitting ends the loop, not the window";
  MSG msg{};
  // The modal loop must post the quit again for the loop around it. Taking it out of the queue
  // here also keeps it from ending a message loop in a later test.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_QUIT));
  EXPECT_EQ(msg.wParam, WPARAM(7));
}

TEST_F(SkinnedWindow, ReturnAndEscapeReachResponseDefaultKeyEventAndChangeNothing) {
  auto window = Open();
  // The 'A' between the two shows that ordinary keys are not forwarded. SendMessageW returns after
  // the key is handled, so no wait is needed.
  for (WPARAM key : {WPARAM(VK_RETURN), WPARAM('A'), WPARAM(VK_ESCAPE)})
    SendMessageW(window->GetHWND(), WM_KEYDOWN, key, 0);
  EXPECT_EQ(window->defaultKeys, (std::vector<WPARAM>{VK_RETURN, VK_ESCAPE}));
  EXPECT_TRUE(IsWindow(window->GetHWND()));
  EXPECT_TRUE(window->clicks.empty());
}

TEST_F(SkinnedWindow, FindControlOfAMissingNameIsNullAndOneLine) {
  auto window = Open();
  // Created after Open, so that just the lookup's own report is counted.
  DiagnosticCapture reports;
  EXPECT_EQ(window->Manager().FindControl(L"nosuchbtn"), nullptr);
  EXPECT_EQ(reports.Matching({"duilib:", "nosuchbtn"}).size(), 1);
  EXPECT_EQ(reports.Lines().size(), 1);
}

struct BrokenCase {
  const char* name;
  const wchar_t* file;
  QStringList fragments;
};

// SkinnedWindow is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenLayoutWindow : public SkinnedWindow, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenLayoutWindow, GivesAnEmptyWindowAndOneLineNamingTheFile) {
  // Must exist before Open, because the layout is loaded, and its failure reported, while the
  // window is being created.
  DiagnosticCapture reports;
  auto window = Open(GetParam().file);
  EXPECT_EQ(window->Manager().GetRoot(), nullptr);
  EXPECT_EQ(window->initCalls, 1);
  const QStringList lines = reports.Matching({"duilib:"});
  ASSERT_EQ(lines.size(), 1) << reports.Lines().join('\n').toStdString();
  for (const QString& fragment : GetParam().fragments)
    EXPECT_TRUE(lines.first().contains(fragment)) << lines.first().toStdString();
  // There are no controls to aim at, so the centre of the window is used and the Click helper,
  // which needs a named button, is not.
  MoveMouseTo(CenterOf(WindowRect(window->GetHWND())));
  ASSERT_TRUE(LeftButton("click"));
  EXPECT_TRUE(WaitUntil([&] { return window->buttonUps > 0; })) << "an empty window still takes the mouse";
}

const BrokenCase kBrokenCases[] = {
    {"MissingFile", L"Absent.xml", {"Absent.xml"}},
    {"MalformedXml", L"Broken.xml", {"Broken.xml", "line 4"}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, BrokenLayoutWindow, testing::ValuesIn(kBrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST_F(SkinnedWindow, StartWindowSkinPaintsItsArtworkAndTheCloseButtonLightsUp) {
  DiagnosticCapture reports;
  // Replaces the folder chosen by SetUp for this test; SetUp of the next test sets it back.
  CPaintManagerUI::SetResourcePath(TESSVANE_SKIN_DIR);
  auto window = Open(L"FormLogin.xml");
  const RECT rc = WindowRect(window->GetHWND());
  EXPECT_EQ(rc.right - rc.left, 1130);
  EXPECT_EQ(rc.bottom - rc.top, 700);
  const RECT close = window->ScreenRect(L"closebtn");
  const POINT corner{close.left + 3, close.top + 3};
  const QColor before = ScreenPixel(corner);
  Hover(*window, L"closebtn");
  // Compared with the pixel read before hovering, so the artwork's exact colours need not be known
  // here: red has to rise by more than 80.
  EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(corner).red() > before.red() + 80; })) << "hot close button turns red";
  EXPECT_TRUE(reports.Matching({"duilib:"}).isEmpty()) << reports.Lines().join('\n').toStdString();
}

}  // namespace
