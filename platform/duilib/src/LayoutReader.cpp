#include "LayoutReader.h"

#include <memory>

#include "AttributeTable.h"
#include "AttributeValues.h"
#include "ContainerUI.h"
#include "ControlFactory.h"
#include "DuiLog.h"
#include "PaintManagerUI.h"
#include "QtText.h"
#include "ReportOrigin.h"

namespace DuiLib {

namespace {

std::wstring Wide(QStringView text) { return text.toString().toStdWString(); }

}  // namespace

LayoutReader::LayoutReader(const QString& sourceName, IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager)
    : m_sourceName(sourceName), m_pCallback(pCallback), m_pManager(pManager) {}

CControlUI* LayoutReader::Read(const QByteArray& text) {
  m_xml.addData(text);
  if (!ReadWindow()) return nullptr;
  // Owns the partial tree, so a syntax error found late in the text frees what was already built.
  std::unique_ptr<CControlUI> root(ReadRoot());
  // Checked before the empty root, since a broken text can also end without a control and the XML
  // error says more.
  if (m_xml.hasError()) {
    Report(m_xml.errorString());
    return nullptr;
  }
  if (!root) Report(QStringLiteral("<Window> holds no control"));
  return root.release();
}

bool LayoutReader::ReadWindow() {
  if (!m_xml.readNextStartElement()) {
    Report(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("no root element"));
    return false;
  }
  if (m_xml.name() != QLatin1String("Window")) {
    Report(QStringLiteral("the root element is <%1>, not <Window>").arg(m_xml.name()));
    return false;
  }
  // Stays set during the loop, so that parsers logging a bad value name this place.
  const ReportOrigin origin(Place());
  for (const QXmlStreamAttribute& attribute : m_xml.attributes())
    ApplyWindowAttribute(attribute.name().toString(), attribute.value().toString());
  return true;
}

// The first control under <Window> is the root; any further one is reported and left out. Attribute lists
// (<Default>) may stand anywhere among them and apply to the controls read after them.
CControlUI* LayoutReader::ReadRoot() {
  CControlUI* pRoot = nullptr;
  while (m_xml.readNextStartElement()) {
    if (m_xml.name() == QLatin1String("Default")) {
      ReadDefault();
      continue;
    }
    CControlUI* pControl = ReadControl(1);
    if (!pControl || !pRoot) {
      pRoot = pRoot ? pRoot : pControl;
      continue;
    }
    Report(QStringLiteral("a second control under <Window> is ignored"));
    delete pControl;
  }
  return pRoot;
}

CControlUI* LayoutReader::ReadControl(int depth) {
  if (depth > kMaxDepth) {
    Report(QStringLiteral("<%1> nests controls deeper than %2 levels; it is left out with its content")
               .arg(m_xml.name())
               .arg(kMaxDepth));
    m_xml.skipCurrentElement();
    return nullptr;
  }
  const std::wstring className = Wide(m_xml.name());
  CControlUI* pControl = MakeControl(className.c_str());
  if (!pControl) {
    Report(QStringLiteral("unknown control class <%1>").arg(m_xml.name()));
    m_xml.skipCurrentElement();
    return nullptr;
  }
  if (LPCTSTR defaults = m_pManager ? m_pManager->GetDefaultAttributeList(className.c_str()) : nullptr) {
    const ReportOrigin origin(Place());
    pControl->ApplyAttributeList(defaults);
  }
  ApplyAttributes(pControl);
  ReadChildren(pControl, depth);
  return pControl;
}

void LayoutReader::ReadDefault() {
  const QXmlStreamAttributes attributes = m_xml.attributes();
  const QString name = attributes.value(QLatin1String("name")).toString();
  if (name.isEmpty() || !attributes.hasAttribute(QLatin1String("value")) || attributes.size() != 2) {
    Report(QStringLiteral("<Default> takes exactly a name and a value"));
  } else if (m_pManager) {
    m_pManager->AddDefaultAttributeList(Wide(name).c_str(), Wide(attributes.value(QLatin1String("value"))).c_str());
  }
  m_xml.skipCurrentElement();
}

// Whatever the control reports about its attributes names this element's place in the layout.
void LayoutReader::ApplyAttributes(CControlUI* pControl) {
  const ReportOrigin origin(Place());
  for (const QXmlStreamAttribute& attribute : m_xml.attributes()) {
    const std::wstring name = Wide(attribute.name());
    const std::wstring value = Wide(attribute.value());
    pControl->SetAttribute(name.c_str(), value.c_str());
  }
}

CControlUI* LayoutReader::MakeControl(LPCTSTR pstrClass) {
  // Library names win; the callback is asked about the remaining ones and cannot replace a
  // built-in control.
  if (CControlUI* pControl = ControlFactory::Create(pstrClass)) return pControl;
  return m_pCallback ? m_pCallback->CreateControl(pstrClass) : nullptr;
}

void LayoutReader::ReadChildren(CControlUI* pControl, int depth) {
  auto* pContainer = dynamic_cast<CContainerUI*>(pControl);
  while (m_xml.readNextStartElement()) {
    if (!pContainer) {
      Report(QStringLiteral("<%1> is not a container; its content is ignored").arg(m_xml.name()));
      m_xml.skipCurrentElement();
      continue;
    }
    if (CControlUI* pChild = ReadControl(depth + 1)) pContainer->Add(pChild);
  }
}

void LayoutReader::ApplyWindowAttribute(const QString& name, const QString& value) {
  using M = CPaintManagerUI;
  static const AttributeEntry<M> kEntries[] = {
      {L"size",
       [](M& m, LPCTSTR n, LPCTSTR v) {
         SIZE s{};
         if (ParseSize(n, v, s)) m.SetInitSize(s.cx, s.cy);
       }},
      {L"mininfo",
       [](M& m, LPCTSTR n, LPCTSTR v) {
         SIZE s{};
         if (ParseSize(n, v, s)) m.SetMinInfo(s.cx, s.cy);
       }},
      {L"caption",
       [](M& m, LPCTSTR n, LPCTSTR v) {
         RECT r{};
         if (ParseRect(n, v, r)) m.SetCaptionRect(r);
       }},
      {L"sizebox",
       [](M& m, LPCTSTR n, LPCTSTR v) {
         RECT r{};
         if (ParseRect(n, v, r)) m.SetSizeBox(r);
       }},
  };
  CPaintManagerUI scratch;  // without a window the values are still checked
  CPaintManagerUI& target = m_pManager ? *m_pManager : scratch;
  const std::wstring wideName = name.toStdWString();
  const std::wstring wideValue = value.toStdWString();
  if (!ApplyFromTable(kEntries, target, wideName.c_str(), wideValue.c_str()))
    Report(QStringLiteral("<Window> has no attribute '%1'").arg(name));
}

QString LayoutReader::Place() const {
  // The line is where the parser stands now, so Place has to be called before reading further.
  return QStringLiteral("layout %1 line %2").arg(m_sourceName).arg(m_xml.lineNumber());
}

void LayoutReader::Report(const QString& what) {
  const ReportOrigin origin(Place());
  DuiLog(what);
}

}  // namespace DuiLib
