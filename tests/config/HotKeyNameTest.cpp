// Hot key names as players write them in the settings file.
#include <gtest/gtest.h>

#include "config/HotKeyName.h"

namespace {

// Checks hot key text in both directions. A table of good and bad names goes through Parse, which
// must give either modifiers with one key or the exact error text; a second list is parsed, turned
// back into text by Name and parsed again, and both parses must agree.
struct NameCase {
  const wchar_t* name;
  UINT modifiers;
  UINT key;              // 0: no hot key
  const wchar_t* error;  // empty: the name is good
};

// Case and spaces around the parts do not matter, and F9 may stand alone while B with only Shift
// is refused.
const NameCase kNames[] = {
    {L"Ctrl+Alt+B", MOD_CONTROL | MOD_ALT, 'B', L""},
    {L" control + shift + f12 ", MOD_CONTROL | MOD_SHIFT, VK_F12, L""},
    {L"Super+7", MOD_WIN, '7', L""},
    {L"F9", 0, VK_F9, L""},
    {L"Win+Alt+z", MOD_WIN | MOD_ALT, 'Z', L""},
    {L"NONE", 0, 0, L""},
    {L"Ctrl+Alt+Banana", 0, 0, L"unknown key name \"Banana\""},
    {L"Ctrl+Alt+F13", 0, 0, L"unknown key name \"F13\""},
    {L"Ctrl+Alt+F01", 0, 0, L"unknown key name \"F01\""},
    {L"Ctrl+Alt+", 0, 0, L"unknown key name \"\""},
    {L"Ctrl+Alt+\u00e9", 0, 0, L"unknown key name \"\u00e9\""},
    {L"Hyper+B", 0, 0, L"unknown modifier name \"Hyper\""},
    {L"Shift+B", 0, 0, L"\"B\" needs Ctrl, Alt or Win with it"},
    {L"", 0, 0, L"unknown key name \"\""},
};

TEST(HotKeyName, ParsesModifiersAndOneKeyOrSaysWhatIsWrong) {
  for (const NameCase& c : kNames) {
    const HotKeyName::Parsed parsed = HotKeyName::Parse(c.name);
    EXPECT_EQ(std::wstring(c.error), parsed.error) << testing::PrintToString(std::wstring(c.name));
    // NONE and a bad name both expect no hot key; only the empty error tells a deliberate none
    // from a mistake.
    EXPECT_EQ(c.key != 0, parsed.hotKey.has_value()) << testing::PrintToString(std::wstring(c.name));
    if (!parsed.hotKey) continue;
    EXPECT_EQ(c.modifiers, parsed.hotKey->modifiers);
    EXPECT_EQ(c.key, parsed.hotKey->key);
  }
}

// The menu shows the key by this name, and a player who copies it into the settings file gets the same key.
TEST(HotKeyName, NamesWhatItParsesSoThatTheNameReadsBack) {
  // Name uses its own order and spelling: "shift+ctrl+f1" comes back as "Ctrl+Shift+F1", and
  // "super" as "Win".
  const struct {
    const wchar_t* written;
    const wchar_t* shown;
  } cases[] = {
      {L"f12", L"F12"}, {L"shift+ctrl+f1", L"Ctrl+Shift+F1"}, {L"super+alt+b", L"Alt+Win+B"}, {L"Ctrl+7", L"Ctrl+7"}};
  for (const auto& c : cases) {
    const std::optional<HotKey> key = HotKeyName::Parse(c.written).hotKey;
    // Stops the test here on an empty result, because the lines below dereference it.
    ASSERT_TRUE(key) << testing::PrintToString(std::wstring(c.written));
    EXPECT_EQ(std::wstring(c.shown), HotKeyName::Name(*key));
    const std::optional<HotKey> again = HotKeyName::Parse(HotKeyName::Name(*key)).hotKey;
    ASSERT_TRUE(again);
    EXPECT_EQ(key->modifiers, again->modifiers);
    EXPECT_EQ(key->key, again->key);
  }
}

}  // namespace
