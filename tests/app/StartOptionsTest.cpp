// What the command line asks of the program: a profile, help, the version, or a refusal; and what
// it leaves to the browser engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartOptions.h"

namespace {

using Action = StartOptions::Action;

// One command line and what Parse must make of it. An empty says means that no refusal text is
// expected at all.
struct OptionsCase {
  const char* name;
  std::vector<std::wstring> arguments;
  Action action;
  std::wstring profile;
  // A part of the refusal the player reads.
  std::string says;
};

// Order decides several rows. After "--" nothing is read, so the bad name "../x" neither sets a
// profile nor is refused. "--help" wins over a bad name that follows it, but directly after
// "--profile" it is taken as the name and refused. The escape character comes back as "?", so a
// quoted name cannot send control sequences to the player's terminal.
const OptionsCase kOptionsCases[] = {
    {"Nothing", {}, Action::kRun, L"", ""},
    {"ProfileAsTwoArguments", {L"--profile", L"second"}, Action::kRun, L"second", ""},
    {"ProfileWithEquals", {L"--profile=second"}, Action::kRun, L"second", ""},
    {"EngineSwitchesAroundIt", {L"--lang=de", L"--profile", L"alt_2", L"--disable-gpu"}, Action::kRun, L"alt_2", ""},
    {"EngineSwitchesAlone", {L"--disable-gpu", L"--remote-debugging-port=9222"}, Action::kRun, L"", ""},
    {"AfterTheEndOfSwitches", {L"--", L"--profile", L"../x"}, Action::kRun, L"", ""},
    {"Help", {L"--help"}, Action::kHelp, L"", ""},
    {"ShortHelp", {L"-h"}, Action::kHelp, L"", ""},
    {"Version", {L"--version"}, Action::kVersion, L"", ""},
    {"HelpBeforeABadName", {L"--help", L"--profile", L".."}, Action::kHelp, L"", ""},
    {"ParentFolder", {L"--profile", L".."}, Action::kRefuse, L"", "\"..\" is not a profile name"},
    {"Slash", {L"--profile=a/b"}, Action::kRefuse, L"", "\"a/b\" is not a profile name"},
    {"EmptyWithEquals", {L"--profile="}, Action::kRefuse, L"", "\"\" is not a profile name"},
    {"EmptyArgument", {L"--profile", L""}, Action::kRefuse, L"", "\"\" is not a profile name"},
    {"Missing", {L"--profile"}, Action::kRefuse, L"", "--profile needs a name"},
    {"ControlCharacter", {L"--profile", L"a\x1b[2Jb"}, Action::kRefuse, L"", "\"a?[2Jb\" is not"},
    {"AThousandCharacters",
     {L"--profile", std::wstring(1000, L'x')},
     Action::kRefuse,
     L"",
     "... (1000 characters)\" is not"},
    {"ASwitchAsTheName", {L"--profile", L"--help"}, Action::kRefuse, L"", "\"--help\" is not a profile name"},
    {"Twice", {L"--profile", L"a", L"--profile=b"}, Action::kRefuse, L"", "more than once"},
};

class CommandLine : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(CommandLine, AsksForWhatThePlayerTyped) {
  const StartOptions options = StartOptions::Parse(GetParam().arguments);
  EXPECT_EQ(GetParam().action, options.action);
  EXPECT_EQ(GetParam().profile, options.profile);
  // The empty text needs its own exact comparison: find("") succeeds at position 0 of any string,
  // so the search below would accept an unwanted refusal.
  if (GetParam().says.empty()) {
    EXPECT_EQ("", options.refusal);
    return;
  }
  EXPECT_NE(std::string::npos, options.refusal.find(GetParam().says)) << options.refusal;
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine, ::testing::ValuesIn(kOptionsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A refusal quotes at most the start of what was typed, so the rule stays on the player's screen.
TEST(CommandLineRefusal, KeepsALongNameShortAndSaysTheRule) {
  // The name alone has 1000 characters, so a refusal under 200 can only be quoting a part of it,
  // with the rule still to fit in the same space.
  const StartOptions options = StartOptions::Parse({L"--profile", std::wstring(1000, L'x')});
  EXPECT_LT(options.refusal.size(), 200u) << options.refusal;
  EXPECT_NE(std::string::npos, options.refusal.find("1 to 32 letters")) << options.refusal;
}

}  // namespace
