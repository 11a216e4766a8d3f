// What the boss key asks of the game window, as states and the events that move between them;
// pure, any thread. The game window owns one and carries out the actions each event returns.
#pragma once

class BossKeyStates {
 public:
  enum class State {
    kShown,
    kInTray,     // hidden behind the notification-area icon
    kMinimised,  // hidden by minimising, where no notification area took the icon
  };

  enum class Event {
    kButton,        // the title bar's boss key button: hide
    kHotKey,        // the hot key, which this window holds: hide or show, and tell the other copies
    kCopyHidesAll,  // another copy's hot key hid its game: hide this one too
    kCopyShowsAll,  // another copy's hot key brought its game back: so does this one
    kTrayClick,     // a left click or double click on the icon
    kRestored,      // the window manager gave the window back (the taskbar button): shown unminimised or activated
    kOwnMinimise,   // the window was minimised, by its own button, the window manager or the boss key
    kNoTray,        // the icon could not be added: no notification area
  };

  // What the window does, one bit each; a set of them is carried out in this order.
  enum Action : unsigned {
    kLeaveFullScreen = 1u << 0,
    kTellCopiesHide = 1u << 1,
    kTellCopiesShow = 1u << 2,
    kApplySound = 1u << 3,  // silent while hidden, as the player wants it while shown
    kHideToTray = 1u << 4,
    kMinimise = 1u << 5,
    kShowWindow = 1u << 6,
    kRemoveTrayIcon = 1u << 7,
  };
  using Actions = unsigned;

  // Moves on to the state `event` leads to and returns what the window must do about it; an
  // event the state has no answer to changes nothing and asks for nothing.
  Actions On(Event event);

  State state() const { return m_state; }
  bool Hidden() const { return m_state != State::kShown; }

 private:
  State m_state = State::kShown;
};
