/*
 * Keeps a per-thread chain of nested places. An origin restores the one it replaced, so origins
 * must end in reverse order of construction.
 */
#include "ReportOrigin.h"

#include <utility>

namespace DuiLib {

namespace {

thread_local ReportOrigin* t_pInnermost = nullptr;

}  // namespace

ReportOrigin::ReportOrigin(QString place) : m_place(std::move(place)), m_pOuter(t_pInnermost) { t_pInnermost = this; }

ReportOrigin::~ReportOrigin() { t_pInnermost = m_pOuter; }

QString ReportOrigin::Locate(const QString& what) {
  if (!t_pInnermost) return what;
  return t_pInnermost->m_place + QStringLiteral(": ") + what;
}

}  // namespace DuiLib
