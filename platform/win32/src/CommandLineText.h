// The one text a Windows process gets its arguments in, and back: quoting and splitting by the
// rules of the C runtime and CommandLineToArgvW. Pure functions, any thread.
#pragma once

#include <string>
#include <vector>

namespace win32 {

class CommandLineText {
 public:
  // The whole command line: the program name, then each argument quoted where it needs it, so
  // that Split gives back exactly `arguments`.
  static std::wstring Join(const std::vector<std::wstring>& arguments);
  // The arguments after the program name, as wWinMain's command line has them.
  static std::wstring JoinTail(const std::vector<std::wstring>& arguments);
  // The arguments of `line`, the first taken as a program name (no escapes in it).
  static std::vector<std::wstring> Split(const std::wstring& line);

 private:
  static std::wstring Quoted(const std::wstring& argument);
  static std::wstring QuotedProgram(const std::wstring& program);
  static size_t ReadProgram(const std::wstring& line, std::wstring* program);
  static size_t ReadArgument(const std::wstring& line, size_t at, std::wstring* argument);
};

}  // namespace win32
