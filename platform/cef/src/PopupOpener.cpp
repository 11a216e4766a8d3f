// Decides what happens to one pop-up request of a browser; window thread only.
#include "PopupOpener.h"

#include <QWebEngineNewWindowRequest>
#include <map>

#include "Browser.h"
#include "CefLog.h"
#include "Engine.h"
#include "Frame.h"
#include "HandlerOf.h"
#include "Utf.h"

namespace cefqt {

namespace {

cef_window_open_disposition_t Disposition(QWebEngineNewWindowRequest::DestinationType type) {
  static const std::map<QWebEngineNewWindowRequest::DestinationType, cef_window_open_disposition_t> kMap{
      {QWebEngineNewWindowRequest::InNewWindow, WOD_NEW_WINDOW},
      {QWebEngineNewWindowRequest::InNewTab, WOD_NEW_FOREGROUND_TAB},
      {QWebEngineNewWindowRequest::InNewDialog, WOD_NEW_POPUP},
      {QWebEngineNewWindowRequest::InNewBackgroundTab, WOD_NEW_BACKGROUND_TAB},
  };
  const auto it = kMap.find(type);
  // A destination the table does not list is reported as unknown instead of being guessed.
  return it == kMap.end() ? WOD_UNKNOWN : it->second;
}

CefPopupFeatures Features(const QRect& geometry) {
  CefPopupFeatures features;
  features.x = geometry.x();
  features.y = geometry.y();
  features.width = geometry.width();
  features.height = geometry.height();
  // The four flags go together: a rectangle without a positive width and height is not valid, so
  // the handler sees its numbers marked as not set.
  features.xSet = features.ySet = features.widthSet = features.heightSet = geometry.isValid();
  return features;
}

}  // namespace

// Only openIn gives the request a page, so every early return leaves the pop-up unopened. The
// handler is asked first, then the browser is created from what it filled in.
void PopupOpener::Handle(QWebEngineNewWindowRequest& request) {
  const auto handler = HandlerOf(client_, &CefClient::GetLifeSpanHandler);
  if (!handler) return;
  CefWindowInfo windowInfo;
  // Starts as the opener's client, so the pop-up shares it unless the handler puts another in its
  // place. windowInfo and settings are likewise passed to the handler and then used to create the
  // browser.
  CefRefPtr<CefClient> popupClient = client_;
  CefBrowserSettings settings;
  bool noJavascriptAccess = false;
  const bool cancel = handler->OnBeforePopup(
      opener_.get(), Frame::Main(opener_), FromQString(request.requestedUrl().toString()), CefString(),
      Disposition(request.destination()), request.isUserInitiated(), Features(request.requestedGeometry()), windowInfo,
      popupClient, settings, &noJavascriptAccess);
  // True from the handler means refuse, the reverse of a permission.
  if (cancel) return;
  if (!windowInfo.parent_window) {
    CefLog("pop-up " + request.requestedUrl().toString().toStdString() +
           " not opened: OnBeforePopup gave no parent window");
    return;
  }
  CefRefPtr<Browser> popup =
      Engine::Instance().CreateBrowser(windowInfo, popupClient, settings, opener_->GetWindowHandle());
  if (!popup) return;
  // The request moves into the new browser's page, which loads the requested address itself; Start
  // therefore gets an empty address.
  request.openIn(popup->Page());
  popup->Start(QUrl());
}

}  // namespace cefqt
