// Handing addresses to the system's browser: which pop-up targets may reach the shell, and the
// operator's pages opened by the system's handler first, the old browser only when it fails.
#include <gtest/gtest.h>

#include <string>

#include "client/SystemBrowser.h"
#include "support/FakeOpener.h"
#include "support/WaitUntil.h"

namespace {

using testsupport::FakeOpener;
using Calls = FakeOpener::Calls;

struct AddressCase {
  const char* name;
  const wchar_t* address;
  bool expected;
};

const AddressCase kShellCases[] = {
    {"Http", L"http://varnholt.example/recover", true},
    {"Https", L"https://varnholt.example/pay?x=1", true},
    {"Mailto", L"mailto:support@varnholt.example", true},
    {"UpperCaseScheme", L"HTTPS://varnholt.example/", true},
    {"File", L"file:///etc/passwd", false},
    {"Javascript", L"javascript:alert(1)", false},
    {"Smb", L"smb://server/share/tool.exe", false},
    {"UncShare", L"\\\\server\\share\\tool.exe", false},
    {"LeadingDash", L"--help", false},
    {"Relative", L"recover.html", false},
    {"Data", L"data:text/html,<script>alert(1)</script>", false},
    {"Empty", L"", false},
};

class ShellAddressTable : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ShellAddressTable, OnlyWebAndMailAddressesReachTheShell) {
  EXPECT_EQ(GetParam().expected, IsShellSafeAddress(GetParam().address));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellAddressTable, ::testing::ValuesIn(kShellCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Long enough for a program started late, or twice, to have written its call.
constexpr std::chrono::milliseconds kNothingMoreSpan{2000};

// An operator's page with a path and a query, each of which must arrive as part of one argument.
const wchar_t kPageAddress[] = L"http://www.varnholt.example/media.php?s=/Pay/index.html";

std::string Utf8(const std::wstring& text) {
  return std::string(text.begin(), text.end());  // the addresses are ASCII
}

struct OpenCase {
  const char* name;
  int xdg_open_exit;
  size_t iexplore_calls;
};

const OpenCase kOpenCases[] = {
    {"HandlerAcceptsNoFallback", 0, 0},
    {"HandlerFailsOneFallback", 1, 1},
    {"HandlerFailsDifferentlyOneFallback", 4, 1},
};

class OpenWebPageTable : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenWebPageTable, TriesTheOldBrowserOnlyWhenTheHandlerFails) {
  FakeOpener opener(GetParam().xdg_open_exit);
  opener.AddProgram("iexplore");

  OpenWebPage(kPageAddress);

  const std::string address = Utf8(kPageAddress);
  const Calls handler{{address}};
  const Calls fallback(GetParam().iexplore_calls, {address});
  // The old browser is started, not waited for: its call shows up a moment later, and a second
  // start of either program later still.
  EXPECT_TRUE(testsupport::WaitUntil(
      [&] { return opener.CallsOf("xdg-open") == handler && opener.CallsOf("iexplore") == fallback; }));
  EXPECT_TRUE(testsupport::HoldsFor(
      [&] { return opener.CallsOf("xdg-open") == handler && opener.CallsOf("iexplore") == fallback; },
      kNothingMoreSpan))
      << ::testing::PrintToString(opener.CallsOf("xdg-open")) << " "
      << ::testing::PrintToString(opener.CallsOf("iexplore"));
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenWebPageTable, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
