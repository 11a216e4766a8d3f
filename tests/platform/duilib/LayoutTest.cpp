// Layout files read into control trees, and the trees laid out at the rectangles the layout promises.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>

#include "UIlib.h"
#include "DiagnosticCapture.h"

using namespace DuiLib;

namespace {

// Feeds layout XML, inline or from files, to CDialogBuilder and checks the control tree, the
// settings given to the paint manager and the lines reported about bad input. Two tables drive the
// parameterised tests: one pairs a layout with expected rectangles, the other pairs a faulty
// layout with its one expected report. Tests that judge reports create a DiagnosticCapture before
// parsing, as it only sees lines that arrive while it lives. The resource path is static in
// CPaintManagerUI, so the tests that read relative paths set it themselves first.
struct Rect {
  LONG left, top, right, bottom;
  bool operator==(const Rect&) const = default;
};

// Lets GoogleTest print the four edges when a comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

Rect FromRECT(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

// The caller owns the tree; a null result means no tree was built. The name "test.xml" is the one
// the reports are expected to mention.
std::unique_ptr<CControlUI> Build(const std::wstring& xml, IDialogBuilderCallback* callback = nullptr) {
  CDialogBuilder builder;
  return std::unique_ptr<CControlUI>(builder.CreateFromText(xml.c_str(), L"test.xml", callback));
}

// The root is laid out in `area`, and `expected` maps control names to absolute rectangles.
// Controls missing from the map are not checked.
struct LayoutCase {
  const char* name;
  const wchar_t* xml;
  RECT area;
  std::map<std::wstring, Rect> expected;
};

// In the second case the insets leave (10,20)-(190,280). Control a loses 5 on each side, giving 15
// to 185, and ends at 20+40=60; the child padding of 5 then starts b at 65. Of 101 pixels shared
// by two stretching controls, the first gets 50 and the last 51. A hidden child drops its gap too:
// b starts at 20+10=30, not 40. Floats count from the parent's corner, so pos 10,10 in a box at
// y=100 lands at y=110.
const LayoutCase kLayoutCases[] = {
    {"VerticalFixedAndStretching",
     L"<Window><VerticalLayout>"
     L"<Control name='a' height='50'/><Control name='b'/><Control name='c' height='30'/>"
     L"</VerticalLayout></Window>",
     {0, 0, 200, 300},
     {{L"a", {0, 0, 200, 50}}, {L"b", {0, 50, 200, 270}}, {L"c", {0, 270, 200, 300}}}},
    {"VerticalInsetChildPaddingAndPadding",
     L"<Window><VerticalLayout inset='10,20,10,20' childpadding='5'>"
     L"<Control name='a' height='40' padding='5,0,5,0'/><Control name='b'/>"
     L"</VerticalLayout></Window>",
     {0, 0, 200, 300},
     {{L"a", {15, 20, 185, 60}}, {L"b", {10, 65, 190, 280}}}},
    {"PaddingAlongTheFlowPushesNeighbours",
     L"<Window><HorizontalLayout>"
     L"<Control name='a' width='20' padding='4,0,6,0'/><Control name='b' width='10'/>"
     L"</HorizontalLayout></Window>",
     {0, 0, 100, 40},
     {{L"a", {4, 0, 24, 40}}, {L"b", {30, 0, 40, 40}}}},
    {"HorizontalStretchersShareAndLastTakesRemainder",
     L"<Window><HorizontalLayout><Control name='a'/><Control name='b'/></HorizontalLayout></Window>",
     {0, 0, 101, 10},
     {{L"a", {0, 0, 50, 10}}, {L"b", {50, 0, 101, 10}}}},
    {"FixedSizeAcrossTheFlowKeepsStartEdge",
     L"<Window><HorizontalLayout inset='2,3,2,3'>"
     L"<Control name='a' width='30' height='10'/><Control name='b'/>"
     L"</HorizontalLayout></Window>",
     {0, 0, 100, 50},
     {{L"a", {2, 3, 32, 13}}, {L"b", {32, 3, 98, 47}}}},
    {"HiddenChildTakesNoRoom",
     L"<Window><VerticalLayout childpadding='10'>"
     L"<Control name='a' height='20'/><Control name='hidden' height='500' visible='false'/><Control name='b'/>"
     L"</VerticalLayout></Window>",
     {0, 0, 10, 100},
     {{L"a", {0, 0, 10, 20}}, {L"b", {0, 30, 10, 100}}}},
    {"FloatIsRelativeToParentAndOutOfFlow",
     L"<Window><VerticalLayout>"
     L"<Control name='top' height='100'/>"
     L"<Container name='box'>"
     L"<Control name='f' float='true' pos='10,10,50,30'/><Control name='sized' float='true' pos='5,6,0,0' width='7' "
     L"height='8'/>"
     L"</Container></VerticalLayout></Window>",
     {0, 0, 200, 300},
     {{L"top", {0, 0, 200, 100}},
      {L"box", {0, 100, 200, 300}},
      {L"f", {10, 110, 50, 130}},
      {L"sized", {5, 106, 12, 114}}}},
    {"ContainerStacksChildrenOverItsInnerArea",
     L"<Window><Container inset='5,5,5,5'>"
     L"<Control name='fill'/><Control name='corner' width='20' height='10'/>"
     L"</Container></Window>",
     {0, 0, 200, 300},
     {{L"fill", {5, 5, 195, 295}}, {L"corner", {5, 5, 25, 15}}}},
    {"NestedLayoutsAtAnOffset",
     L"<Window><HorizontalLayout>"
     L"<Control name='left' width='40'/>"
     L"<VerticalLayout name='col'><Control name='x' height='15'/><Control name='y'/></VerticalLayout>"
     L"</HorizontalLayout></Window>",
     {10, 20, 110, 120},
     {{L"left", {10, 20, 50, 120}},
      {L"col", {50, 20, 110, 120}},
      {L"x", {50, 20, 110, 35}},
      {L"y", {50, 35, 110, 120}}}},
};

class LayoutPlacement : public testing::TestWithParam<LayoutCase> {};

// Parses, places the root once, then looks up each expected control by name, so a nested control
// is checked just like a direct child.
TEST_P(LayoutPlacement, ChildrenLandWhereTheLayoutSays) {
  const LayoutCase& c = GetParam();
  DiagnosticCapture reports;
  std::unique_ptr<CControlUI> root = Build(c.xml);
  ASSERT_TRUE(root);
  root->SetPos(c.area, false);
  for (const auto& [name, rect] : c.expected) {
    CControlUI* control = root->FindControlByName(name.c_str());
    // Stops here on a missing control, since the next line dereferences it. Copying the name
    // character by character is enough because the table's names are plain ASCII.
    ASSERT_NE(control, nullptr) << std::string(name.begin(), name.end());
    EXPECT_EQ(FromRECT(control->GetPos()), rect) << std::string(name.begin(), name.end());
  }
  // Checked after layout as well as parsing, so a report from either step fails the case.
  EXPECT_TRUE(reports.Lines().isEmpty()) << reports.Lines().join('\n').toStdString();
}

// The case name becomes part of the test name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutPlacement, testing::ValuesIn(kLayoutCases),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(LayoutTree, ElementsBecomeTheirClassesWithAttributesApplied) {
  std::unique_ptr<CControlUI> root = Build(
      L"<Window><VerticalLayout name='root' bkcolor='#FF102030'>"
      L"<Label name='title' text='Varnholt' textcolor='#FFE0C080' font='30,bold' align='center'/>"
      L"<Text name='body' text='long words'/>"
      L"<Button name='go' text='Go' tooltip='Start' hotbkcolor='#80FFFFFF' enabled='false'/>"
      L"<Container name='box'/><HorizontalLayout name='row'/><Control name='plain' bkcolor='#123456'/>"
      L"<Option name='sound' selected='true' selectedimage='on.png'/>"
      L"</VerticalLayout></Window>");
  ASSERT_TRUE(root);
  // The tree starts at the control inside Window; the Window element itself makes no control,
  // which is why the root can be cast to a container here.
  auto* layout = dynamic_cast<CContainerUI*>(root.get());
  ASSERT_NE(layout, nullptr);
  const std::wstring expectedClasses[] = {L"LabelUI",   L"TextUI",  L"ButtonUI", L"ContainerUI", L"HorizontalLayoutUI",
                                          L"ControlUI", L"OptionUI"};
  // Must stop the test on a mismatch: the loop below uses the child index on the array of seven
  // class names.
  ASSERT_EQ(layout->GetCount(), 7);
  for (int i = 0; i < layout->GetCount(); ++i)
    EXPECT_EQ(std::wstring(layout->GetItemAt(i)->GetClass()), expectedClasses[i]);
  EXPECT_EQ(std::wstring(root->GetClass()), L"VerticalLayoutUI");
  // Colours read as alpha, red, green, blue, so #FF102030 becomes 0xFF102030.
  EXPECT_EQ(root->GetBkColor(), 0xFF102030u);

  auto* title = static_cast<CLabelUI*>(root->FindControlByName(L"title"));
  EXPECT_EQ(title->GetText(), L"Varnholt");
  EXPECT_EQ(title->GetTextColor(), 0xFFE0C080u);
  EXPECT_EQ(title->GetFontSize(), 30);
  EXPECT_TRUE(title->IsFontBold());
  // The layout asks only for 'center', which sets the horizontal side; the vertical centring
  // expected here comes without being asked for.
  EXPECT_EQ(title->GetTextAlign(), UINT(UIALIGN_CENTER | UIALIGN_VCENTER));

  CControlUI* go = root->FindControlByName(L"go");
  EXPECT_EQ(go->GetToolTip(), L"Start");
  EXPECT_FALSE(go->IsEnabled());
  // A disabled control has to refuse activation and say so by returning false.
  EXPECT_FALSE(go->Activate());
  // Six digits carry no alpha, so the colour is taken as opaque: #123456 becomes 0xFF123456.
  EXPECT_EQ(root->FindControlByName(L"plain")->GetBkColor(), 0xFF123456u);
  EXPECT_TRUE(static_cast<COptionUI*>(root->FindControlByName(L"sound"))->IsSelected());
}

// A class the builder does not know by itself, so finding one in the tree proves that the callback
// made it.
class FancyControl : public CControlUI {
 public:
  LPCTSTR GetClass() const override { return L"FancyUI"; }
};

class FancyCallback : public IDialogBuilderCallback {
 public:
  // Notes each class it is asked for, in order, before deciding. Returning null tells the builder
  // that the callback cannot make the control either. The new control is handed over; the callback
  // keeps no pointer to it.
  CControlUI* CreateControl(LPCTSTR pstrClass) override {
    asked.push_back(pstrClass);
    return std::wstring(pstrClass) == L"Fancy" ? new FancyControl : nullptr;
  }
  std::vector<std::wstring> asked;
};

TEST(LayoutTree, UnknownClassesGoToTheCallbackAndUnmadeOnesAreReportedAndSkipped) {
  DiagnosticCapture reports;
  FancyCallback callback;
  std::unique_ptr<CControlUI> root = Build(
      L"<Window><VerticalLayout>\n"
      L"<Fancy name='f' height='10'/>\n"
      L"<Gizmo name='g'><Label name='inside'/></Gizmo>\n"
      L"<Label name='after'/>\n"
      L"</VerticalLayout></Window>",
      &callback);
  ASSERT_TRUE(root);
  // VerticalLayout and Label are absent from the list because built-in classes do not reach the
  // callback. The Label inside Gizmo is not asked for either.
  EXPECT_EQ(callback.asked, (std::vector<std::wstring>{L"Fancy", L"Gizmo"}));
  ASSERT_NE(root->FindControlByName(L"f"), nullptr);
  EXPECT_EQ(std::wstring(root->FindControlByName(L"f")->GetClass()), L"FancyUI");
  EXPECT_EQ(root->FindControlByName(L"g"), nullptr);
  // An element that could not be made takes its children with it, while its next sibling is still
  // read.
  EXPECT_EQ(root->FindControlByName(L"inside"), nullptr);
  EXPECT_NE(root->FindControlByName(L"after"), nullptr);
  EXPECT_EQ(reports.Matching({"duilib:", "test.xml", "line 3", "Gizmo"}).size(), 1);
  // Together with the match above, this shows that the skipped child adds no line of its own.
  EXPECT_EQ(reports.Lines().size(), 1);
}

// One faulty layout and the report it must cause. An empty fragment is contained in every string,
// so such a case checks only the line number. Where `buildsTree` is true the layout must hold a
// control named 'a'.
struct ReportCase {
  const char* name;
  const wchar_t* xml;
  QString fragment;  // what the one reported line must name
  int line;          // the line of test.xml it must name
  bool buildsTree;
};

const ReportCase kReportCases[] = {
    {"UnknownAttribute", L"<Window>\n<Label name='a' colour='#FF000000'/></Window>", "no attribute 'colour'", 2, true},
    {"BadColour", L"<Window>\n\n<Label name='a' textcolor='red'/></Window>", "'red'", 3, true},
    {"BadRect", L"<Window><VerticalLayout>\n<Control name='a' padding='1,2,3'/></VerticalLayout></Window>", "padding",
     2, true},
    {"BadBool", L"<Window>\n<Control name='a' visible='maybe'/></Window>", "visible", 2, true},
    {"BadSelected", L"<Window>\n<Option name='a' selected='yes'/></Window>", "selected", 2, true},
    {"BadFont", L"<Window>\n<Label name='a' font='big'/></Window>", "font", 2, true},
    {"UnknownWindowAttribute", L"<Window colour='1'>\n<Control name='a'/></Window>", "colour", 1, true},
    {"BadWindowValue", L"<Window size='wide'>\n<Control name='a'/></Window>", "'wide'", 1, true},
    {"ChildOfNonContainer", L"<Window><Label name='a'>\n<Control/></Label></Window>", "not a container", 2, true},
    {"SecondRoot", L"<Window><Control name='a'/>\n<Control name='b'/></Window>", "second control", 2, true},
    {"RootIsNotWindow", L"<Dialog><Control name='a'/></Dialog>", "Dialog", 1, false},
    {"EmptyWindow", L"<Window>\n</Window>", "no control", 2, false},
    {"UnclosedElement", L"<Window>\n<VerticalLayout>\n<Label name='a'>\n</Window>", "", 4, false},
    {"NotXmlAtAll", L"this is not a layout", "", 1, false},
};

class LayoutReport : public testing::TestWithParam<ReportCase> {};

TEST_P(LayoutReport, EachProblemIsOneLineNamingItsPlaceAndNeverACrash) {
  const ReportCase& c = GetParam();
  DiagnosticCapture reports;
  std::unique_ptr<CControlUI> root = Build(c.xml);
  EXPECT_EQ(root != nullptr, c.buildsTree);
  // Exactly one line: neither silence nor a follow-up report for the same fault is accepted. It
  // also has to stop the test, because first() needs a line to return.
  ASSERT_EQ(reports.Lines().size(), 1) << reports.Lines().join('\n').toStdString();
  const QString line = reports.Lines().first();
  EXPECT_TRUE(line.startsWith(QStringLiteral("duilib: layout test.xml line %1: ").arg(c.line))) << line.toStdString();
  EXPECT_TRUE(line.contains(c.fragment)) << line.toStdString();
  if (root) {
    // A bad attribute or a misplaced element must not cost the control named 'a'. The search
    // includes the root, which is itself 'a' in several cases.
    EXPECT_NE(root->FindControlByName(L"a"), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Problems, LayoutReport, testing::ValuesIn(kReportCases),
                         [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

// `depth` containers one inside the other, one per line from line 2, the innermost named "deepest";
// then a label named "a" beside the outermost.
std::wstring Nested(int depth) {
  std::wstring xml = L"<Window><VerticalLayout>\n";
  for (int level = 2; level < depth; ++level) xml += L"<Container>\n";
  xml += L"<Container name='deepest'/>\n";
  for (int level = 2; level < depth; ++level) xml += L"</Container>";
  return xml + L"<Label name='a'/></VerticalLayout></Window>";
}

// Controls nest at most 100 levels (LAYOUT.md). A skin nested far deeper, as a broken or hostile
// file can be, costs one report naming the line of the first level too deep, never the stack; the
// levels within the limit and what follows them are still read.
TEST(LayoutTree, NestingPastTheLimitIsOneReportNamingItsLineAndTheRestStillReads) {
  // 100 is the last depth accepted and 101 the first refused, with the refused level being
  // "deepest" itself. 50000 shows that the work and the reports do not grow with the levels past
  // the limit.
  const struct {
    int depth;
    bool deepestKept;
  } cases[] = {{100, true}, {50000, false}, {101, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    DiagnosticCapture reports;
    std::unique_ptr<CControlUI> root = Build(Nested(c.depth));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->FindControlByName(L"deepest") != nullptr, c.deepestKept);
    // The label sits at level 2, after all the closing tags, so finding it shows that the reader
    // came back out to the right level after skipping.
    EXPECT_NE(root->FindControlByName(L"a"), nullptr);
    if (c.deepestKept) {
      EXPECT_TRUE(reports.Lines().isEmpty()) << reports.Lines().join('\n').toStdString();
      continue;
    }
    ASSERT_EQ(reports.Lines().size(), 1) << reports.Lines().join('\n').toStdString();
    EXPECT_TRUE(reports.Lines().first().startsWith("duilib: layout test.xml line 101: "))
        << reports.Lines().first().toStdString();
    EXPECT_TRUE(reports.Lines().first().contains("deeper than 100")) << reports.Lines().first().toStdString();
  }
}

// Named attribute lists: one named after a class styles every control of that class read after it, its own
// attributes still winning; any other name waits for code that makes controls itself; a broken list is reported
// and leaves the control as it was.
TEST(LayoutDefaults, StyleTheirClassAndWaitForCodeByOtherNames) {
  DiagnosticCapture capture;
  // Receives the named lists while the file is read and is asked for them again below, so the test
  // must pass it to the builder. Declared before the tree, it also outlives it.
  CPaintManagerUI manager;
  CDialogBuilder builder;
  std::unique_ptr<CControlUI> root(builder.CreateFromText(
      L"<Window><Default name='Label' value='height=\"20\" text=\"plain\"'/>"
      L"<Default name='MenuRow' value='height=\"28\" bkcolor=\"#FF102030\"'/>"
      L"<VerticalLayout><Label name='a'/><Label name='b' text='own'/><Control name='c'/></VerticalLayout></Window>",
      L"defaults.xml", nullptr, &manager));
  ASSERT_TRUE(root);
  auto* a = root->FindControlByName(L"a");
  auto* b = root->FindControlByName(L"b");
  auto* c = root->FindControlByName(L"c");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(20, a->GetFixedHeight());
  // Control a has no text of its own and takes the list's; b has one and keeps it.
  EXPECT_EQ(CDuiString(L"plain"), a->GetText());
  EXPECT_EQ(CDuiString(L"own"), b->GetText());
  EXPECT_EQ(0, c->GetFixedHeight()) << "a list named after another class styled a plain control";

  ASSERT_NE(nullptr, manager.GetDefaultAttributeList(L"MenuRow"));
  // An unknown name gives null, not an empty list.
  EXPECT_EQ(nullptr, manager.GetDefaultAttributeList(L"Nothing"));
  // Made without the builder, so no list has styled it; the MenuRow values arrive only through the
  // explicit call.
  CControlUI made;
  made.ApplyAttributeList(manager.GetDefaultAttributeList(L"MenuRow"));
  EXPECT_EQ(28, made.GetFixedHeight());
  EXPECT_EQ(0xFF102030u, made.GetBkColor());
  // Checked before the broken list is applied, as that one is meant to report.
  EXPECT_TRUE(capture.Lines().isEmpty()) << capture.Lines().join(QLatin1Char('\n')).toStdString();

  // The height is well formed and comes first, and only the colour is cut off. The height must
  // still stay at 28 and not become 40: a broken list is refused whole, not applied up to the
  // fault.
  made.ApplyAttributeList(L"height=\"40\" bkcolor=");
  EXPECT_EQ(28, made.GetFixedHeight());
  EXPECT_EQ(1, capture.Matching({"malformed attribute list"}).size())
      << capture.Lines().join(QLatin1Char('\n')).toStdString();
}

TEST(LayoutFile, ReadsFromTheResourcePathAndGivesTheWindowSettingsToTheManager) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Opening a file for writing does not create its folder.
  QDir(dir.path()).mkpath("skin");
  QFile file(dir.filePath("skin/Small.xml"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The two escaped bytes are the UTF-8 form of U+00E9, so the text check below fails if the file
  // is read in another encoding.
  file.write(
      "<?xml version='1.0' encoding='UTF-8'?>\n"
      "<Window size='300,200' caption='0,0,0,30' sizebox='4,5,6,7' mininfo='100,80'>"
      "<Label name='greeting' text='H\xC3\xA9llo'/></Window>");
  // Closing flushes the text to disk before the builder opens the file by its own path.
  file.close();

  CPaintManagerUI::SetResourcePath(dir.path().toStdWString().c_str());
  // The path was set without a trailing slash and must come back with one.
  EXPECT_EQ(CPaintManagerUI::GetResourcePath(), (dir.path() + "/").toStdWString().c_str());
  CPaintManagerUI manager;
  CDialogBuilder builder;
  std::unique_ptr<CControlUI> root(builder.Create(L"skin/Small.xml", nullptr, &manager));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetText(), L"H\u00e9llo");
  EXPECT_EQ(manager.GetInitSize().cx, 300);
  EXPECT_EQ(manager.GetInitSize().cy, 200);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(FromRECT(manager.GetCaptionRect()), (Rect{0, 0, 0, 30}));
  EXPECT_EQ(FromRECT(manager.GetSizeBox()), (Rect{4, 5, 6, 7}));
  EXPECT_EQ(manager.GetMinInfo().cx, 100);
  // The layout's own folder, here the resource path plus "skin", comes back without a trailing
  // slash, unlike the resource path.
  EXPECT_EQ(manager.GetLayoutFolder(), (dir.path() + "/skin").toStdWString().c_str());
}

TEST(LayoutFile, InstancePathIsTheExecutablesFolderWithASlash) {
  // On Linux this link points to the running program, which gives the expected folder
  // independently of the library and of the working directory.
  const QString exe = QFileInfo("/proc/self/exe").symLinkTarget();
  EXPECT_EQ(CPaintManagerUI::GetInstancePath(), (QFileInfo(exe).absolutePath() + "/").toStdWString().c_str());
}

TEST(LayoutFile, MissingFileIsOneLineNamingThePath) {
  DiagnosticCapture reports;
  CDialogBuilder builder;
  // The path is absolute, so the result does not hang on the resource path another test may have
  // set. The failure is a null result and a report, not an exception.
  EXPECT_EQ(builder.Create(L"/nonexistent-folder/Gone.xml"), nullptr);
  ASSERT_EQ(reports.Lines().size(), 1);
  EXPECT_EQ(reports.Matching({"duilib:", "/nonexistent-folder/Gone.xml"}).size(), 1);
}

TEST(LayoutFile, ShippedSkinsParseCleanlyAndTheLoginPanelFramesBothPagePlacements) {
  DiagnosticCapture reports;
  CPaintManagerUI::SetResourcePath(TESSVANE_SKIN_DIR);
  CPaintManagerUI start;
  CDialogBuilder builder;
  std::unique_ptr<CControlUI> root(builder.Create(L"FormLogin.xml", nullptr, &start));
  ASSERT_TRUE(root);
  // Positions mean nothing until the tree is laid out, so it is placed at the size the skin asks
  // for before anything is measured.
  root->SetPos(RECT{0, 0, start.GetInitSize().cx, start.GetInitSize().cy}, false);
  for (const wchar_t* name : {L"officialbtn", L"rechargebtn", L"forumbtn", L"servicebtn", L"closebtn", L"minbtn"}) {
    CControlUI* button = root->FindControlByName(name);
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->GetClass(), L"ButtonUI");
    // Compares bottom edges, so a button must lie wholly above the caption's lower edge, not just
    // begin inside it.
    EXPECT_LT(button->GetPos().bottom, start.GetCaptionRect().bottom) << "buttons sit in the title bar";
  }
  const RECT panel = root->FindControlByName(L"loginpanel")->GetPos();
  // The two page rectangles are (497,217)-(1107,607) and (497,287)-(1107,677). To frame both, the
  // panel must start at or before 497 and 217 and reach at least 1107 and 677.
  for (LONG pageTop : {217, 287}) {
    const RECT page{497, pageTop, 497 + 610, pageTop + 390};
    EXPECT_LE(panel.left, page.left);
    EXPECT_LE(panel.top, page.top);
    EXPECT_GE(panel.right, page.right);
    EXPECT_GE(panel.bottom, page.bottom);
  }
  EXPECT_LE(panel.right, start.GetInitSize().cx);
  EXPECT_LE(panel.bottom, start.GetInitSize().cy);

  // A second manager keeps this window's size apart from the login window's.
  CPaintManagerUI browser;
  std::unique_ptr<CControlUI> page(builder.Create(L"FormLoginBrowser.xml", nullptr, &browser));
  ASSERT_TRUE(page);
  // The same 610 by 390 is written into the page rectangles above; a change of the skin's size has
  // to be made in both places.
  EXPECT_EQ(browser.GetInitSize().cx, 610);
  EXPECT_EQ(browser.GetInitSize().cy, 390);
  // Comes last so that it covers reading both skins and laying out the first.
  EXPECT_TRUE(reports.Lines().isEmpty()) << reports.Lines().join('\n').toStdString();
}

}  // namespace
