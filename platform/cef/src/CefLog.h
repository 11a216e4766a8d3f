// The engine layer's one way to report a failure: one line "cef: ..." through
// the platform's diagnostics sink. Any thread.
#pragma once

#include <string>

#include "qt/DiagnosticSink.h"

namespace cefqt {

inline void CefLog(const std::string& line) { win32qt::Report("cef", line); }

}  // namespace cefqt
