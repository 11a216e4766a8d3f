// Tells a page of a size its view took as the page started, where the engine leaves the page with
// the size it started at. Window thread only; the page's script collection owns what it installs.
#pragma once

class QWebEnginePage;

namespace cefqt {

class LoadTimeResize {
 public:
  // Installs the watch on the documents `page` shows; nothing on an engine that tells its pages.
  static void Install(QWebEnginePage* page);
};

}  // namespace cefqt
