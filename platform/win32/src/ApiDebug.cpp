// Debugging output of the program itself.
#include <windows.h>

#include "Text.h"
#include "qt/DiagnosticSink.h"

#include <string>
#include <unistd.h>

namespace {

// A debug viewer on Windows shows each line with the process it came from.
std::string ProcessName() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "process";
  const std::string whole(path, static_cast<size_t>(length));
  return whole.substr(whole.rfind('/') + 1);
}

}  // namespace

void WINAPI OutputDebugStringW(LPCWSTR text) { win32qt::Report(ProcessName(), win32::ToUtf8(text ? text : L"")); }
