// The engine page behind one browser; window thread only.
#include "WebPage.h"

#include "LocalFileGuard.h"

namespace cefqt {

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (!LocalFileGuard::AllowsNavigation(this->url(), url, type)) return false;
  if (!navigation_) return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  return navigation_(url, type, isMainFrame);
}

}  // namespace cefqt
