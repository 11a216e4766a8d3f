// Which profile names are accepted, and how a profile marks what the player sees.
#include <gtest/gtest.h>

#include <string>

#include "config/Profile.h"

namespace {

// Checks Profile from two sides: a table of names goes through IsValidName, and a separate test
// selects a profile and looks at the text Marked returns. The selection outlives the call that
// makes it and is shared by the static calls, so the second test ends by selecting the empty name
// again.
struct NameCase {
  const char* name;
  std::wstring profile;
  bool valid;
};

// 32 characters pass and 33 fail. The Nul row gives its length, 3, because a plain literal would
// end at the null and leave the valid name "a".
const NameCase kNameCases[] = {
    {"Plain", L"second", true},
    {"EveryKindOfCharacter", L"Alt-2_main", true},
    {"Digits", L"2", true},
    {"ThirtyTwo", std::wstring(32, L'a'), true},
    {"Empty", L"", false},
    {"ThirtyThree", std::wstring(33, L'a'), false},
    {"AThousand", std::wstring(1000, L'a'), false},
    {"ParentFolder", L"..", false},
    {"Dot", L".", false},
    {"Slash", L"a/b", false},
    {"Backslash", L"a\\b", false},
    {"Nul", std::wstring(L"a\0b", 3), false},
    {"Space", L"my alt", false},
    {"Newline", L"alt\n", false},
    {"NonAsciiLetter", L"caf\u00e9", false},
    {"DashInside", L"alt-2", true},
    {"LooksLikeASwitch", L"-reverse", false},
    {"LooksLikeALongSwitch", L"--help", false},
    {"Tilde", L"~", false},
};

class ProfileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProfileName, IsAcceptedOnlyAsOnePlainFolderName) {
  EXPECT_EQ(GetParam().valid, Profile::IsValidName(GetParam().profile));
}

INSTANTIATE_TEST_SUITE_P(Names, ProfileName, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileMark, TheDefaultProfileLeavesTextAloneAndANamedOneAddsItsName) {
  Profile::Select(L"");
  EXPECT_EQ(L"Varnholt", Profile::Marked(L"Varnholt"));
  Profile::Select(L"second");
  EXPECT_EQ(L"Varnholt (second)", Profile::Marked(L"Varnholt"));
  EXPECT_EQ(L"second", Profile::Name());
  Profile::Select(L"");
}

}  // namespace
