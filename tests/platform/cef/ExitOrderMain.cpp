// A program that ends in one of the orders a real program might use, with a
// browser still open; it must exit cleanly and without a single diagnostic in
// each. The order is argv[1]:
//   engine-first       CefShutdown, then the window layer shuts down
//   windows-first      the window layer shuts down, then CefShutdown
//   no-engine-shutdown the window layer shuts down and CefShutdown never runs
//   shutdown-then-loop CefShutdown and CefQuitMessageLoop while the windows
//                      run, then CefRunMessageLoop and CefShutdown again on
//                      the way out, then the window layer shuts down
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "EngineTestHarness.h"
#include "RecordingClient.h"
#include "include/cef_browser.h"
#include "qt/DiagnosticSink.h"
#include "qt/QtBridge.h"

using namespace cefharness;

namespace {

const std::map<std::string, std::function<void()>> kOrders{
    {"engine-first", [] { CefShutdown(), win32qt::ShutdownApplication(); }},
    {"windows-first", [] { win32qt::ShutdownApplication(), CefShutdown(); }},
    {"no-engine-shutdown", [] { win32qt::ShutdownApplication(); }},
    {"shutdown-then-loop",
     [] {
       CefShutdown(), CefQuitMessageLoop(), CefRunMessageLoop(), CefShutdown();
       win32qt::ShutdownApplication();
     }},
};

// Every line the platform reports while the process runs.
class Reports {
 public:
  Reports() {
    win32qt::SetDiagnosticHandler([this](const std::string& line) {
      const std::lock_guard<std::mutex> lock(mutex_);
      lines_.push_back(line);
    });
  }
  ~Reports() { win32qt::SetDiagnosticHandler(nullptr); }

  // Prints each line and returns how many there were.
  size_t PrintAll() {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& line : lines_) std::fprintf(stderr, "unexpected diagnostic: %s\n", line.c_str());
    return lines_.size();
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

int RunOrder(const std::string& name, const std::function<void()>& order) {
  if (!StartEngine()) return 3;
  CefRefPtr<RecordingClient> client = new RecordingClient;
  CefWindowInfo info;
  info.SetAsChild(CreateHostWindow(), RECT{0, 0, 300, 200});
  CefBrowserHost::CreateBrowser(info, client.get(), "about:blank", CefBrowserSettings(), nullptr);
  if (!WaitUntil([&] { return client->Count("OnAfterCreated") == 1; })) return 4;
  order();
  if (client->Count("OnBeforeClose") != 1) {
    std::fprintf(stderr, "exit order %s: OnBeforeClose came %d times\n", name.c_str(), client->Count("OnBeforeClose"));
    return 5;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int helperExit = EnterProcess(argc, argv);
  if (helperExit >= 0) return helperExit;
  const auto order = argc > 1 ? kOrders.find(argv[1]) : kOrders.end();
  if (order == kOrders.end()) {
    std::fprintf(stderr, "usage: %s engine-first|windows-first|no-engine-shutdown|shutdown-then-loop\n", argv[0]);
    return 2;
  }
  Reports reports;
  const int result = LeaveProcess(RunOrder(order->first, order->second));
  if (result != 0) return result;
  if (reports.PrintAll() != 0) return 6;
  std::printf("exit order %s: clean\n", argv[1]);
  return 0;
}
