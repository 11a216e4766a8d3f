// The boss key as the player and the other copies drive it: each case is a sequence of events, with
// what the game window must do after each, in the order it does it, and where the boss key ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/BossKeyStates.h"

namespace {

using Event = BossKeyStates::Event;
using State = BossKeyStates::State;

// The actions of a set by name, in the order the window carries them out.
std::string Names(BossKeyStates::Actions actions) {
  // Names walks this table rather than the bits, so the text comes out in row order and the
  // expected strings below must list their actions in that same order. A new action needs a row
  // here, or it stays out of the text and a set holding it alone reads as "nothing".
  static const std::pair<BossKeyStates::Action, const char*> kNames[] = {
      {BossKeyStates::kLeaveFullScreen, "LeaveFullScreen"}, {BossKeyStates::kTellCopiesHide, "TellCopiesHide"},
      {BossKeyStates::kTellCopiesShow, "TellCopiesShow"},   {BossKeyStates::kApplySound, "ApplySound"},
      {BossKeyStates::kHideToTray, "HideToTray"},           {BossKeyStates::kMinimise, "Minimise"},
      {BossKeyStates::kShowWindow, "ShowWindow"},           {BossKeyStates::kRemoveTrayIcon, "RemoveTrayIcon"},
  };
  std::string names;
  for (const auto& [action, name] : kNames) {
    if (!(actions & action)) continue;
    // The space goes before each name but the first, so the text matches the expected strings with
    // none at either end.
    names += names.empty() ? "" : " ";
    names += name;
  }
  return names.empty() ? "nothing" : names;
}

// The hide that tells no other copy, as the button and another copy's word ask for it. The hot
// key's hide has TellCopiesHide in the middle, so its steps spell the whole set out.
const char kHide[] = "LeaveFullScreen ApplySound HideToTray";
const char kShowFromTray[] = "ApplySound ShowWindow RemoveTrayIcon";

struct Step {
  Event event;
  // Compared as a whole with the text from Names, so an action too many fails the step just as a
  // missing one does.
  const char* actions;
};

struct Scenario {
  const char* name;
  std::vector<Step> steps;
  State end;
};

// The same event can ask for different things by state: kRestored gives "ApplySound" once kNoTray
// has turned the hide into a minimise, but "nothing" while the game is in the tray or was never
// hidden.
const Scenario kScenarios[] = {
    {"TheButtonHidesBehindTheIconAndAClickOnItBringsTheGameBack",
     {{Event::kButton, kHide}, {Event::kTrayClick, kShowFromTray}},
     State::kShown},
    {"TheHotKeyHidesAndShowsAndEveryPressTellsTheCopies",
     {{Event::kHotKey, "LeaveFullScreen TellCopiesHide ApplySound HideToTray"},
      {Event::kHotKey, "TellCopiesShow ApplySound ShowWindow RemoveTrayIcon"}},
     State::kShown},
    {"TheHoldersOwnWordToTheCopiesReachesItAndChangesNothing",
     {{Event::kHotKey, "LeaveFullScreen TellCopiesHide ApplySound HideToTray"},
      {Event::kCopyHidesAll, "nothing"},
      {Event::kHotKey, "TellCopiesShow ApplySound ShowWindow RemoveTrayIcon"},
      {Event::kCopyShowsAll, "nothing"}},
     State::kShown},
    {"AnotherCopysPressesHideAndShowThisGameWithoutTellingAnyone",
     {{Event::kCopyHidesAll, kHide}, {Event::kCopyShowsAll, kShowFromTray}},
     State::kShown},
    {"WithoutANotificationAreaTheGameIsMinimisedAndTheTaskbarButtonEndsTheHide",
     {{Event::kButton, kHide},
      {Event::kNoTray, "Minimise"},
      {Event::kOwnMinimise, "nothing"},
      {Event::kTrayClick, "nothing"},
      {Event::kRestored, "ApplySound"}},
     State::kShown},
    {"TheHotKeyBringsBackAMinimisedGameWithNoIconToRemove",
     {{Event::kHotKey, "LeaveFullScreen TellCopiesHide ApplySound HideToTray"},
      {Event::kNoTray, "Minimise"},
      {Event::kHotKey, "TellCopiesShow ApplySound ShowWindow"}},
     State::kShown},
    {"AGameThePlayerMinimisedKeepsItsSoundAndStaysShown",
     {{Event::kOwnMinimise, "nothing"}, {Event::kRestored, "nothing"}},
     State::kShown},
    {"AHiddenGameIgnoresTheButtonActivationsAndAMissingTrayAfterTheFact",
     {{Event::kButton, kHide},
      {Event::kButton, "nothing"},
      {Event::kRestored, "nothing"},
      {Event::kOwnMinimise, "nothing"},
      {Event::kCopyHidesAll, "nothing"}},
     State::kInTray},
    {"AShownGameIgnoresIconClicksShowWordsAndTrayNews",
     {{Event::kTrayClick, "nothing"}, {Event::kCopyShowsAll, "nothing"}, {Event::kNoTray, "nothing"}},
     State::kShown},
};

class BossKeyScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(BossKeyScenario, EachEventAsksForTheseActions) {
  // A new object for each scenario, carried through its steps: On returns the actions and also
  // moves the state that the next step starts from.
  BossKeyStates bossKey;
  int n = 0;
  for (const Step& step : GetParam().steps) {
    EXPECT_EQ(step.actions, Names(bossKey.On(step.event))) << "step " << ++n;
    EXPECT_EQ(bossKey.Hidden(), bossKey.state() != State::kShown);
  }
  // Hidden() is true of every state but kShown, so only this comparison tells which hidden state a
  // scenario ends in.
  EXPECT_EQ(GetParam().end, bossKey.state());
}

// GoogleTest takes only letters, digits and underscores in these names, and no duplicates.
INSTANTIATE_TEST_SUITE_P(BossKey, BossKeyScenario, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
