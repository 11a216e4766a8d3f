/*
 * Records the messages that test windows receive and compares the record with an expected
 * sequence. Create ties an object to its window while CreateWindowExW is still running; from then
 * on Proc logs each message, offers it to the hook and otherwise passes it to DefWindowProcW.
 * Windows can share one log, where only the label tells them apart, so messages of equally
 * labelled windows run together. SameSequence matches log entries, usually filtered first, against
 * what Sent and Posted build.
 */
#include "TestWindow.h"

#include "support/Dispatch.h"

#include <cwchar>

#include <algorithm>
#include <sstream>
#include <type_traits>

namespace {

const wchar_t kClassName[] = L"TessvaneTestWindow";
thread_local TestWindow* tCreating = nullptr;

}  // namespace

void TestWindow::RegisterOnce() {
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Without this style a second quick press in the client area arrives as another plain
    // button-down message.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &TestWindow::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc);
  }();
  (void)atom;
}

TestWindow::TestWindow(std::string label, std::shared_ptr<MessageLog> log, Hook hook)
    : label_(std::move(label)), log_(std::move(log)), hook_(std::move(hook)) {}

TestWindow::~TestWindow() {
  // The test may have destroyed the window already. Destroying it here sends messages through
  // Proc, which can still use the label, log and hook because members are destroyed after this
  // body.
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

HWND TestWindow::Create(DWORD style, DWORD exStyle, int x, int y, int width, int height, HWND parent) {
  RegisterOnce();
  // WM_GETMINMAXINFO comes before WM_NCCREATE carries the create parameter, so the window being
  // created is found through tCreating.
  tCreating = this;
  hwnd_ = CreateWindowExW(exStyle, kClassName, std::wstring(label_.begin(), label_.end()).c_str(), style, x, y, width,
                          height, parent, nullptr, GetModuleHandleW(nullptr), this);
  tCreating = nullptr;
  return hwnd_;
}

LRESULT CALLBACK TestWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self && tCreating) {
    self = tCreating;
    // hwnd_ is set only when CreateWindowExW returns, so a hook called before that has to get the
    // handle from seen_.
    self->seen_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  const Delivery delivery =
      testsupport::ArrivedFromQueue(hwnd, msg, wParam, lParam) ? Delivery::Posted : Delivery::Sent;
  // Logged before the hook runs, so messages that the hook sends come after the one that caused
  // them.
  self->log_->push_back(LoggedMessage{self->label_, delivery, msg, wParam, lParam});
  if (self->hook_) {
    // Whether there is an answer counts, not its value: 0 is an answer too and keeps
    // DefWindowProcW from running.
    if (auto answer = self->hook_(hwnd, msg, wParam, lParam)) return *answer;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

std::vector<LoggedMessage> TestWindow::Messages(const std::vector<UINT>& keep) const {
  std::vector<LoggedMessage> result;
  for (const LoggedMessage& m : Sequence(*log_, keep)) {
    if (m.window == label_) result.push_back(m);
  }
  return result;
}

std::optional<LoggedMessage> TestWindow::Last(UINT message) const {
  for (auto it = log_->rbegin(); it != log_->rend(); ++it) {
    if (it->window == label_ && it->message == message) return *it;
  }
  return std::nullopt;
}

size_t TestWindow::Count(UINT message) const {
  return std::count_if(log_->begin(), log_->end(),
                       [&](const LoggedMessage& m) { return m.window == label_ && m.message == message; });
}

std::vector<LoggedMessage> Sequence(const MessageLog& log, const std::vector<UINT>& keep) {
  std::vector<LoggedMessage> result;
  for (const LoggedMessage& m : log) {
    if (std::find(keep.begin(), keep.end(), m.message) != keep.end()) result.push_back(m);
  }
  return result;
}

Expected Sent(UINT message, std::optional<WPARAM> wParam) { return Expected{{}, message, Delivery::Sent, wParam}; }

Expected Posted(UINT message, std::optional<WPARAM> wParam) { return Expected{{}, message, Delivery::Posted, wParam}; }

Expected Sent(std::string window, UINT message, std::optional<WPARAM> wParam) {
  return Expected{std::move(window), message, Delivery::Sent, wParam};
}

namespace {

// An empty window name and a missing wParam match anything, and lParam is not compared.
bool Matches(const LoggedMessage& got, const Expected& want) {
  return got.message == want.message && got.delivery == want.delivery &&
         (want.window.empty() || got.window == want.window) && (!want.wParam || got.wParam == *want.wParam);
}

template <typename Message>
std::string Describe(const std::vector<Message>& messages) {
  std::ostringstream out;
  for (const Message& m : messages) {
    out << "\n  " << (m.window.empty() ? "" : m.window + " ") << (m.delivery == Delivery::Sent ? "sent" : "posted")
        << " 0x" << std::hex << m.message;
    // wParam is optional in Expected but a plain number in LoggedMessage, so only the branch that
    // fits the type may be compiled.
    if constexpr (std::is_same_v<Message, Expected>) {
      if (m.wParam) out << " wParam 0x" << *m.wParam;
    } else {
      out << " wParam 0x" << m.wParam;
    }
    out << std::dec;
  }
  return out.str();
}

}  // namespace

testing::AssertionResult SameSequence(const std::vector<LoggedMessage>& got, const std::vector<Expected>& want) {
  // The sizes are compared first because this std::equal reads as many elements of want as got
  // has.
  const bool same = got.size() == want.size() && std::equal(got.begin(), got.end(), want.begin(), Matches);
  if (same) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got:" << Describe(got) << "\nwanted:" << Describe(want);
}

NOTIFYICONDATAW TrayRecord(HWND window, UINT id, UINT callback) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = id;
  data.uFlags = NIF_MESSAGE | NIF_TIP;
  data.uCallbackMessage = callback;
  wcscpy(data.szTip, L"tessvane");
  return data;
}

RECT WindowRectOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

TestWindow::Hook CaptionOnTop() {
  return [](HWND hwnd, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg != WM_NCHITTEST) return std::nullopt;
    // The point comes in screen coordinates. For a frameless window at y 200, a click at 210
    // becomes 10 and hits the caption, while one at 230 becomes 30 and hits the client area.
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(hwnd, &p);
    return p.y < 30 ? HTCAPTION : HTCLIENT;
  };
}

// Declared outside any namespace, like RECT itself, so that gtest finds this and the printing
// operator by argument-dependent lookup.
bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }

std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
