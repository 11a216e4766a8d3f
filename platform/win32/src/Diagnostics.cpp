/*
 * Turns a failure into one line of text and hands it to the installed handler, or to stderr when
 * there is none. The helpers in win32 put the call's name before the reason and end in Report,
 * which adds the layer's name. Handler and mutex live in one shared sink, so reports from several
 * threads come out one at a time.
 */
#include "Diagnostics.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "qt/DiagnosticSink.h"

namespace win32qt {

namespace {

struct Sink {
  std::mutex mutex;
  DiagnosticHandler handler;
};

// Never destroyed: a report made while the process exits still finds the sink.
Sink& TheSink() {
  static Sink* sink = new Sink;
  return *sink;
}

void WriteToStderr(const std::string& line) {
  const std::string withBreak = line + '\n';
  std::fwrite(withBreak.data(), 1, withBreak.size(), stderr);
}

}  // namespace

void Report(std::string_view layer, std::string_view text) {
  std::string line;
  line.reserve(layer.size() + 2 + text.size());
  line.append(layer).append(": ").append(text);
  // A line break inside the text becomes a blank, so one report stays one line: "a\nb" arrives as
  // "a b".
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  Sink& sink = TheSink();
  // Held while the handler runs, so a handler must not call Report or SetDiagnosticHandler: it
  // would wait for itself.
  const std::lock_guard<std::mutex> lock(sink.mutex);
  if (sink.handler)
    sink.handler(line);
  else
    WriteToStderr(line);
}

// Returns the handler it replaces, for the caller to put back later; an empty one brings stderr
// back.
DiagnosticHandler SetDiagnosticHandler(DiagnosticHandler handler) {
  Sink& sink = TheSink();
  const std::lock_guard<std::mutex> lock(sink.mutex);
  std::swap(sink.handler, handler);
  return handler;
}

}  // namespace win32qt

namespace win32 {

void Diagnose(const char* call, const std::string& what) { win32qt::Report("win32", std::string(call) + ": " + what); }

void FailInvalidHandle(const char* call, HWND hwnd) {
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  char text[64];
  std::snprintf(text, sizeof text, "invalid window handle %p", static_cast<void*>(hwnd));
  Diagnose(call, text);
}

void Fail(const char* call, DWORD error, const std::string& what) {
  SetLastError(error);
  Diagnose(call, what);
}

}  // namespace win32
