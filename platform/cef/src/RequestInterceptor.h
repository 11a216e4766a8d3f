// Puts every request of the profile's pages and workers to the clients' request handlers before it
// is made, unless it is for an address of the engine; window thread only (the engine calls
// interceptors there). The profile owns the interceptor (Qt parent).
#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace cefqt {

class RequestInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  explicit RequestInterceptor(QObject* parent) : QWebEngineUrlRequestInterceptor(parent) {}

  // Blocks a page's request for an address of the engine, and every request that the handler of
  // any client with an open browser answers with RV_CANCEL.
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

}  // namespace cefqt
