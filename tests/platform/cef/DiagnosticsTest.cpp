// Every layer of platform/ reports through the one diagnostics sink: one line
// per report, prefixed with the layer's name, from any thread, and standard
// error when no handler is set. The engine layer sits on both other layers,
// so this executable reaches all three without an engine or a display.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "DiagnosticCapture.h"
#include "UIlib.h"
#include "include/cef_app.h"
#include "qt/DiagnosticSink.h"

namespace {

struct MisuseCase {
  const char* name;
  std::function<void()> misuse;
  QString start;     // how the one reported line begins
  QString fragment;  // what else it names
};

const MisuseCase kMisuses[] = {
    {"Win32", [] { GetSystemMetrics(-4242); }, "win32: GetSystemMetrics: ", "-4242"},
    {"Duilib", [] { DuiLib::CLabelUI().SetAttribute(L"colour", L"#FF000000"); }, "duilib: ", "'colour'"},
    {"Cef", [] { CefRunMessageLoop(); }, "cef: ", "CefRunMessageLoop before CefInitialize"},
};

class LayerReport : public ::testing::TestWithParam<MisuseCase> {};

TEST_P(LayerReport, IsOneCapturedLineWithTheLayersPrefix) {
  DiagnosticCapture reports;
  GetParam().misuse();
  ASSERT_EQ(reports.Lines().size(), 1) << reports.Lines().join('\n').toStdString();
  const QString line = reports.Lines().first();
  EXPECT_TRUE(line.startsWith(GetParam().start)) << line.toStdString();
  EXPECT_TRUE(line.contains(GetParam().fragment)) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerReport, ::testing::ValuesIn(kMisuses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DiagnosticSink, ReportsFromManyThreadsArriveWholeAndAllOfThem) {
  constexpr int kThreads = 4;
  constexpr int kEach = 250;
  DiagnosticCapture reports;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kEach; ++i)
        win32qt::Report("probe", "thread " + std::to_string(t) + " report " + std::to_string(i));
    });
  for (std::thread& thread : threads) thread.join();
  const QStringList lines = reports.Lines();
  ASSERT_EQ(lines.size(), kThreads * kEach);
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kEach; ++i)
      EXPECT_EQ(lines.count(QStringLiteral("probe: thread %1 report %2").arg(t).arg(i)), 1) << t << "/" << i;
}

TEST(DiagnosticSink, AnInnerCaptureHandsTheSinkBackWhenItEnds) {
  DiagnosticCapture outer;
  {
    DiagnosticCapture inner;
    win32qt::Report("probe", "inner");
    EXPECT_EQ(inner.Lines(), QStringList{"probe: inner"});
  }
  win32qt::Report("probe", "outer");
  EXPECT_EQ(outer.Lines(), QStringList{"probe: outer"});
}

TEST(DiagnosticSink, WithoutAHandlerEachReportIsOneLineOnStandardError) {
  ::testing::internal::CaptureStderr();
  win32qt::Report("probe", "first\nsecond");
  win32qt::Report("probe", "third");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "probe: first second\nprobe: third\n");
}

}  // namespace
