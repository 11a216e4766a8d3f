#include "PageScreenshot.h"

#include <QBuffer>
#include <QImage>
#include <QQuickWidget>
#include <QWebEngineView>

#include "Browser.h"

namespace cefqt {

namespace {

// Why the parameters cannot be honoured, or empty.
QString Refusal(const QJsonObject& params) {
  const QString format = params.value(QStringLiteral("format")).toString(QStringLiteral("png"));
  if (format != QLatin1String("png")) return QStringLiteral("only the png format is available, not ") + format;
  if (params.contains(QStringLiteral("clip"))) return QStringLiteral("a clip is not available");
  if (params.value(QStringLiteral("captureBeyondViewport")).toBool()) {
    return QStringLiteral("only what the view shows can be captured");
  }
  return {};
}

}  // namespace

// The page is drawn by the view's Qt Quick widget, whose own grab renders its scene (the page's last
// frame) once more into an image, at the screen's device pixel ratio, whichever way the scene graph
// draws: what the player sees.
void PageScreenshot::Capture(Browser& browser, const QJsonObject& params, const DevToolsDone& done) {
  const QString refusal = Refusal(params);
  if (!refusal.isEmpty()) return done(false, DevToolsError(kDevToolsInvalidParams, refusal));
  QWebEngineView* view = browser.Page() ? QWebEngineView::forPage(browser.Page()) : nullptr;
  auto* scene = view ? view->findChild<QQuickWidget*>() : nullptr;
  if (!scene || scene->size().isEmpty()) {
    return done(false, DevToolsError(kDevToolsServerError, QStringLiteral("the page has no view to capture")));
  }
  const QImage image = scene->grabFramebuffer();
  QByteArray png;
  QBuffer buffer(&png);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    return done(false, DevToolsError(kDevToolsServerError, QStringLiteral("the page could not be encoded")));
  }
  done(true, QJsonObject{{QStringLiteral("data"), QString::fromLatin1(png.toBase64())}});
}

}  // namespace cefqt
