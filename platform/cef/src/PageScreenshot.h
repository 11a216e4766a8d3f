// Page.captureScreenshot over the engine's view: the page as it is drawn now, in device pixels, as a
// PNG. Window thread only; stateless.
#pragma once

#include <QJsonObject>

#include "DevToolsResult.h"

namespace cefqt {

class Browser;

class PageScreenshot {
 public:
  // Parameters the protocol defines and this answer cannot honour (another format, a clip, more
  // than the view) are refused with kDevToolsInvalidParams.
  static void Capture(Browser& browser, const QJsonObject& params, const DevToolsDone& done);
};

}  // namespace cefqt
