/*
 * Carries out show commands and keeps a record's showState and its Qt widget in step, in both
 * directions. Show looks up a Command, lets ApplyState change the state, then shows the widget and
 * announces the change; Hide is the counterpart. Changes that begin in Qt arrive through
 * OnQtStateChange, which has to tell them from echoes of ApplyState: applyingGeometry marks a
 * change being made right now, pendingState one still awaited from the window manager. The
 * placement functions convert between the remembered rectangle without frame and an outer one.
 */
#include "WindowState.h"

#include "FullScreenHint.h"
#include "WindowGeometry.h"
#include "X11Probe.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <map>

namespace win32 {

enum class Target { Keep, Normal, Minimized, Maximized, Restore };

// One row of the show command table. Target::Keep leaves the state alone; Target::Restore has no
// fixed state and is resolved by WantedState from what the window was before.
struct WindowState::Command {
  bool show;
  Target target;
  bool activate;
};

namespace {

// Qt window states are flags that combine: a window minimised while maximised can carry both, so
// minimised has to be tested first.
ShowState FromQt(Qt::WindowStates states) {
  if (states & Qt::WindowMinimized) return ShowState::Minimized;
  if (states & Qt::WindowMaximized) return ShowState::Maximized;
  return ShowState::Normal;
}

Qt::WindowState ToQt(ShowState state) {
  switch (state) {
    case ShowState::Minimized: return Qt::WindowMinimized;
    case ShowState::Maximized: return Qt::WindowMaximized;
    case ShowState::Normal: break;
  }
  return Qt::WindowNoState;
}

}  // namespace

const WindowState::Command& WindowState::CommandFor(int cmd) {
  static const std::map<int, Command> table = {
      {SW_HIDE, {false, Target::Keep, false}},
      {SW_SHOWNORMAL, {true, Target::Normal, true}},
      {SW_SHOWMINIMIZED, {true, Target::Minimized, true}},
      {SW_SHOWMAXIMIZED, {true, Target::Maximized, true}},
      {SW_SHOWNOACTIVATE, {true, Target::Normal, false}},
      {SW_SHOW, {true, Target::Keep, true}},
      {SW_MINIMIZE, {true, Target::Minimized, false}},
      {SW_SHOWMINNOACTIVE, {true, Target::Minimized, false}},
      {SW_SHOWNA, {true, Target::Keep, false}},
      {SW_RESTORE, {true, Target::Restore, true}},
      {SW_SHOWDEFAULT, {true, Target::Normal, true}},
      {SW_FORCEMINIMIZE, {true, Target::Minimized, false}},
  };
  const auto it = table.find(cmd);
  // An unknown command acts as SW_SHOW. The reference points into a static table, so it stays
  // valid while Show sends messages.
  return it == table.end() ? table.at(SW_SHOW) : it->second;
}

QRect WindowState::WorkArea(const Window& window) {
  QScreen* screen = window.widget ? window.widget->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

QRect WindowState::NormalOuterRect(const Window& window) {
  return window.normalGeometry.marginsAdded(WindowGeometry::FrameMargins(window));
}

QRect WindowState::MaximizedRect(Window& window) {
  const QRect work = WorkArea(window);
  const QMargins frame = WindowGeometry::FrameMargins(window);
  const QRect outer = work.marginsAdded(frame);
  MINMAXINFO info{};
  // The default lets the frame hang outside the work area. With a work area of 1920 x 1040 at (0,
  // 0) and margins of 8 left, right and bottom and 30 on top, the size is 1936 x 1078 and the
  // position (-8, -30).
  info.ptMaxSize = POINT{outer.width(), outer.height()};
  info.ptMaxPosition = POINT{-frame.left(), -frame.top()};
  info.ptMaxTrackSize = info.ptMaxSize;
  // The window procedure may overwrite these defaults. The position is relative to the work area's
  // corner, which is why that corner is added back to the answer.
  window.Call(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return QRect(work.left() + info.ptMaxPosition.x, work.top() + info.ptMaxPosition.y, info.ptMaxSize.x,
               info.ptMaxSize.y);
}

bool WindowState::ApplyState(Window& window, ShowState target) {
  if (target == window.showState || window.IsChild() || !window.widget) return false;
  // The normal rectangle must be saved before the state changes. managerNormal keeps the same
  // value as the place a window manager will restore, so a later edit of normalGeometry shows up
  // as a difference between the two.
  if (window.showState == ShowState::Normal) {
    WindowGeometry::RememberNormal(window);
    window.managerNormal = window.normalGeometry;
  }
  // Survives only a move to minimised, and is set when that move starts from maximised; reaching
  // normal or maximised clears it.
  window.restoreToMaximized =
      target == ShowState::Minimized && (window.restoreToMaximized || window.showState == ShowState::Maximized);
  const bool manager = X11Probe::WindowManagerRunning();
  // Asked before showState changes, so the window procedure answers WM_GETMINMAXINFO while the
  // record still holds the old state.
  const QRect maximized = target == ShowState::Maximized ? MaximizedRect(window) : QRect();
  window.showState = target;
  // A window manager answers later, so the target is kept for OnQtStateChange to wait for; without
  // one there is no answer to await.
  window.pendingState = manager ? std::optional<ShowState>(target) : std::nullopt;
  window.applyingGeometry = true;
  if (target != ShowState::Normal) FullScreenHint::Drop(window);
  window.widget->setWindowState(ToQt(target));
  // A window manager restores the place the window left by itself; asking for it as well makes
  // Qt's idea of the geometry run ahead of the manager's, and a later configure can be lost.
  if (target == ShowState::Normal && (!manager || window.normalGeometry != window.managerNormal))
    WindowGeometry::ApplyWindowRect(window, NormalOuterRect(window));
  // Without a window manager nobody else resizes a maximised window.
  if (target == ShowState::Maximized && !manager) WindowGeometry::ApplyWindowRect(window, maximized);
  window.applyingGeometry = false;
  return true;
}

bool WindowState::Hide(Window& window) {
  if (!(window.style & WS_VISIBLE)) return false;
  window.Call(WM_SHOWWINDOW, FALSE, 0);
  WINDOWPOS pos{window.hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER};
  window.Call(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  window.applyingGeometry = true;
  WindowGeometry::HideWidget(window);
  window.applyingGeometry = false;
  // pos.flags is passed on rather than the initial constant, so flag changes made by the window
  // procedure during WM_WINDOWPOSCHANGING reach the announcement.
  WindowGeometry::Announce(window, pos.flags);
  return true;
}

ShowState WindowState::WantedState(const Window& window, const Command& command) {
  switch (command.target) {
    case Target::Keep: return window.showState;
    case Target::Normal: return ShowState::Normal;
    case Target::Minimized: return ShowState::Minimized;
    case Target::Maximized: return ShowState::Maximized;
    case Target::Restore: break;
  }
  // After maximise and minimise, the first SW_RESTORE gives maximised again; ApplyState then
  // clears restoreToMaximized, so a second one gives normal.
  const bool toMax = window.showState == ShowState::Minimized && window.restoreToMaximized;
  return toMax ? ShowState::Maximized : ShowState::Normal;
}

BOOL WindowState::Show(Window& window, int cmd) {
  const Command& command = CommandFor(cmd);
  // Read before any message goes out, because it is both the return value and the test for which
  // steps below are needed.
  const bool wasVisible = window.style & WS_VISIBLE;
  if (!command.show) return Hide(window);
  if (!wasVisible) window.Call(WM_SHOWWINDOW, TRUE, 0);
  UINT flags = SWP_NOZORDER | (command.activate ? 0 : SWP_NOACTIVATE);
  if (ApplyState(window, WantedState(window, command))) flags |= kSwpStateChanged;
  if (!wasVisible) flags |= SWP_SHOWWINDOW;
  // SW_SHOW on a visible window sets neither flag, so it sends no messages and just returns true.
  if (flags & (SWP_SHOWWINDOW | kSwpStateChanged)) {
    WINDOWPOS pos{window.hwnd, nullptr, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE};
    window.Call(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    window.applyingGeometry = true;
    if (!wasVisible) WindowGeometry::ShowWidget(window, command.activate);
    window.applyingGeometry = false;
    WindowGeometry::Announce(window, flags);
  }
  // A window that was hidden got its activation request through ShowWidget, so only one that was
  // already visible is handled here.
  if (wasVisible && command.activate && (flags & kSwpStateChanged)) Activate(window);
  return wasVisible;
}

// A window already shown is activated only when the command also changes its state (restoring or
// maximising it): SW_SHOW on a shown window does nothing at all, so a program may call it from
// its own activation handler without pulling the activation back from the window the user chose.
// A minimised window stays in the taskbar.
void WindowState::Activate(Window& window) {
  if (window.IsChild() || !window.widget || window.showState == ShowState::Minimized) return;
  if (window.widget->isActiveWindow()) return;
  window.widget->raise();
  window.widget->activateWindow();
}

void WindowState::OnQtStateChange(Window& window) {
  if (window.applyingGeometry || !window.widget || window.IsChild()) return;
  const ShowState now = FromQt(window.widget->windowState());
  // While a requested state is pending, reports of other states are taken as stale and dropped.
  // The matching report ends the wait and is not announced, since Show handles the announcement
  // for its own changes.
  if (window.pendingState) {
    if (now == *window.pendingState) window.pendingState.reset();
    return;
  }
  if (now == window.showState) return;
  // The change did not go through ApplyState, so the way back to maximised is worked out here from
  // the old state, before showState is overwritten.
  window.restoreToMaximized = now == ShowState::Minimized && window.showState == ShowState::Maximized;
  window.showState = now;
  WindowGeometry::Announce(window, SWP_NOZORDER | SWP_NOACTIVATE | kSwpStateChanged);
}

void WindowState::GetPlacement(const Window& window, WINDOWPLACEMENT* placement) {
  placement->length = sizeof(WINDOWPLACEMENT);
  placement->flags = window.restoreToMaximized && window.showState == ShowState::Minimized ? WPF_RESTORETOMAXIMIZED : 0;
  placement->showCmd = window.showState == ShowState::Minimized   ? SW_SHOWMINIMIZED
                       : window.showState == ShowState::Maximized ? SW_SHOWMAXIMIZED
                                                                  : SW_SHOWNORMAL;
  placement->ptMinPosition = POINT{-1, -1};
  placement->ptMaxPosition = POINT{-1, -1};
  // A normal window may have moved since normalGeometry was saved, so its live geometry is used;
  // otherwise the saved rectangle is. With a work area starting at (0, 32), an outer corner at
  // (100, 132) is reported as (100, 100).
  QRect normal = window.showState == ShowState::Normal && window.widget
                     ? window.widget->geometry().marginsAdded(WindowGeometry::FrameMargins(window))
                     : NormalOuterRect(window);
  // Top-level windows other than tool windows report work-area coordinates.
  if (!(window.exStyle & WS_EX_TOOLWINDOW)) normal.translate(-WorkArea(window).topLeft());
  placement->rcNormalPosition = ToRect(normal);
}

void WindowState::SetPlacement(Window& window, const WINDOWPLACEMENT& placement) {
  QRect outer = ToQRect(placement.rcNormalPosition);
  if (!(window.exStyle & WS_EX_TOOLWINDOW)) outer.translate(WorkArea(window).topLeft());
  const QRect normal = outer.marginsRemoved(WindowGeometry::FrameMargins(window));
  // Set before Show, because ApplyState keeps an existing flag when the target is minimised. A
  // placement without the flag leaves the old value alone.
  if (placement.flags & WPF_RESTORETOMAXIMIZED) window.restoreToMaximized = true;
  const int cmd = static_cast<int>(placement.showCmd);
  // Needed before Show: a return from maximised or minimised to normal takes its rectangle from
  // here.
  window.normalGeometry = normal;
  // Only a window that stays normal is moved: a move sent just before a maximise or minimise
  // races the window manager's own configure, which may then be lost.
  const bool staysNormal = window.showState == ShowState::Normal &&
                           (!CommandFor(cmd).show || WantedState(window, CommandFor(cmd)) == ShowState::Normal);
  // A hiding command on a normal window also counts as staying normal, so the new rectangle is
  // applied before the window disappears.
  if (staysNormal) {
    WindowGeometry::SetPos(window, nullptr, outer.x(), outer.y(), outer.width(), outer.height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Show(window, cmd);
  // ApplyState has overwritten it if Show left the normal state, so the requested rectangle is put
  // back. It then differs from managerNormal, which makes a later restore move the window there
  // explicitly.
  window.normalGeometry = normal;  // leaving the normal state remembered where the window was
}

}  // namespace win32
