// The handlers the engine answers for itself; window thread.
#include "DefaultHandlers.h"

#include "CefLog.h"
#include "HandlerOf.h"

namespace cefqt {

namespace {

// One kind of handler: `offers` asks the client for it, and `what` completes the log line that
// ReportClientHandlersNotCalled begins.
struct Offered {
  bool (*offers)(const CefRefPtr<CefClient>& client);
  const char* what;
};

// The lambdas capture nothing, so each converts to the plain function pointer that Offered holds;
// one more kind of handler needs only a row here.
const Offered kClientHandlers[] = {
    {[](const CefRefPtr<CefClient>& c) { return static_cast<bool>(HandlerOf(c, &CefClient::GetJSDialogHandler)); },
     "JS dialog handler: the engine shows its own dialogs"},
    {[](const CefRefPtr<CefClient>& c) { return static_cast<bool>(HandlerOf(c, &CefClient::GetGeolocationHandler)); },
     "geolocation handler: the engine answers every permission request itself"},
    {[](const CefRefPtr<CefClient>& c) { return static_cast<bool>(HandlerOf(c, &CefClient::GetContextMenuHandler)); },
     "context menu handler: the engine shows its own menu"},
};

}  // namespace

// Engine::CreateBrowser calls this for each browser it attaches, so a client shared by several
// browsers is asked again each time.
void ReportClientHandlersNotCalled(CefRefPtr<CefClient> client) {
  for (const Offered& handler : kClientHandlers)
    if (handler.offers(client)) CefLog(std::string("the client's ") + handler.what + "; it is not called");
}

void ReportAppHandlersNotCalled(CefRefPtr<CefApp> app) {
  if (HandlerOf(app, &CefApp::GetRenderProcessHandler))
    CefLog("the application's render-process handler: no program code runs in renderer processes; it is not called");
}

}  // namespace cefqt
