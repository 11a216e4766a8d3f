// The rules of a page's dialogs that need no engine: when a page is offered to have its dialogs
// stopped, what of the page's address and text a dialog shows, and the skin's colours it is drawn in.
#include <gtest/gtest.h>

#include <QUrl>
#include <chrono>
#include <string>
#include <vector>

#include "DialogThrottle.h"
#include "JsDialog.h"
#include "skin/Palette.h"

namespace {

using cefqt::DialogThrottle;
using cefqt::JsDialog;
using std::chrono::milliseconds;

struct ThrottleCase {
  const char* name;
  std::vector<int> at;  // milliseconds of each dialog from the first
  std::vector<bool> offered;
};

const ThrottleCase kThrottleCases[] = {
    {"two_are_never_offered", {0, 100}, {false, false}},
    {"third_within_ten_seconds", {0, 100, 9999}, {false, false, true}},
    {"every_one_after_the_third", {0, 1, 2, 3, 4}, {false, false, true, true, true}},
    {"third_just_outside_the_span", {0, 100, 10000}, {false, false, false}},
    {"a_quiet_spell_starts_afresh", {0, 1, 2, 30000, 30001, 30002}, {false, false, true, false, false, true}},
    {"the_oldest_falls_out", {0, 6000, 11000, 12000}, {false, false, false, true}},
};

class Throttle : public ::testing::TestWithParam<ThrottleCase> {};

TEST_P(Throttle, OffersToStopFromTheThirdDialogInTenSeconds) {
  DialogThrottle throttle;
  const auto start = DialogThrottle::Clock::now();
  for (std::size_t i = 0; i < GetParam().at.size(); ++i) {
    EXPECT_EQ(GetParam().offered[i], throttle.Note(start + milliseconds(GetParam().at[i]))) << "dialog " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Throttle, ::testing::ValuesIn(kThrottleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Throttle, StoppedDialogsStayStoppedUntilThePageIsLoadedAgain) {
  DialogThrottle throttle;
  const auto start = DialogThrottle::Clock::now();
  for (int i = 0; i < 3; ++i) throttle.Note(start + milliseconds(i));
  throttle.Stop();
  EXPECT_TRUE(throttle.Stopped());
  throttle.Reset();
  EXPECT_FALSE(throttle.Stopped());
  // The reloaded page starts counting afresh.
  EXPECT_FALSE(throttle.Note(start + milliseconds(10)));
}

struct SourceCase {
  const char* name;
  const char* origin;
  const char* line;
};

// The engine hands over the page's origin; an address with a path and a query must show neither,
// since a portal may carry the player's ticket there.
const SourceCase kSourceCases[] = {
    {"http_host", "http://game.example.test", "game.example.test says"},
    {"port_left_out", "http://127.0.0.1:8123", "127.0.0.1 says"},
    {"path_and_query_left_out", "https://game.example.test/play/x.php?client=2&ticket=s3cret#top",
     "game.example.test says"},
    {"credentials_left_out", "https://player:pw@game.example.test/", "game.example.test says"},
    {"local_file", "file:///usr/lib/tessvane/demo/login.html", "This page says"},
    {"data_page", "data:text/html,hello", "This page says"},
    {"no_origin", "", "This page says"},
};

class Source : public ::testing::TestWithParam<SourceCase> {};

TEST_P(Source, NamesTheHostAlone) {
  EXPECT_EQ(GetParam().line, JsDialog::SourceLine(QUrl(QString::fromUtf8(GetParam().origin))).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, Source, ::testing::ValuesIn(kSourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShownText, KeepsAnOrdinaryTextAsItIs) {
  const QString text = QStringLiteral("Leave the keep?\nYour banner stays.");
  EXPECT_EQ(text, JsDialog::ShownText(text));
}

TEST(ShownText, CutsAPageThatWouldOutgrowTheScreen) {
  const QString longLine(5000, QLatin1Char('x'));
  const QString shownLine = JsDialog::ShownText(longLine);
  EXPECT_LT(shownLine.size(), 1100);
  EXPECT_TRUE(shownLine.endsWith(QChar(0x2026)));

  const QString manyLines = QStringLiteral("line\n").repeated(200);
  const QString shownLines = JsDialog::ShownText(manyLines);
  EXPECT_LE(shownLines.count(QLatin1Char('\n')), 20);
  EXPECT_TRUE(shownLines.endsWith(QChar(0x2026)));
}

struct PaintCase {
  const char* name;
  const char* sheet;
  const char* painted;
};

const PaintCase kPaintCases[] = {
    {"named", "color:$gold;", "color:#e2b866;"},
    {"hyphenated_name", "border:1px solid $dark-gold}", "border:1px solid #8a6a2e}"},
    {"translucent", "background:$gold/25;", "background:rgba(226,184,102,25%);"},
    {"several_in_a_row", "$night$white", "#101821#ffffff"},
    {"slash_without_a_number", "$gold/x", "#e2b866/x"},
    {"unknown_name_stays", "color:$golden;", "color:$golden;"},
    {"lone_mark_stays", "a $ b$", "a $ b$"},
    {"no_marks", "p{margin:0}", "p{margin:0}"},
};

class Palette : public ::testing::TestWithParam<PaintCase> {};

TEST_P(Palette, PaintsTheNamedColoursOfTheSkin) { EXPECT_EQ(GetParam().painted, skin::Paint(GetParam().sheet)); }

INSTANTIATE_TEST_SUITE_P(Sheets, Palette, ::testing::ValuesIn(kPaintCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A colour the palette does not know would leave its rule without effect: text drawn in the
// system's colours on the dialog's dark glass.
TEST(Palette, KnowsEveryColourTheDialogNames) {
  const QString sheet = JsDialog::StyleSheet();
  EXPECT_FALSE(sheet.contains(QLatin1Char('$'))) << sheet.toStdString();
  EXPECT_TRUE(sheet.contains(QString::fromStdString(skin::Hex(skin::kGold)))) << sheet.toStdString();
}

}  // namespace
