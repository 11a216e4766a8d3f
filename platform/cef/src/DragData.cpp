/*
 * Copies a drag's text and sorts its URLs into local file paths and links, so one drag can count
 * as both.
 */
#include "DragData.h"

#include <QFileInfo>
#include <QMimeData>

#include "Utf.h"

namespace cefqt {

DragData::DragData(const QMimeData& data) : text_(data.text()), hasHtml_(data.hasHtml()) {
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile())
      files_.append(url.toLocalFile());
    else
      links_.append(url);
  }
}

CefString DragData::GetLinkURL() { return links_.isEmpty() ? CefString() : FromQString(links_.first().toString()); }

CefString DragData::GetFragmentText() { return FromQString(text_); }

// Gives the first file's name without its directory: "/tmp/a.png" yields "a.png".
CefString DragData::GetFileName() {
  return files_.isEmpty() ? CefString() : FromQString(QFileInfo(files_.first()).fileName());
}

bool DragData::GetFileNames(std::vector<CefString>& names) {
  // Full paths, added after whatever `names` already holds.
  for (const QString& file : files_) names.push_back(FromQString(file));
  return !files_.isEmpty();
}

}  // namespace cefqt
