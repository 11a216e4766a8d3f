// The handlers the engine answers for itself, whatever a client or application offers: a page's
// dialogs, its permission requests, the context menu and the renderer processes' hooks. Stateless;
// called on the window thread.
#pragma once

#include "include/cef_app.h"
#include "include/cef_client.h"

namespace cefqt {

// Reports one line for each such handler `client` gives, since the engine will not call it.
void ReportClientHandlersNotCalled(CefRefPtr<CefClient> client);
// The same for the application's render-process handler.
void ReportAppHandlersNotCalled(CefRefPtr<CefApp> app);

}  // namespace cefqt
