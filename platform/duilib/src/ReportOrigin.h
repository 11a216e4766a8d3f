// ReportOrigin: names the place in a layout that the library's reports come from while the object lives. Each
// thread has its own innermost origin; an origin only borrows its thread's slot for its own scope.
#pragma once

#include <QString>

namespace DuiLib {

class ReportOrigin {
 public:
  // `place` reads like "layout Main.xml line 12".
  explicit ReportOrigin(QString place);
  ~ReportOrigin();
  ReportOrigin(const ReportOrigin&) = delete;
  ReportOrigin& operator=(const ReportOrigin&) = delete;

  // `what` preceded by the place of this thread's innermost origin, or `what` alone outside every origin.
  static QString Locate(const QString& what);

 private:
  QString m_place;
  ReportOrigin* m_pOuter;
};

}  // namespace DuiLib
