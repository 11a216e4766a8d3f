// The floor for a view that draws into a window of its own: one Qt WebEngine Quick view filling a
// Qt Quick window, nothing else, loading the address given. Qt WebEngine's widget view draws each
// frame into an image of its own and then into its top-level window; this view's scene graph draws
// straight into its window, so what the two cost apart is the widget's share of each frame.
// Everything runs on the main thread; the QML engine owns the window and the view.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QSize>
#include <QUrl>
#include <QVariantMap>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <cstdio>
#include <optional>

#include "common/ViewSize.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  const std::optional<QSize> size =
      argc == 3 ? bench::ParseViewSize(QString::fromUtf8(argv[2])) : std::optional(bench::kLoginBrowserSize);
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
