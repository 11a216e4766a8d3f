// The skin library's layout reader on any bytes: a layout file as a broken or hostile skin could
// hold it. Reading, laying out and freeing the tree never crash, overflow the stack or touch memory
// amiss (the sanitizer build checks), whatever the nesting, the classes or the attributes.
#include <QByteArray>
#include <QtGlobal>

#include <memory>

#include "ControlUI.h"
#include "FuzzTarget.h"
#include "LayoutReader.h"
#include "PaintManagerUI.h"
#include "qt/DiagnosticSink.h"

namespace {

// Reports are the point of a broken layout, not of a run: thousands of runs say nothing.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

struct Silence {
  Silence() {
    win32qt::SetDiagnosticHandler([](const std::string&) {});
    qInstallMessageHandler(Quiet);
  }
};

}  // namespace

std::vector<std::string> FuzzDictionary() {
  return {"<Window>",
          "</Window>",
          "<Container>",
          "</Container>",
          "<VerticalLayout>",
          "</VerticalLayout>",
          "<HorizontalLayout ",
          "<Label ",
          "<Button ",
          "<Option ",
          "<Text ",
          "<Control ",
          "/>",
          " name='a'",
          " width='10'",
          " height='-1'",
          " float='true'",
          " pos='1,2,3,4'",
          " padding='1,1,1,1'",
          " inset='5,5,5,5'",
          " childpadding='3'",
          " visible='false'",
          " text='&amp;&#x1F600;'",
          " font='12,bold'",
          " align='center,vcenter'",
          " bkcolor='#FF102030'",
          " size='300,200'",
          " caption='0,0,0,30'",
          "<?xml version='1.0'?>",
          "<!DOCTYPE w [<!ENTITY e 'x'>]>",
          "&e;",
          "<![CDATA[x]]>",
          "\xEF\xBB\xBF"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Silence silence;
  DuiLib::CPaintManagerUI manager;
  DuiLib::LayoutReader reader(QStringLiteral("fuzz.xml"), nullptr, &manager);
  const std::unique_ptr<DuiLib::CControlUI> root(
      reader.Read(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))));
  if (!root) return 0;
  root->SetPos(RECT{0, 0, 640, 480}, false);
  root->FindControlByName(L"a");
  return 0;
}
