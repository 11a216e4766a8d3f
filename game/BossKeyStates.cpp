#include "game/BossKeyStates.h"

namespace {

using State = BossKeyStates::State;
using Event = BossKeyStates::Event;
using Actions = BossKeyStates::Actions;

// Hiding silences the game before it goes, so its music never plays on behind the player's back;
// showing clears the hidden state first, so the activation that showing brings lays it out.
constexpr Actions kHide = BossKeyStates::kLeaveFullScreen | BossKeyStates::kApplySound | BossKeyStates::kHideToTray;
constexpr Actions kShowFromTray =
    BossKeyStates::kApplySound | BossKeyStates::kShowWindow | BossKeyStates::kRemoveTrayIcon;
constexpr Actions kShowMinimised = BossKeyStates::kApplySound | BossKeyStates::kShowWindow;

struct Row {
  State from;
  Event event;
  State to;
  Actions actions;
};

// A game already as an event asks stays as it is: the holder's own word to the copies reaches it
// too, and so does a stray icon message. Its own minimise never ends a hide, and a game minimised by
// the player keeps its sound, as a minimised browser does.
constexpr Row kRows[] = {
    {State::kShown, Event::kButton, State::kInTray, kHide},
    {State::kShown, Event::kHotKey, State::kInTray, kHide | BossKeyStates::kTellCopiesHide},
    {State::kShown, Event::kCopyHidesAll, State::kInTray, kHide},
    {State::kInTray, Event::kNoTray, State::kMinimised, BossKeyStates::kMinimise},
    {State::kInTray, Event::kHotKey, State::kShown, kShowFromTray | BossKeyStates::kTellCopiesShow},
    {State::kInTray, Event::kCopyShowsAll, State::kShown, kShowFromTray},
    {State::kInTray, Event::kTrayClick, State::kShown, kShowFromTray},
    {State::kMinimised, Event::kHotKey, State::kShown, kShowMinimised | BossKeyStates::kTellCopiesShow},
    {State::kMinimised, Event::kCopyShowsAll, State::kShown, kShowMinimised},
    // The taskbar button brought the game back: the window manager has shown it already.
    {State::kMinimised, Event::kRestored, State::kShown, BossKeyStates::kApplySound},
};

}  // namespace

Actions BossKeyStates::On(Event event) {
  for (const Row& row : kRows) {
    if (row.from != m_state || row.event != event) continue;
    m_state = row.to;
    return row.actions;
  }
  return 0;
}
