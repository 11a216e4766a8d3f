// LayoutReader: turns the XML of one layout into a control tree; GUI thread, one reader per layout read.
// The caller owns the returned tree; the callback and manager are borrowed.
#pragma once

#include <QString>
#include <QXmlStreamReader>

#include "IDialogBuilderCallback.h"

namespace DuiLib {

class CControlUI;
class CContainerUI;
class CPaintManagerUI;

class LayoutReader {
 public:
  // How deep controls may nest, <Window>'s own control being the first level. Skins need a handful
  // of levels; reading, laying out, painting and freeing a tree all recurse once per level, so a
  // deeper element is reported and left out with what it holds, and the stack never runs out.
  static constexpr int kMaxDepth = 100;

  LayoutReader(const QString& sourceName, IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager);
  // Null, with one line naming the source and line, when the text is not a well-formed layout.
  CControlUI* Read(const QByteArray& text);

 private:
  bool ReadWindow();
  CControlUI* ReadRoot();
  // `depth` is the level the element at the reader's position would take.
  CControlUI* ReadControl(int depth);
  void ReadDefault();
  CControlUI* MakeControl(LPCTSTR pstrClass);
  void ApplyAttributes(CControlUI* pControl);
  void ReadChildren(CControlUI* pControl, int depth);
  void ApplyWindowAttribute(const QString& name, const QString& value);
  // Where the reader is, as "layout <source> line <n>".
  QString Place() const;
  void Report(const QString& what);

  QString m_sourceName;
  IDialogBuilderCallback* m_pCallback;
  CPaintManagerUI* m_pManager;
  QXmlStreamReader m_xml;
};

}  // namespace DuiLib
