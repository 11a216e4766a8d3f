// The application object of the engine test executables; main thread of each process.
#include "TestApp.h"

#include <cstdlib>
#include <fstream>

namespace {

// Adds switches to a process's command line and, in helpers, saves that line to a file a test can
// read back. A later helper of the same type replaces the earlier one's file, because the stream
// truncates on opening.
void WriteProbe(const std::string& type, const std::string& commandLine) {
  const char* folder = std::getenv(TestApp::kHelperProbeFolder);
  if (!folder) return;
  std::ofstream(std::string(folder) + "/" + type) << commandLine;
}

}  // namespace

void TestApp::OnBeforeCommandLineProcessing(const CefString& process_type, CefRefPtr<CefCommandLine> command_line) {
  for (const char* name : everyProcess_) command_line->AppendSwitch(name);
  // CEF passes an empty type for the browser process.
  if (process_type.empty()) {
    command_line->AppendSwitch("enable-npapi");
    command_line->AppendSwitch("enable-system-flash");
    return;
  }
  command_line->AppendSwitchWithValue("tessvane-helper-probe", process_type);
  WriteProbe(process_type.ToString(), command_line->GetCommandLineString().ToString());
}
