#include "CommandLineText.h"

#include <algorithm>

namespace win32 {

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

bool NeedsQuotes(const std::wstring& argument) {
  return argument.empty() || argument.find_first_of(L" \t\n\v\"") != std::wstring::npos;
}

// Backslashes count only before a quote: 2n then a quote give n and a quote that opens or closes,
// 2n+1 give n and a literal quote.
size_t ReadBackslashes(const std::wstring& line, size_t at, std::wstring* out, bool* quoteLiteral) {
  size_t end = at;
  while (end < line.size() && line[end] == L'\\') ++end;
  const size_t count = end - at;
  *quoteLiteral = false;
  if (end >= line.size() || line[end] != L'"') {
    out->append(count, L'\\');
    return end;
  }
  out->append(count / 2, L'\\');
  *quoteLiteral = count % 2 == 1;
  return end;
}

}  // namespace

std::wstring CommandLineText::QuotedProgram(const std::wstring& program) {
  return program.find_first_of(L" \t") == std::wstring::npos && !program.empty() ? program : L"\"" + program + L"\"";
}

std::wstring CommandLineText::Quoted(const std::wstring& argument) {
  if (!NeedsQuotes(argument)) return argument;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote itself escaped.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    quoted += c;
    backslashes = 0;
  }
  // ... and so are those before the closing quote.
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

std::wstring CommandLineText::Join(const std::vector<std::wstring>& arguments) {
  if (arguments.empty()) return std::wstring();
  const std::wstring tail = JoinTail(arguments);
  return QuotedProgram(arguments.front()) + (tail.empty() ? L"" : L" " + tail);
}

std::wstring CommandLineText::JoinTail(const std::vector<std::wstring>& arguments) {
  std::wstring line;
  for (size_t i = 1; i < arguments.size(); ++i) line += (i > 1 ? L" " : L"") + Quoted(arguments[i]);
  return line;
}

// The program name ends at the next blank, or at its closing quote; nothing in it is escaped.
size_t CommandLineText::ReadProgram(const std::wstring& line, std::wstring* program) {
  if (line.empty() || line[0] != L'"') {
    const size_t end = std::min(line.find_first_of(L" \t"), line.size());
    *program = line.substr(0, end);
    return end;
  }
  const size_t close = line.find(L'"', 1);
  *program = line.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1);
  return close == std::wstring::npos ? line.size() : close + 1;
}

// One argument from `at`, a non-blank; returns where it ends.
size_t CommandLineText::ReadArgument(const std::wstring& line, size_t at, std::wstring* argument) {
  bool quoted = false;
  while (at < line.size()) {
    bool quoteLiteral = false;
    at = ReadBackslashes(line, at, argument, &quoteLiteral);
    if (at >= line.size() || (!quoted && IsBlank(line[at]))) return at;
    if (line[at] != L'"') {
      *argument += line[at++];
    } else if (quoteLiteral) {
      *argument += line[at++];
    } else if (quoted && at + 1 < line.size() && line[at + 1] == L'"') {
      // "" inside quotes is one literal quote.
      *argument += L'"';
      at += 2;
    } else {
      quoted = !quoted;
      ++at;
    }
  }
  return at;
}

std::vector<std::wstring> CommandLineText::Split(const std::wstring& line) {
  std::vector<std::wstring> arguments(1);
  size_t at = ReadProgram(line, &arguments.front());
  while (true) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at >= line.size()) return arguments;
    arguments.emplace_back();
    at = ReadArgument(line, at, &arguments.back());
  }
}

}  // namespace win32
