// The floor for the engine: one Qt WebEngine view in a main window, nothing else, loading the
// address given as the only argument. Everything runs on the main thread; Qt owns the widgets.
#include <QApplication>
#include <QMainWindow>
#include <QUrl>
#include <QWebEngineView>
#include <cstdio>

namespace {

// The size of tessvane's login browser, so both paint the same page at the same size.
constexpr int kWidth = 610;
constexpr int kHeight = 390;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_bare ADDRESS\n");
    return 2;
  }
  QMainWindow window;
  window.setWindowTitle("bench-bare");
  auto* view = new QWebEngineView(&window);
  window.setCentralWidget(view);
  window.resize(kWidth, kHeight);
  view->load(QUrl(QString::fromUtf8(argv[1])));
  window.show();
  return app.exec();
}
