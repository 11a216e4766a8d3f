// Puts every request to the clients' request handlers; window thread only.
#include "RequestInterceptor.h"

#include <QWebEngineUrlRequestInfo>

#include "Engine.h"
#include "EngineAddresses.h"
#include "HandlerOf.h"
#include "Request.h"
#include "RequestCallback.h"

namespace cefqt {

void RequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  if (!EngineAddresses::AllowsRequest(info.initiator(), info.requestUrl())) {
    info.block(true);
    // Returning here keeps the request from the clients: no handler is asked about it.
    return;
  }
  CefRefPtr<Request> request = Request::ForResource(info);
  CefRefPtr<RequestCallback> callback = new RequestCallback(request->GetURL());
  // Clients are asked in turn with the same request and callback; the first RV_CANCEL blocks it
  // and the rest are not asked.
  for (const CefRefPtr<CefClient>& client : Engine::Instance().OpenClients()) {
    const auto handler = HandlerOf(client, &CefClient::GetRequestHandler);
    // Handlers get null for browser and frame, and any answer but RV_CANCEL lets the request pass
    // on.
    if (!handler || handler->OnBeforeResourceLoad(nullptr, nullptr, request.get(), callback.get()) != RV_CANCEL)
      continue;
    info.block(true);
    return;
  }
}

}  // namespace cefqt
