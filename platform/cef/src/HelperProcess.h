// The helper role of the executable: runs one Chromium sub-process on the
// main thread of a process that has no window layer; owns nothing beyond
// the call.
#pragma once

#include <string>
#include <vector>

#include "include/cef_app.h"

namespace cefqt {

class HelperProcess {
 public:
  // The arguments this process was started with (recorded by main, else
  // read from /proc/self/cmdline).
  static std::vector<std::string> StartArguments();

  explicit HelperProcess(std::vector<std::string> argv);

  // The value of --type, empty in the browser process.
  std::string ProcessType() const;

  // The arguments the engine's helper main gets: this process's own, with the
  // switches the application appends for its process type before any "--".
  std::vector<std::string> EngineArguments(CefRefPtr<CefApp> app) const;

  // Runs the engine's helper main on EngineArguments(app). Returns its exit code.
  int Run(CefRefPtr<CefApp> app);

 private:
  static int RunEngineMain(const std::vector<std::string>& arguments);

  std::vector<std::string> argv_;
};

}  // namespace cefqt
