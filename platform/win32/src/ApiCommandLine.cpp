// The process's command line as Windows hands it out: one text, split on request.
#include <windows.h>
#include <shellapi.h>

#include "Application.h"
#include "CommandLineText.h"
#include "Text.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

using namespace win32;

namespace {

std::wstring ExecutablePath() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? Utf8ToWide(std::string(path, static_cast<size_t>(length))) : std::wstring();
}

std::vector<std::wstring> RecordedArguments() {
  std::vector<std::wstring> arguments;
  for (const std::string& argument : Application::Arguments()) arguments.push_back(Utf8ToWide(argument));
  if (arguments.empty()) arguments.push_back(ExecutablePath());
  return arguments;
}

}  // namespace

LPWSTR WINAPI GetCommandLineW() {
  // Windows keeps one copy for the process, which callers may hold on to.
  static std::wstring line = CommandLineText::Join(RecordedArguments());
  return line.data();
}

// One block holds the pointers and the texts, so that one LocalFree releases both.
LPWSTR* WINAPI CommandLineToArgvW(LPCWSTR commandLine, int* count) {
  if (!count) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::vector<std::wstring> arguments =
      commandLine && *commandLine ? CommandLineText::Split(commandLine) : std::vector<std::wstring>{ExecutablePath()};
  size_t characters = 0;
  for (const std::wstring& argument : arguments) characters += argument.size() + 1;
  const size_t pointersSize = (arguments.size() + 1) * sizeof(LPWSTR);
  auto* block = static_cast<char*>(std::malloc(pointersSize + characters * sizeof(WCHAR)));
  if (!block) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto* pointers = reinterpret_cast<LPWSTR*>(block);
  auto* text = reinterpret_cast<LPWSTR>(block + pointersSize);
  for (size_t i = 0; i < arguments.size(); ++i) {
    pointers[i] = text;
    std::memcpy(text, arguments[i].c_str(), (arguments[i].size() + 1) * sizeof(WCHAR));
    text += arguments[i].size() + 1;
  }
  pointers[arguments.size()] = nullptr;
  *count = static_cast<int>(arguments.size());
  return pointers;
}

HLOCAL WINAPI LocalFree(HLOCAL memory) {
  std::free(memory);
  return nullptr;
}
