// TrackPopupMenu as a player meets it: a pop-up window on screen where the call puts it, chosen from by
// mouse or keyboard, closed by Escape or a click elsewhere, its choice returned or posted as WM_COMMAND.
#include "TestWindow.h"
#include "TrayIcons.h"
#include "support/WaitUntil.h"
#include "support/Xdo.h"

#include <shellapi.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using testsupport::WaitUntil;
using testsupport::Xdo;

namespace {

enum : UINT { kShowGame = 101, kMute = 102, kQuit = 103 };

HMENU TrayMenu(bool muted) {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kShowGame, L"&Show game");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING | (muted ? MF_CHECKED : 0), kMute, L"&Mute");
  AppendMenuW(menu, MF_STRING, kQuit, L"&Quit");
  return menu;
}

QMenu* ShownMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// The screen rectangle of the shown menu's row for `text`.
QRect RowOf(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) return menu.actionGeometry(action).translated(menu.geometry().topLeft());
  }
  return {};
}

// What the player does once the menu is on screen, run from inside TrackPopupMenu's loop.
using Player = std::function<void(QMenu& menu)>;

// A window that, while its menu is up, plays the player's part once (a timer keeps looking until the
// menu is there, since the loop inside TrackPopupMenu is the only one turning).
class MenuOwner {
 public:
  explicit MenuOwner(std::shared_ptr<MessageLog> log) : window_("owner", std::move(log), Hook()) {
    window_.Create(WS_POPUP | WS_VISIBLE, WS_EX_APPWINDOW, 100, 100, 300, 200);
  }
  HWND Handle() const { return window_.Handle(); }
  TestWindow& Window() { return window_; }

  BOOL Track(HMENU menu, UINT flags, int x, int y, Player player) {
    player_ = std::move(player);
    played_ = false;
    SetTimer(window_.Handle(), 1, 50, nullptr);
    const BOOL result = TrackPopupMenu(menu, flags, x, y, 0, window_.Handle(), nullptr);
    KillTimer(window_.Handle(), 1);
    return result;
  }
  bool Played() const { return played_; }
  void OnInitMenuPopup(std::function<void(HMENU)> init) { init_ = std::move(init); }

 private:
  TestWindow::Hook Hook() {
    return [this](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
      if (msg == WM_INITMENUPOPUP && init_) init_(reinterpret_cast<HMENU>(wParam));
      if (msg != WM_TIMER || played_ || !ShownMenu() || !ShownMenu()->isVisible()) return std::nullopt;
      played_ = true;
      player_(*ShownMenu());
      return 0;
    };
  }

  TestWindow window_;
  Player player_;
  std::function<void(HMENU)> init_;
  bool played_ = false;
};

class PopupMenu : public WindowTest<> {
 protected:
  void TearDown() override {
    if (menu_) DestroyMenu(menu_);
  }
  HMENU Menu(bool muted = false) { return menu_ = TrayMenu(muted); }
  HMENU menu_ = nullptr;
};

void ClickRow(QMenu& menu, const QString& text, int button = 1) {
  const QRect row = RowOf(menu, text);
  ASSERT_FALSE(row.isEmpty()) << text.toStdString();
  Xdo::Click(row.center().x(), row.center().y(), button);
}

// Every way of ending the menu, with what TrackPopupMenu answers and what the owner is told.
struct EndCase {
  const char* name;
  UINT flags;
  Player player;
  BOOL result;
  UINT posted;  // the WM_COMMAND id posted afterwards, 0 for none
};

class PopupMenuEnding : public WindowTest<testing::TestWithParam<EndCase>> {};

TEST_P(PopupMenuEnding, AnswersAndNotifiesAsWindowsDoes) {
  const EndCase& c = GetParam();
  MenuOwner owner(log);
  ASSERT_TRUE(owner.Handle());
  HMENU menu = TrayMenu(true);
  const BOOL result = owner.Track(menu, c.flags, 400, 300, c.player);
  DestroyMenu(menu);
  EXPECT_TRUE(owner.Played()) << "the menu never showed";
  EXPECT_EQ(c.result, result);
  testsupport::PumpFor(std::chrono::milliseconds(100));
  const auto command = owner.Window().Last(WM_COMMAND);
  EXPECT_EQ(c.posted, command ? LOWORD(command->wParam) : 0u);
  if (command) {
    EXPECT_EQ(Delivery::Posted, command->delivery);
  }
  const std::vector<Expected> loop = {Sent(WM_ENTERMENULOOP, TRUE),
                                      Sent(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu)),
                                      Sent(WM_EXITMENULOOP, TRUE)};
  EXPECT_TRUE(SameSequence(owner.Window().Messages({WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_EXITMENULOOP}),
                           (c.flags & TPM_NONOTIFY) ? std::vector<Expected>() : loop));
  EXPECT_EQ(nullptr, ShownMenu()) << "the menu stayed on screen";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PopupMenuEnding,
    testing::Values(EndCase{"ArrowsAndReturnReturnTheCommand", TPM_RETURNCMD,
                            [](QMenu&) { Xdo::Key("Down") && Xdo::Key("Down") && Xdo::Key("Return"); }, kMute, 0},
                    EndCase{"ClickPostsTheCommand", TPM_LEFTALIGN, [](QMenu& m) { ClickRow(m, "&Quit"); }, TRUE, kQuit},
                    EndCase{"EscapeChoosesNothing", TPM_RETURNCMD, [](QMenu&) { Xdo::Key("Escape"); }, 0, 0},
                    EndCase{"ClickElsewhereChoosesNothing", 0, [](QMenu&) { Xdo::Click(20, 20); }, TRUE, 0},
                    EndCase{"RightButtonChoosesWithTpmRightButton", TPM_RETURNCMD | TPM_RIGHTBUTTON,
                            [](QMenu& m) { ClickRow(m, "&Show game", 3); }, kShowGame, 0},
                    EndCase{"RightButtonDoesNotChooseOtherwise", TPM_RETURNCMD,
                            [](QMenu& m) {
                              ClickRow(m, "&Show game", 3);
                              testsupport::PumpFor(std::chrono::milliseconds(200));
                              Xdo::Key("Escape");
                            },
                            0, 0},
                    EndCase{"NoNotifyPostsNothing", TPM_NONOTIFY, [](QMenu& m) { ClickRow(m, "&Quit"); }, TRUE, 0}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// Where the menu lands as the flags align it to the point, and that the check mark is drawn: the
// checked row's check column holds more ink than an unchecked row's.
TEST_F(PopupMenu, StandsWhereTheFlagsPutItAndShowsTheCheckMark) {
  MenuOwner owner(log);
  ASSERT_TRUE(owner.Handle());
  const struct {
    const char* name;
    UINT flags;
    std::function<QPoint(const QRect&)> corner;
  } aligns[] = {
      {"top left", TPM_LEFTALIGN | TPM_TOPALIGN, [](const QRect& r) { return r.topLeft(); }},
      {"bottom right", TPM_RIGHTALIGN | TPM_BOTTOMALIGN, [](const QRect& r) { return r.bottomRight() + QPoint(1, 1); }},
  };
  for (const auto& align : aligns) {
    SCOPED_TRACE(align.name);
    QRect shown;
    int checkedInk = 0, uncheckedInk = 0;
    owner.Track(Menu(true), align.flags | TPM_RETURNCMD, 600, 400, [&](QMenu& menu) {
      shown = menu.geometry();
      auto ink = [](const QRect& row) {
        int dark = 0;
        for (int x = row.left() + 2; x < row.left() + 26; x += 2) {
          const std::string colour = Xdo::ColourAt(x, row.center().y());
          dark += !colour.empty() && colour != Xdo::ColourAt(row.right() - 4, row.center().y());
        }
        return dark;
      };
      checkedInk = ink(RowOf(menu, "&Mute"));
      uncheckedInk = ink(RowOf(menu, "&Quit"));
      Xdo::Key("Escape");
    });
    DestroyMenu(menu_);
    menu_ = nullptr;
    EXPECT_EQ(QPoint(600, 400), align.corner(shown)) << "menu at " << shown.x() << "," << shown.y();
    EXPECT_GT(checkedInk, uncheckedInk);
  }
}

// A greyed item takes no click, and the menu stays for another choice.
TEST_F(PopupMenu, GreyedItemCannotBeChosen) {
  MenuOwner owner(log);
  ASSERT_TRUE(owner.Handle());
  HMENU menu = Menu();
  EXPECT_EQ(static_cast<DWORD>(MF_ENABLED), static_cast<DWORD>(EnableMenuItem(menu, kQuit, MF_GRAYED)));
  const BOOL result = owner.Track(menu, TPM_RETURNCMD, 400, 300, [](QMenu& m) {
    ClickRow(m, "&Quit");
    testsupport::PumpFor(std::chrono::milliseconds(200));
    ClickRow(m, "&Show game");
  });
  EXPECT_EQ(kShowGame, static_cast<UINT>(result));
}

// The owner may change the menu in WM_INITMENUPOPUP, as Windows programs do: the menu shows it.
TEST_F(PopupMenu, InitMenuPopupMayStillSetTheCheckMark) {
  MenuOwner owner(log);
  ASSERT_TRUE(owner.Handle());
  HMENU menu = Menu(false);
  owner.OnInitMenuPopup([](HMENU shown) { CheckMenuItem(shown, kMute, MF_BYCOMMAND | MF_CHECKED); });
  std::optional<bool> seen;
  owner.Track(menu, TPM_RETURNCMD, 400, 300, [&](QMenu& m) {
    for (QAction* action : m.actions()) {
      if (action->text() == "&Mute") seen = action->isChecked();
    }
    Xdo::Key("Escape");
  });
  EXPECT_TRUE(seen.value_or(false)) << "the menu did not show the mark set in WM_INITMENUPOPUP";
  EXPECT_EQ(static_cast<DWORD>(MF_CHECKED), CheckMenuItem(menu, kMute, MF_BYCOMMAND | MF_UNCHECKED));
}

// The calls refuse what they cannot do, say why, and answer as Windows does for missing items.
TEST_F(PopupMenu, RefusesWhatItCannotShow) {
  HMENU menu = Menu();
  EXPECT_FALSE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), L"More"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_EQ(static_cast<DWORD>(-1), CheckMenuItem(menu, 999, MF_BYCOMMAND | MF_CHECKED));
  EXPECT_EQ(static_cast<DWORD>(ERROR_MENU_ITEM_NOT_FOUND), GetLastError());
  EXPECT_EQ(static_cast<DWORD>(MF_UNCHECKED), CheckMenuItem(menu, 2, MF_BYPOSITION | MF_CHECKED));
  EXPECT_EQ(4, GetMenuItemCount(menu));
  EXPECT_TRUE(DestroyMenu(menu));
  menu_ = nullptr;
  EXPECT_FALSE(IsMenu(menu));
  EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, nullptr, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE), GetLastError());
}

}  // namespace

namespace {

// The tray menu of a docked XEmbed icon: the owner's right-click code pops the menu up over the
// pointer (kept on screen and off the taskbar), and the player's click is TrackPopupMenu's answer.
TEST_F(PopupMenu, RightClickOnADockedIconOpensTheOwnersMenuAtThePointer) {
  constexpr UINT kCallback = WM_APP + 9;
  std::optional<UINT> answer;
  QRect shown;
  TestWindow& owner = Open(
      "owner", {.style = WS_POPUP, .hook = [&](HWND hwnd, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
                  if (msg == WM_TIMER && ShownMenu() && ShownMenu()->isVisible() && shown.isEmpty()) {
                    shown = ShownMenu()->geometry();
                    ClickRow(*ShownMenu(), "&Mute");
                    return 0;
                  }
                  if (msg != kCallback || lParam != WM_RBUTTONUP) return std::nullopt;
                  POINT pt{};
                  GetCursorPos(&pt);
                  SetForegroundWindow(hwnd);
                  HMENU menu = TrayMenu(false);
                  answer = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_BOTTOMALIGN,
                                                            pt.x, pt.y, 0, hwnd, nullptr));
                  DestroyMenu(menu);
                  return 0;
                }});
  ASSERT_TRUE(owner.Handle());
  SetTimer(owner.Handle(), 1, 50, nullptr);
  NOTIFYICONDATAW data = TrayRecord(owner.Handle(), 4, kCallback);
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
  QRect where;
  ASSERT_TRUE(WaitUntil([&] {
    where = win32::TrayIcons::Instance().Geometry(owner.Handle(), 4);
    return where.width() > 0 && where.x() > 0;
  }));
  ASSERT_TRUE(Xdo::Click(where.center().x(), where.center().y(), 3));
  ASSERT_TRUE(WaitUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(kMute, *answer);
  EXPECT_TRUE(shown.left() <= where.center().x() && where.center().x() <= shown.right() + 1 &&
              shown.bottom() < where.top() && shown.bottom() > where.top() - 30)
      << "menu at " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height() << ", icon at "
      << where.x() << "," << where.y();
  KillTimer(owner.Handle(), 1);
  EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
}

}  // namespace
