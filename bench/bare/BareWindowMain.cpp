// The floor for the engine: one Qt WebEngine view in a main window, nothing else, loading the
// address given as the first argument. Everything runs on the main thread; Qt owns the widgets.
#include <QApplication>
#include <QMainWindow>
#include <QRegularExpression>
#include <QSize>
#include <QUrl>
#include <QWebEngineView>
#include <cstdio>
#include <optional>

namespace {

// The size of tessvane's login browser, so both paint the same page at the same size.
constexpr QSize kDefaultSize(610, 390);

// "WIDTHxHEIGHT", or nothing when the text is not one.
std::optional<QSize> ParseSize(const char* text) {
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$")).match(QString::fromUtf8(text));
  if (!match.hasMatch()) return std::nullopt;
  return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<QSize> size = argc == 3 ? ParseSize(argv[2]) : std::optional<QSize>(kDefaultSize);
  if ((argc != 2 && argc != 3) || !size) {
    std::fprintf(stderr, "usage: bench_bare ADDRESS [WIDTHxHEIGHT]\n");
    return 2;
  }
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("bench-bare");
  auto* view = new QWebEngineView(&window);
  window.setCentralWidget(view);
  window.resize(*size);
  view->load(QUrl(QString::fromUtf8(argv[1])));
  window.show();
  return app.exec();
}
