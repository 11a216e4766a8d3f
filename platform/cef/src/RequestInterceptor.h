// Puts every request of the profile's pages and workers to the clients' request handlers before it
// is made; window thread only (the engine calls interceptors there). The profile owns the
// interceptor (Qt parent).
#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace cefqt {

class RequestInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  explicit RequestInterceptor(QObject* parent) : QWebEngineUrlRequestInterceptor(parent) {}

  // Blocks the request when the handler of any client with an open browser answers RV_CANCEL.
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

}  // namespace cefqt
