// The content of one external drag, copied from Qt's drag data when the drag enters a view, for the
// program's drag handler; window thread. Shared through CefRefPtr.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include "include/cef_drag_data.h"

class QMimeData;

namespace cefqt {

class DragData : public CefDragData {
 public:
  explicit DragData(const QMimeData& data);

  bool IsLink() override { return !links_.isEmpty(); }
  bool IsFragment() override { return !text_.isEmpty() || hasHtml_; }
  bool IsFile() override { return !files_.isEmpty(); }
  CefString GetLinkURL() override;
  CefString GetFragmentText() override;
  CefString GetFileName() override;
  bool GetFileNames(std::vector<CefString>& names) override;

 private:
  QList<QUrl> links_;
  QStringList files_;
  QString text_;
  bool hasHtml_ = false;

  IMPLEMENT_REFCOUNTING(DragData);
};

}  // namespace cefqt
