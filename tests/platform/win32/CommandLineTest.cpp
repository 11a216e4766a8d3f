// The command line as one text and back: what CommandLineToArgvW makes of the lines Windows
// programs get, and that the line this layer builds from the process's arguments splits back into
// exactly those arguments.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLineText.h"

namespace {

std::vector<std::wstring> Split(const std::wstring& line) {
  int count = -1;
  LPWSTR* argv = CommandLineToArgvW(line.c_str(), &count);
  EXPECT_NE(nullptr, argv);
  if (!argv) return {};
  std::vector<std::wstring> arguments(argv, argv + count);
  EXPECT_EQ(nullptr, argv[count]) << "the array ends with a null pointer";
  EXPECT_EQ(nullptr, LocalFree(argv));
  return arguments;
}

struct SplitCase {
  const char* name;
  std::wstring line;
  std::vector<std::wstring> arguments;
};

// The C runtime's rules: blanks separate, quotes group, backslashes count only before a quote;
// the program name takes no escapes.
const SplitCase kSplitCases[] = {
    {"Plain", L"prog a b", {L"prog", L"a", L"b"}},
    {"ExtraBlanks", L"prog \t a   b  ", {L"prog", L"a", L"b"}},
    {"QuotedProgram", L"\"C:\\Program Files\\p.exe\" x", {L"C:\\Program Files\\p.exe", L"x"}},
    {"QuotedSpace", L"p \"a b\" c", {L"p", L"a b", L"c"}},
    {"QuoteInsideAWord", L"p a\"b c\"d", {L"p", L"ab cd"}},
    {"EmptyQuoted", L"p \"\" x", {L"p", L"", L"x"}},
    {"EscapedQuote", L"p a\\\"b", {L"p", L"a\"b"}},
    {"BackslashesNotBeforeAQuote", L"p a\\\\b\\", {L"p", L"a\\\\b\\"}},
    {"EvenBackslashesThenQuote", L"p \"a\\\\\" b", {L"p", L"a\\", L"b"}},
    {"OddBackslashesThenQuote", L"p \"a\\\\\\\" b\"", {L"p", L"a\\\" b"}},
    {"DoubledQuoteInsideQuotes", L"p \"a\"\"b\"", {L"p", L"a\"b"}},
    {"UnclosedQuote", L"p \"a b", {L"p", L"a b"}},
    {"Wide", L"p --profile=\u5fae\u7aef", {L"p", L"--profile=\u5fae\u7aef"}},
};

class CommandLineToArgv : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineToArgv, SplitsAsTheCRuntimeDoes) { EXPECT_EQ(GetParam().arguments, Split(GetParam().line)); }

INSTANTIATE_TEST_SUITE_P(Lines, CommandLineToArgv, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever a shell can pass in argv comes back unchanged, so a name with a quote or backslash in
// it never turns into another, valid name on the way.
TEST(CommandLineJoin, EveryArgumentComesBackExactly) {
  const std::vector<std::wstring> arguments = {
      L"/usr/bin/tessvane", L"plain",     L"",       L"two words", L"\"second\"", L"a\\\"b",        L"end\\",
      L"end\\\\",           L"tab\there", L"\\\\\"", L"\"",        L"a\nb",       L"--profile=x y",
  };
  EXPECT_EQ(arguments, win32::CommandLineText::Split(win32::CommandLineText::Join(arguments)));
  EXPECT_EQ(arguments, Split(win32::CommandLineText::Join(arguments)));
}

TEST(CommandLineToArgv, AnEmptyLineGivesTheExecutableAndNoCountPointerIsRefused) {
  const std::vector<std::wstring> arguments = Split(L"");
  ASSERT_EQ(1u, arguments.size());
  EXPECT_NE(std::wstring::npos, arguments.front().find(L"win32_bare_tests")) << arguments.front();
  EXPECT_EQ(nullptr, CommandLineToArgvW(L"p a", nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}

// The test runner records its own arguments, as main does for the program.
TEST(GetCommandLine, StartsWithTheProgramAndIsTheSameTextEveryTime) {
  const LPWSTR line = GetCommandLineW();
  EXPECT_EQ(line, GetCommandLineW());
  EXPECT_NE(std::wstring::npos, std::wstring(line).find(L"win32_bare_tests")) << line;
}

}  // namespace
