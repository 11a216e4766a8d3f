// The library's one way to report a failure: one line "duilib: ..." through the platform's diagnostics sink.
// Any thread.
#pragma once

#include <QString>

#include "qt/DiagnosticSink.h"

namespace DuiLib {

inline void DuiLog(const QString& line) { win32qt::Report("duilib", line.toStdString()); }

}  // namespace DuiLib
