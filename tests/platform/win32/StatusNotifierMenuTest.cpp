// A notification-area icon on a StatusNotifierItem host (the test's own, on a bus of its own), and
// the owner's tray menu as such a host reads and uses it: the owner's right-click code runs as on
// Windows (GetCursorPos, SetForegroundWindow, CreatePopupMenu, TrackPopupMenu), the host shows the
// menu, and the host's click is TrackPopupMenu's answer.
#include "IconRegistry.h"
#include "TestWindow.h"
#include "support/StatusNotifierTray.h"
#include "support/WaitUntil.h"

#include "qt/QtBridge.h"

#include <shellapi.h>

#include <QIcon>
#include <QPixmap>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using testsupport::StatusNotifierTray;
using testsupport::WaitUntil;

namespace {

constexpr UINT kCallback = WM_APP + 7;
constexpr UINT kIconId = 102;
enum : UINT { kShowGame = 201, kMute = 202, kQuit = 203 };
constexpr std::chrono::milliseconds kDeadline{15000};

std::string Describe(const std::vector<StatusNotifierTray::MenuEntry>& entries) {
  std::ostringstream out;
  for (const auto& e : entries) {
    out << "[" << e.id << " '" << e.label << "'" << (e.separator ? " sep" : "") << (e.checked ? " checked" : "")
        << (e.greyed ? " greyed" : "") << "]";
  }
  return out.str();
}

// A step the player takes once its condition holds, checked on a timer of the owner's, so it runs
// from whichever loop is turning, TrackPopupMenu's own included.
struct Step {
  std::function<bool()> ready;
  std::function<void()> act;
};

// The icon's owner, with the tray menu code a Windows program has for a right click on its icon.
class TrayOwner {
 public:
  explicit TrayOwner(std::shared_ptr<MessageLog> log) : window_("owner", std::move(log), Hook()) {
    window_.Create(WS_POPUP, WS_EX_APPWINDOW, 100, 100, 300, 200);
    SetTimer(window_.Handle(), 1, 30, nullptr);
  }
  ~TrayOwner() { KillTimer(window_.Handle(), 1); }

  HWND Handle() const { return window_.Handle(); }
  TestWindow& Window() { return window_; }
  bool AddIcon(HICON icon) {
    NOTIFYICONDATAW data = TrayRecord(window_.Handle(), kIconId, kCallback);
    data.uFlags |= NIF_ICON;
    data.hIcon = icon;
    wcscpy(data.szTip, L"微端");
    return Shell_NotifyIconW(NIM_ADD, &data);
  }
  bool RemoveIcon() {
    NOTIFYICONDATAW data = TrayRecord(window_.Handle(), kIconId, kCallback);
    return Shell_NotifyIconW(NIM_DELETE, &data);
  }
  void Play(std::vector<Step> steps) { steps_ = std::move(steps); }
  // What each TrackPopupMenu of the owner answered, in order.
  const std::vector<UINT>& Answers() const { return answers_; }
  bool muted = false;
  bool tracks = true;  // an owner may also leave right clicks alone
  HMENU shown = nullptr;

 private:
  TestWindow::Hook Hook() {
    return [this](HWND hwnd, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (msg == WM_TIMER) return PlayStep();
      if (msg != kCallback || lParam != WM_RBUTTONUP || !tracks) return std::nullopt;
      POINT pt{};
      GetCursorPos(&pt);
      SetForegroundWindow(hwnd);
      HMENU menu = CreatePopupMenu();
      AppendMenuW(menu, MF_STRING, kShowGame, L"&Show game");
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenuW(menu, MF_STRING | (muted ? MF_CHECKED : MF_UNCHECKED), kMute, L"&Mute");
      AppendMenuW(menu, MF_STRING, kQuit, L"&Quit");
      shown = menu;
      const UINT chosen = static_cast<UINT>(
          TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, pt.x, pt.y, 0, hwnd, nullptr));
      shown = nullptr;
      DestroyMenu(menu);
      answers_.push_back(chosen);
      if (chosen == kMute) muted = !muted;
      return 0;
    };
  }
  LRESULT PlayStep() {
    if (!steps_.empty() && steps_.front().ready()) {
      const Step step = steps_.front();
      steps_.erase(steps_.begin());
      step.act();
    }
    return 0;
  }

  TestWindow window_;
  std::vector<Step> steps_;
  std::vector<UINT> answers_;
};

class StatusNotifierMenu : public WindowTest<> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tray.Start()) << tray.Report();
    setenv("DBUS_SESSION_BUS_ADDRESS", tray.Address().c_str(), 1);
    win32qt::EnsureApplication();
    icon = win32::IconRegistry::Instance().Add(QIcon(QPixmap(QString::fromUtf8(TESSVANE_PROGRAM_ICON))));
  }
  void TearDown() override {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    DestroyIcon(icon);
  }

  // The owner's icon on the host, once the host has read it with its menu.
  std::optional<StatusNotifierTray::Item> Docked() {
    std::optional<StatusNotifierTray::Item> found;
    WaitUntil(
        [&] {
          const auto items = tray.Items();
          if (items.size() == 1 && !items[0].menu.empty()) found = items[0];
          return found.has_value();
        },
        kDeadline);
    return found;
  }

  StatusNotifierTray tray{STATUS_NOTIFIER_HOST_EXECUTABLE, TESSVANE_PROGRAM_ICON};
  HICON icon = nullptr;
};

const std::string kUnmutedMenu = "[1 '_Show game'][2 '' sep][3 '_Mute'][4 '_Quit']";
const std::string kMutedMenu = "[1 '_Show game'][2 '' sep][3 '_Mute' checked][4 '_Quit']";

TEST_F(StatusNotifierMenu, ItemOffersItsMenuWhichTheOwnerFillsWhenTheHostOpensIt) {
  TrayOwner owner(log);
  ASSERT_TRUE(owner.AddIcon(icon));
  const auto item = Docked();
  ASSERT_TRUE(item) << tray.Report();
  EXPECT_EQ("/MenuBar", item->menu);
  EXPECT_EQ("微端", item->tooltip);
  EXPECT_EQ("program", item->icon);
  ASSERT_TRUE(WaitUntil([&] { return tray.MenuReads(*item) >= 1; }, kDeadline)) << tray.Report();
  EXPECT_TRUE(tray.Menu(*item).empty()) << "before any right click: " << Describe(tray.Menu(*item));

  owner.Play(
      {{[&] { return Describe(tray.Menu(*item)) == kUnmutedMenu; }, [&] { tray.ClickMenuItem(*item, "_Mute"); }}});
  ASSERT_TRUE(tray.ShowMenu(*item));
  ASSERT_TRUE(WaitUntil([&] { return owner.Answers().size() == 1; }, kDeadline)) << tray.Report();
  EXPECT_EQ(kMute, owner.Answers()[0]);
  bool needUpdate = false;
  EXPECT_EQ(1, tray.Shows(*item, &needUpdate));
  EXPECT_TRUE(needUpdate) << "the host was not told to read the menu it had not seen";
  const auto callback = owner.Window().Last(kCallback);
  ASSERT_TRUE(callback);
  EXPECT_EQ(kIconId, callback->wParam);

  // The next opening shows the check mark the choice set.
  owner.Play({{[&] { return Describe(tray.Menu(*item)) == kMutedMenu; }, [&] { tray.CloseMenu(*item); }}});
  ASSERT_TRUE(tray.ShowMenu(*item));
  ASSERT_TRUE(WaitUntil([&] { return owner.Answers().size() == 2; }, kDeadline)) << tray.Report();
  EXPECT_EQ(0u, owner.Answers()[1]);
  EXPECT_EQ(2, tray.Shows(*item, &needUpdate));
  EXPECT_TRUE(needUpdate);
  EXPECT_TRUE(owner.RemoveIcon());
  EXPECT_TRUE(WaitUntil([&] { return tray.Items().empty(); }, kDeadline)) << tray.Report();
}

// Hosts differ in what they send and in what order; each way ends in the player's choice, and in it
// alone, as TrackPopupMenu's last answer. (A host that reports "closed" just before the click may see
// the owner asked once more in between, answered at once with the choice.)
struct HostWay {
  const char* name;
  // What the host does, given the item.
  std::function<std::vector<Step>(StatusNotifierTray&, const StatusNotifierTray::Item&)> steps;
  bool opensFirst;
  UINT chosen;
};

class StatusNotifierMenuWays : public StatusNotifierMenu, public testing::WithParamInterface<HostWay> {};

TEST_P(StatusNotifierMenuWays, EndInTheOwnersAnswer) {
  const HostWay& way = GetParam();
  TrayOwner owner(log);
  ASSERT_TRUE(owner.AddIcon(icon));
  const auto item = Docked();
  ASSERT_TRUE(item) << tray.Report();
  // The host knows the menu from an earlier opening that chose nothing.
  owner.Play({{[&] { return Describe(tray.Menu(*item)) == kUnmutedMenu; }, [&] { tray.CloseMenu(*item); }}});
  ASSERT_TRUE(tray.ShowMenu(*item));
  ASSERT_TRUE(WaitUntil([&] { return owner.Answers().size() == 1; }, kDeadline)) << tray.Report();

  owner.Play(way.steps(tray, *item));
  if (way.opensFirst) {
    ASSERT_TRUE(tray.ShowMenu(*item));
  }
  const auto chosenOnce = [&] {
    const std::vector<UINT>& answers = owner.Answers();
    return answers.size() >= 2 && answers.back() == way.chosen &&
           std::count_if(answers.begin(), answers.end(), [](UINT a) { return a != 0; }) == 1;
  };
  EXPECT_TRUE(WaitUntil(chosenOnce, kDeadline)) << "answers " << testing::PrintToString(owner.Answers()) << "\n"
                                                << tray.Report();
  EXPECT_TRUE(testsupport::HoldsFor(chosenOnce, std::chrono::milliseconds(300)))
      << "answers " << testing::PrintToString(owner.Answers());
}

INSTANTIATE_TEST_SUITE_P(Hosts, StatusNotifierMenuWays,
                         testing::Values(
                             // KDE's menus close before they report the click.
                             HostWay{"ClosedBeforeClicked",
                                     [](StatusNotifierTray& tray, const StatusNotifierTray::Item& item) {
                                       const int shows = tray.Shows(item);
                                       return std::vector<Step>{
                                           {[&tray, item, shows] { return tray.Shows(item) > shows; },
                                            [&tray, item] {
                                              tray.CloseMenu(item);
                                              tray.ClickMenuItem(item, "_Quit");
                                            }}};
                                     },
                                     true, kQuit},
                             // A host showing the menu it read last time reports only the click.
                             HostWay{"ClickedWithoutOpening",
                                     [](StatusNotifierTray& tray, const StatusNotifierTray::Item& item) {
                                       return std::vector<Step>{
                                           {[] { return true; },
                                            [&tray, item] { tray.ClickMenuItem(item, "_Show game"); }}};
                                     },
                                     false, kShowGame}),
                         [](const testing::TestParamInfo<HostWay>& info) { return std::string(info.param.name); });

// While the host shows the menu, a check mark the owner changes reaches it at once.
TEST_F(StatusNotifierMenu, CheckMarkChangedWhileShownReachesTheHost) {
  TrayOwner owner(log);
  ASSERT_TRUE(owner.AddIcon(icon));
  const auto item = Docked();
  ASSERT_TRUE(item) << tray.Report();
  owner.Play({{[&] { return Describe(tray.Menu(*item)) == kUnmutedMenu; },
               [&] { CheckMenuItem(owner.shown, kMute, MF_BYCOMMAND | MF_CHECKED); }},
              {[&] { return Describe(tray.Menu(*item)) == kMutedMenu; }, [&] { tray.CloseMenu(*item); }}});
  ASSERT_TRUE(tray.ShowMenu(*item));
  EXPECT_TRUE(WaitUntil([&] { return owner.Answers().size() == 1; }, kDeadline)) << tray.Report();
}

// The icon may go while the host shows its menu (the boss key brings the game back meanwhile): the
// owner's TrackPopupMenu ends with no choice, and the item leaves the host.
TEST_F(StatusNotifierMenu, RemovingTheIconWhileTheMenuIsShownEndsTheMenu) {
  TrayOwner owner(log);
  ASSERT_TRUE(owner.AddIcon(icon));
  const auto item = Docked();
  ASSERT_TRUE(item) << tray.Report();
  owner.Play({{[&] { return Describe(tray.Menu(*item)) == kUnmutedMenu; }, [&] { owner.RemoveIcon(); }}});
  ASSERT_TRUE(tray.ShowMenu(*item));
  ASSERT_TRUE(WaitUntil([&] { return owner.Answers().size() == 1; }, kDeadline)) << tray.Report();
  EXPECT_EQ(0u, owner.Answers()[0]);
  EXPECT_TRUE(WaitUntil([&] { return tray.Items().empty(); }, kDeadline)) << tray.Report();
}

// An owner that does nothing on a right click leaves the host an empty menu and no wait.
TEST_F(StatusNotifierMenu, OwnerWithoutAMenuLeavesTheHostsMenuEmpty) {
  TrayOwner owner(log);
  owner.tracks = false;
  ASSERT_TRUE(owner.AddIcon(icon));
  const auto item = Docked();
  ASSERT_TRUE(item) << tray.Report();
  ASSERT_TRUE(tray.ShowMenu(*item));
  bool needUpdate = true;
  ASSERT_TRUE(WaitUntil([&] { return tray.Shows(*item, &needUpdate) == 1; }, kDeadline)) << tray.Report();
  EXPECT_FALSE(needUpdate);
  EXPECT_EQ(1u, owner.Window().Count(kCallback));
  EXPECT_TRUE(tray.Menu(*item).empty()) << Describe(tray.Menu(*item));
}

}  // namespace
