// The DevTools protocol methods of one browser (ExecuteDevToolsMethod) and the observers of their
// results (AddDevToolsMessageObserver); window thread only. The browser owns its agent; results reach
// the observers from the message loop, never inside the call that started the method.
#pragma once

#include <QJsonObject>
#include <memory>

#include "DevToolsRegistration.h"
#include "DevToolsResult.h"
#include "include/cef_values.h"

namespace cefqt {

class Browser;

class DevToolsAgent {
 public:
  explicit DevToolsAgent(Browser& browser) : browser_(browser), observers_(std::make_shared<DevToolsObservers>()) {}

  int Execute(int messageId, const CefString& method, CefRefPtr<CefDictionaryValue> params);
  CefRefPtr<CefRegistration> AddObserver(CefRefPtr<CefDevToolsMessageObserver> observer);

 private:
  using Method = void (*)(Browser& browser, const QJsonObject& params, const DevToolsDone& done);

  static Method Find(const QString& method);
  static QJsonObject ParamsOf(CefRefPtr<CefDictionaryValue> params);
  DevToolsDone Delivery(int messageId);

  Browser& browser_;
  std::shared_ptr<DevToolsObservers> observers_;
  int lastId_ = 0;
};

}  // namespace cefqt
