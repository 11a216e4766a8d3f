// The application object of the engine test executables; its callbacks run
// on the main thread of each process, and the engine holds a reference.
#pragma once

#include <vector>

#include "include/cef_app.h"

// In the browser process it appends switches the engine no longer knows
// (they must be harmless); in a helper it appends
// --tessvane-helper-probe=<type> and, when the test process named a folder in
// kHelperProbeFolder, writes the command line it was handed, probe included,
// to a file of that folder named after the process type.
class TestApp : public CefApp {
 public:
  static constexpr const char* kHelperProbeFolder = "TESSVANE_TEST_HELPER_PROBES";

  // A switch every process of the executable gets besides, as a program's application object
  // appends its own; set in main before the engine starts.
  static void AppendToEveryProcess(const char* name) { everyProcess_.push_back(name); }

  void OnBeforeCommandLineProcessing(const CefString& process_type, CefRefPtr<CefCommandLine> command_line) override;

 private:
  static inline std::vector<const char*> everyProcess_;

  IMPLEMENT_REFCOUNTING(TestApp);
};
