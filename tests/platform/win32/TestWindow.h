// Windows whose procedure records every message it gets, for tests on the GUI thread. A TestWindow
// owns its window (destroyed with it unless the test destroyed it already) and shares a log with
// the other windows of its test; WindowTest is the fixture that holds both.
//
//   class Sequences : public WindowTest<> {};
//   TEST_F(Sequences, ShowSendsShowWindow) {
//     TestWindow& w = Open("w", {.style = WS_POPUP});
//     ASSERT_TRUE(w.Handle());
//     ShowWindow(w.Handle(), SW_SHOW);
//     EXPECT_TRUE(SameSequence(w.Messages({WM_SHOWWINDOW}), {Sent(WM_SHOWWINDOW, TRUE)}));
//   }
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// How a message reached the window procedure: sent (called directly, whoever asked) or posted
// (taken from the queue and dispatched).
enum class Delivery { Sent, Posted };

struct LoggedMessage {
  std::string window;  // the TestWindow's label
  Delivery delivery;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

using MessageLog = std::vector<LoggedMessage>;

// One message of an expected sequence, as Wine's message tests write them: which window (any when
// empty), which message, sent or posted, and the wParam where it matters.
struct Expected {
  std::string window;
  UINT message;
  Delivery delivery;
  std::optional<WPARAM> wParam;
};

Expected Sent(UINT message, std::optional<WPARAM> wParam = std::nullopt);
Expected Posted(UINT message, std::optional<WPARAM> wParam = std::nullopt);
Expected Sent(std::string window, UINT message, std::optional<WPARAM> wParam = std::nullopt);

// Whether `got` is `want` message by message; on a mismatch, both sequences are shown.
testing::AssertionResult SameSequence(const std::vector<LoggedMessage>& got, const std::vector<Expected>& want);

class TestWindow {
 public:
  // Answers a message instead of DefWindowProc when it returns a value.
  using Hook = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

  TestWindow(std::string label, std::shared_ptr<MessageLog> log, Hook hook = {});
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  // Creates the window; Handle() stays null when creation failed.
  HWND Create(DWORD style, DWORD exStyle, int x, int y, int width, int height, HWND parent = nullptr);
  HWND Handle() const { return hwnd_; }
  HWND HandleDuringCreate() const { return seen_; }
  const std::shared_ptr<MessageLog>& Log() const { return log_; }
  // This window's messages whose ids are in `keep`, in order.
  std::vector<LoggedMessage> Messages(const std::vector<UINT>& keep) const;
  std::optional<LoggedMessage> Last(UINT message) const;
  size_t Count(UINT message) const;

 private:
  static void RegisterOnce();
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  std::string label_;
  std::shared_ptr<MessageLog> log_;
  Hook hook_;
  HWND hwnd_ = nullptr;
  HWND seen_ = nullptr;
};

// Every window's messages in the log whose ids are in `keep`, in order.
std::vector<LoggedMessage> Sequence(const MessageLog& log, const std::vector<UINT>& keep);

// What Open makes: a window of the test's log at x, y (screen, or the parent's client area).
struct WindowSpec {
  DWORD style = WS_POPUP | WS_VISIBLE;
  DWORD exStyle = 0;
  int x = 100, y = 100, width = 300, height = 200;
  HWND parent = nullptr;
  TestWindow::Hook hook = {};
};

// A test's message log and the windows it opens, destroyed (newest first) with the fixture.
// `Base` is testing::Test or a parameterised test's base.
template <typename Base = testing::Test>
class WindowTest : public Base {
 protected:
  ~WindowTest() override {
    while (!windows_.empty()) windows_.pop_back();
  }
  // The window is created at once; its Handle() is null when creation failed.
  TestWindow& Open(std::string label, WindowSpec spec = {}) {
    windows_.push_back(std::make_unique<TestWindow>(std::move(label), log, std::move(spec.hook)));
    windows_.back()->Create(spec.style, spec.exStyle, spec.x, spec.y, spec.width, spec.height, spec.parent);
    return *windows_.back();
  }

  std::shared_ptr<MessageLog> log = std::make_shared<MessageLog>();

 private:
  std::vector<std::unique_ptr<TestWindow>> windows_;
};

// The window rectangle, or an empty one for a bad handle.
RECT WindowRectOf(HWND hwnd);

// A skinned window's hit test: the top 30 pixels are its caption.
TestWindow::Hook CaptionOnTop();

bool operator==(const RECT& a, const RECT& b);
std::ostream& operator<<(std::ostream& out, const RECT& r);

// A tray icon record for `window` that calls back with `callback` and carries a tip.
NOTIFYICONDATAW TrayRecord(HWND window, UINT id, UINT callback);
