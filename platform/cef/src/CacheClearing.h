// Network.clearBrowserCache and Storage.clearDataForOrigin over the engine: the profile's HTTP cache,
// and the cache storage and service workers of the origin a page shows. Cookies and local storage are
// never touched. Window thread only; stateless (a clearing under way lives in its own callbacks).
#pragma once

#include <QJsonObject>

#include "DevToolsResult.h"

namespace cefqt {

class Browser;

class CacheClearing {
 public:
  static void ClearBrowserCache(Browser& browser, const QJsonObject& params, const DevToolsDone& done);
  // params: origin (the page's, as "scheme://host[:port]") and storageTypes, a comma-separated list of
  // "cache_storage" and "service_workers".
  static void ClearDataForOrigin(Browser& browser, const QJsonObject& params, const DevToolsDone& done);
};

}  // namespace cefqt
