// The floor for a view that draws into a window of its own: one Qt WebEngine Quick view filling a
// Qt Quick window, nothing else, loading the address given. Qt WebEngine's widget view draws each
// frame into an image of its own and then into its top-level window; this view's scene graph draws
// straight into its window, so what the two cost apart is the widget's share of each frame.
// Everything runs on the main thread; the QML engine owns the window and the view.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QRegularExpression>
#include <QSize>
#include <QUrl>
#include <QVariantMap>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <cstdio>
#include <optional>

namespace {

constexpr QSize kDefaultSize(610, 390);

// The address is a property, never part of the QML text, so no address can change the document.
constexpr char kWindow[] = R"(import QtQuick
import QtQuick.Window
import QtWebEngine
Window {
  property alias address: view.url
  visible: true
  title: "bench-quick"
  WebEngineView { id: view; anchors.fill: parent }
}
)";

// "WIDTHxHEIGHT", or nothing when the text is not one.
std::optional<QSize> ParseSize(const QString& text) {
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$")).match(text);
  if (!match.hasMatch()) return std::nullopt;
  return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<QSize> size = argc == 3 ? ParseSize(QString::fromUtf8(argv[2])) : std::optional(kDefaultSize);
  if (argc < 2 || argc > 3 || !size) {
    std::fprintf(stderr, "usage: bench_quick ADDRESS [WIDTHxHEIGHT]\n");
    return 2;
  }
  // The engine shares its context with Qt Quick only if told before the application exists.
  QtWebEngineQuick::initialize();
  QGuiApplication app(argc, argv);
  QQmlApplicationEngine engine;
  engine.setInitialProperties({{QStringLiteral("address"), QUrl(QString::fromUtf8(argv[1]))},
                               {QStringLiteral("width"), size->width()},
                               {QStringLiteral("height"), size->height()}});
  engine.loadData(kWindow);
  if (engine.rootObjects().isEmpty()) {
    std::fprintf(stderr, "bench_quick: the window's QML did not load (see the messages above)\n");
    return 1;
  }
  return app.exec();
}
