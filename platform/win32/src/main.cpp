// The C runtime's part on Windows: record the arguments and enter the program's wWinMain.
#include <windows.h>

#include "qt/QtBridge.h"
#include "qt/Timeline.h"
#include "CommandLineText.h"
#include "Text.h"

#include <malloc.h>

#include <string>
#include <vector>

namespace {

// The engine runs dozens of threads, and glibc gives each its own heap arena by default. Browsers
// opened and closed over and over (every game entry) leave those arenas fragmented, and the process
// grew by about 1.5 MB a cycle for the first forty cycles. Windows' process heap has no such
// arenas; two keep the process flat across cycles at no measurable cost. Set before any thread
// starts, in both roles of the executable.
constexpr int kMallocArenas = 2;

// Windows hands wWinMain the command line after the program name, quoted as the C runtime reads
// it back.
std::wstring CommandLineTail(int argc, char** argv) {
  std::vector<std::wstring> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(win32::Utf8ToWide(argv[i]));
  return win32::CommandLineText::JoinTail(arguments);
}

}  // namespace

int main(int argc, char** argv) {
  win32qt::Mark("win32 main");
  mallopt(M_ARENA_MAX, kMallocArenas);
  win32qt::RecordArguments(argc, argv);
  std::wstring commandLine = CommandLineTail(argc, argv);
  const int result = wWinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
  win32qt::ShutdownApplication();
  return result;
}
