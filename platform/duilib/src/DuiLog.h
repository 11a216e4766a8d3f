// The library's one way to report a failure: one line "duilib: ..." through the platform's diagnostics sink,
// naming the layout place it comes from while a ReportOrigin is set on the reporting thread. Any thread.
#pragma once

#include <QString>

#include "ReportOrigin.h"
#include "qt/DiagnosticSink.h"

namespace DuiLib {

inline void DuiLog(const QString& line) { win32qt::Report("duilib", ReportOrigin::Locate(line).toStdString()); }

}  // namespace DuiLib
