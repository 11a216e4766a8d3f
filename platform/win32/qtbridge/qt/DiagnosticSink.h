// The one diagnostics sink of platform/: every layer reports a failure as one line "<layer>: <text>".
// Any thread may report or replace the handler; lines reach the handler whole and one at a time, and the sink
// owns its copy of the handler.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace win32qt {

// Receives each line, without its newline, while the sink is held: a handler must not report.
using DiagnosticHandler = std::function<void(const std::string& line)>;

// Hands "<layer>: <text>" to the handler, or writes it to standard error when none is set. Line breaks inside
// `text` become spaces, so one report is always one line.
void Report(std::string_view layer, std::string_view text);

// Sends the lines that follow to `handler` (an empty one restores standard error); returns the one it replaces.
DiagnosticHandler SetDiagnosticHandler(DiagnosticHandler handler);

}  // namespace win32qt
