/*
 * Loads a layout from a file or from text and hands its bytes to a LayoutReader, which builds the
 * control tree. Null means failure, and the caller owns the returned root.
 */
#include "DialogBuilder.h"

#include <QFile>
#include <QFileInfo>

#include "DuiLog.h"
#include "LayoutReader.h"
#include "PaintManagerUI.h"
#include "QtText.h"

namespace DuiLib {

CControlUI* CDialogBuilder::Create(LPCTSTR pstrFile, IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager) {
  QString path = ToQString(pstrFile);
  if (!QFileInfo(path).isAbsolute()) path = ToQString(CPaintManagerUI::GetResourcePath()) + path;
  // The file is recorded before the open and the folder after it, so a failed open changes the
  // first but not the second.
  if (pManager) pManager->SetLayoutFile(FromQString(path));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    DuiLog(QStringLiteral("cannot open layout %1: %2").arg(path, file.errorString()));
    return nullptr;
  }
  if (pManager) pManager->SetLayoutFolder(FromQString(QFileInfo(path).absolutePath()));
  LayoutReader reader(path, pCallback, pManager);
  return reader.Read(file.readAll());
}

CControlUI* CDialogBuilder::CreateFromText(LPCTSTR pstrXml, LPCTSTR pstrSourceName, IDialogBuilderCallback* pCallback,
                                           CPaintManagerUI* pManager) {
  LayoutReader reader(ToQString(pstrSourceName), pCallback, pManager);
  // The reader takes bytes, so the text is encoded first.
  return reader.Read(ToQString(pstrXml).toUtf8());
}

}  // namespace DuiLib
