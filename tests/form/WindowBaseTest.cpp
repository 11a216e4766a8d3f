// The skinned window base on a private display: how a window's message rows stand to the library's
// own handling, and the window-thread check, which these tests build in (they link the copy of the
// program that checks threads).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "form/CXMLWnd.h"
#include "qt/QtBridge.h"

namespace {

// Records what its rows saw; each test gives the rows it needs.
class ProbeWindow : public CXMLWnd {
 public:
  explicit ProbeWindow(std::span<const MessageRow> rows) : CXMLWnd(L"Probe.xml", {}, rows) {}

  static void Record(CXMLWnd& window, WPARAM, LPARAM) { static_cast<ProbeWindow&>(window).calls++; }

  int calls = 0;
};

class WindowBase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    skin_ = std::filesystem::temp_directory_path() / ("form-tests-" + std::to_string(getpid()));
    std::filesystem::create_directories(skin_);
    std::ofstream(skin_ / "Probe.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Window size=\"200,100\"><VerticalLayout/></Window>";
    CPaintManagerUI::SetResourcePath(skin_.wstring().c_str());
  }

  static void TearDownTestSuite() { std::filesystem::remove_all(skin_); }

  static HWND Open(ProbeWindow& window) { return window.Create(NULL, L"Probe", WS_OVERLAPPEDWINDOW, 0); }

  static inline std::filesystem::path skin_;
};

struct TurnCase {
  const char* name;
  UINT uMsg;
  CXMLWnd::Turn turn;
  bool windowSurvives;  // the library closes the window on WM_CLOSE; a row instead of it does not
  bool answerIsZero;
};

const TurnCase kTurns[] = {
    {"AfterLibrary", WM_CLOSE, CXMLWnd::Turn::kAfterLibrary, false, true},
    {"BeforeLibrary", WM_CLOSE, CXMLWnd::Turn::kBeforeLibrary, false, true},
    {"InsteadOfLibrary", WM_CLOSE, CXMLWnd::Turn::kInsteadOfLibrary, true, true},
    // A frameless window answers WM_NCACTIVATE with TRUE.
    {"AfterLibraryKeepsItsAnswer", WM_NCACTIVATE, CXMLWnd::Turn::kAfterLibrary, true, false},
    {"AfterLibraryAnswerZero", WM_NCACTIVATE, CXMLWnd::Turn::kAfterLibraryAnswerZero, true, true},
};

class MessageTurns : public WindowBase, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(MessageTurns, TheRowRunsOnceAndTheLibrarySeesTheMessageAsItsTurnSays) {
  const TurnCase& c = GetParam();
  const CXMLWnd::MessageRow rows[] = {{c.uMsg, &ProbeWindow::Record, c.turn}};
  ProbeWindow window(rows);
  HWND hwnd = Open(window);
  ASSERT_TRUE(hwnd);
  const LRESULT answer = SendMessageW(hwnd, c.uMsg, 0, 0);
  EXPECT_EQ(1, window.calls);
  EXPECT_EQ(c.windowSurvives, IsWindow(hwnd) != FALSE);
  EXPECT_EQ(c.answerIsZero, answer == 0) << answer;
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

INSTANTIATE_TEST_SUITE_P(Turns, MessageTurns, ::testing::ValuesIn(kTurns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowBase, ARowForARangeOfMessagesTakesEveryMessageInIt) {
  const CXMLWnd::MessageRow rows[] = {{WM_KEYFIRST, &ProbeWindow::Record, CXMLWnd::Turn::kAfterLibrary, WM_KEYLAST}};
  ProbeWindow window(rows);
  HWND hwnd = Open(window);
  ASSERT_TRUE(hwnd);
  for (UINT msg : {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_MOUSEMOVE}) SendMessageW(hwnd, msg, 'A', 0);
  EXPECT_EQ(4, window.calls);
  DestroyWindow(hwnd);
}

using WindowBaseDeathTest = WindowBase;

TEST_F(WindowBaseDeathTest, AMessageHandledOffTheWindowThreadStopsTheProgram) {
  ProbeWindow window({});
  HWND hwnd = Open(window);
  ASSERT_TRUE(hwnd);
  EXPECT_EQ(0, window.HandleMessage(WM_NULL, 0, 0)) << "the window's own thread goes on";
  EXPECT_DEATH(std::thread([&window] { window.HandleMessage(WM_NULL, 0, 0); }).join(), "off the window thread");
  DestroyWindow(hwnd);
}

// The engine's callbacks run on its own UI thread under the real engine: window code reached from
// one directly is a breach, while a message sent from one runs as the window's own thread.
TEST_F(WindowBaseDeathTest, AWindowReachedFromAnEngineCallbackOnlyThroughAMessage) {
  const CXMLWnd::MessageRow rows[] = {{WM_USER, &ProbeWindow::Record}};
  ProbeWindow window(rows);
  HWND hwnd = Open(window);
  ASSERT_TRUE(hwnd);
  {
    const win32qt::EngineCallbackScope inACallback;
    EXPECT_NE(GetWindowThreadProcessId(hwnd, nullptr), GetCurrentThreadId());
    SendMessageW(hwnd, WM_USER, 0, 0);
  }
  EXPECT_EQ(1, window.calls);
  EXPECT_DEATH(
      {
        const win32qt::EngineCallbackScope inACallback;
        window.HandleMessage(WM_USER, 0, 0);
      },
      "off the window thread");
  DestroyWindow(hwnd);
}

}  // namespace
