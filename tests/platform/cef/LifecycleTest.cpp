// The engine's loop and shutdown paths, in the order a program meets them;
// the tests of this executable share one engine and run in file order.
#include <gtest/gtest.h>

#include <chrono>

#include "DiagnosticCapture.h"
#include "EngineTestHarness.h"
#include "RecordingClient.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"

using namespace cefharness;

namespace {

// Returns without waiting for the browser; callers wait for OnAfterCreated themselves. The check
// is an EXPECT because GoogleTest's ASSERT macros need a function that returns void.
CefRefPtr<RecordingClient> OpenBrowser(HWND host, const std::string& url) {
  CefRefPtr<RecordingClient> client = new RecordingClient;
  CefWindowInfo info;
  info.SetAsChild(host, RECT{0, 0, 400, 300});
  EXPECT_TRUE(CefBrowserHost::CreateBrowser(info, client.get(), url, CefBrowserSettings(), nullptr));
  return client;
}

TEST(LifecycleTest, InitializeStartsTheEngineOnce) {
  ASSERT_TRUE(StartEngine());
  // The refused second start must leave the first engine usable, as the tests below go on with it.
  EXPECT_FALSE(StartEngine());
}

TEST(LifecycleTest, RunMessageLoopServesCallbacksUntilTheyQuitIt) {
  const HWND host = CreateHostWindow();
  CefRefPtr<RecordingClient> client = OpenBrowser(host, "about:blank");
  // The hook is set after CreateBrowser has returned, so this relies on OnAfterCreated arriving
  // later, from the loop. If it came earlier, nothing would quit the loop below.
  client->onAfterCreated = [](CefRefPtr<CefBrowser>) { cef_quit_message_loop(); };
  CefRunMessageLoop();
  EXPECT_EQ(client->Count("OnAfterCreated"), 1);
  DestroyWindow(host);
  // Waits for the child browser to go with its host, so the next test starts without an open
  // browser.
  EXPECT_TRUE(WaitUntil([&] { return client->Count("OnBeforeClose") == 1; }));
}

TEST(LifecycleTest, RunMessageLoopReturnsAtOnceWhenQuitIsAlreadyMarked) {
  const auto start = std::chrono::steady_clock::now();
  // The quit comes before any loop runs and must be remembered. If it were lost, CefRunMessageLoop
  // would have nothing to end it.
  CefQuitMessageLoop();
  CefRunMessageLoop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST(LifecycleTest, ShutdownClosesOpenBrowsersReleasesClientsAndIsSafeTwice) {
  // A baseline, so the later check measures only this test's client.
  const int aliveBefore = RecordingClient::Alive();
  const HWND host = CreateHostWindow();
  CefRefPtr<RecordingClient> client = OpenBrowser(host, "about:blank");
  ASSERT_TRUE(WaitUntil([&] { return client->Count("OnAfterCreated") == 1; }));
  // Read while the browser is still open, to be checked once it has gone.
  const HWND browserWindow = client->Browser()->GetHost()->GetWindowHandle();
  CefShutdown();
  // These counts are read without waiting: closing has to be complete when CefShutdown returns.
  EXPECT_EQ(client->Count("DoClose"), 1);
  EXPECT_EQ(client->Count("OnBeforeClose"), 1);
  EXPECT_FALSE(IsWindow(browserWindow));
  EXPECT_TRUE(IsWindow(host)) << "the program's own window stays the program's";
  client->Forget();
  // Drops the test's own reference. The count falls back to the baseline only if the engine holds
  // none either.
  client = nullptr;
  EXPECT_EQ(RecordingClient::Alive(), aliveBefore);
  // Starts after the first shutdown, so it hears only what follows. The emptiness check must come
  // before the two refused calls below, which are each expected to report one line.
  DiagnosticCapture reports;
  CefShutdown();
  CefRunMessageLoop();
  EXPECT_TRUE(reports.Lines().isEmpty()) << "a second shutdown and a loop after it are a normal way out: "
                                         << reports.Lines().join('\n').toStdString();
  CefRefPtr<RecordingClient> late = new RecordingClient;
  CefWindowInfo info;
  info.SetAsChild(host, RECT{0, 0, 10, 10});
  EXPECT_FALSE(CefBrowserHost::CreateBrowser(info, late.get(), "about:blank", CefBrowserSettings(), nullptr));
  // The engine cannot start again after CefShutdown, so this test has to stay the last one that
  // uses it.
  EXPECT_FALSE(StartEngine());
  EXPECT_EQ(reports.Matching({"cef: CreateBrowser without a running engine"}).size(), 1);
  EXPECT_EQ(reports.Matching({"cef: CefInitialize called after CefShutdown"}).size(), 1);
  DestroyWindow(host);
}

}  // namespace

int main(int argc, char** argv) { return RunAllTests(argc, argv); }
