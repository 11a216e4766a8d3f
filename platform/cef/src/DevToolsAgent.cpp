/*
 * Runs DevTools protocol methods against one browser and hands each outcome to the registered
 * observers. Execute settles the message id, looks the method up by name and calls it with its
 * parameters as JSON and a callback made by Delivery. That callback queues the result on the
 * application's event loop, where the observers are called.
 */
#include "DevToolsAgent.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QMetaObject>
#include <algorithm>
#include <map>

#include "Browser.h"
#include "CacheClearing.h"
#include "CefLog.h"
#include "DictionaryValue.h"
#include "PageScreenshot.h"
#include "Utf.h"
#include "qt/QtBridge.h"

namespace cefqt {

// The name must match exactly, case included; for an unknown one the null result makes Execute
// report an error.
DevToolsAgent::Method DevToolsAgent::Find(const QString& method) {
  static const std::map<QString, Method> kMethods = {
      {QStringLiteral("Page.captureScreenshot"), &PageScreenshot::Capture},
      {QStringLiteral("Network.clearBrowserCache"), &CacheClearing::ClearBrowserCache},
      {QStringLiteral("Storage.clearDataForOrigin"), &CacheClearing::ClearDataForOrigin},
  };
  const auto it = kMethods.find(method);
  return it == kMethods.end() ? nullptr : it->second;
}

QJsonObject DevToolsAgent::ParamsOf(CefRefPtr<CefDictionaryValue> params) {
  // A null dictionary, or one of another class, fails the cast and counts as no parameters.
  auto* dictionary = dynamic_cast<DictionaryValue*>(params.get());
  return dictionary ? dictionary->ToJson() : QJsonObject();
}

// The outcome travels to the observers as the protocol's JSON, from the loop's next turn; observers
// registered by then hear it, even when the browser has closed meanwhile.
DevToolsDone DevToolsAgent::Delivery(int messageId) {
  // The reference keeps the browser object alive until the observers have been handed it.
  CefRefPtr<Browser> browser(&browser_);
  std::weak_ptr<DevToolsObservers> observers = observers_;
  return [browser, observers, messageId](bool success, const QJsonObject& result) {
    const QByteArray json = QJsonDocument(result).toJson(QJsonDocument::Compact);
    QMetaObject::invokeMethod(
        qApp,
        [browser, observers, messageId, success, json] {
          const std::shared_ptr<DevToolsObservers> listening = observers.lock();
          if (!listening) return;
          // An observer may add or drop registrations while it is called, which would invalidate
          // an iteration over the shared list, so the loop walks a copy.
          const auto list = listening->list;
          for (const auto& entry : list) {
            // The real engine calls observers on its UI thread, as it calls the client's handlers.
            const win32qt::EngineCallbackScope scope;
            entry.second->OnDevToolsMethodResult(browser.get(), messageId, success, json.constData(),
                                                 static_cast<size_t>(json.size()));
          }
        },
        Qt::QueuedConnection);
  };
}

int DevToolsAgent::Execute(int messageId, const CefString& method, CefRefPtr<CefDictionaryValue> params) {
  if (!browser_.Page()) {
    CefLog("ExecuteDevToolsMethod on a closed browser");
    return 0;
  }
  // With lastId_ at 0, a message id of 0 becomes 1; an explicit 7 is kept and raises lastId_ to 7,
  // so the next 0 becomes 8.
  const int id = messageId > 0 ? messageId : lastId_ + 1;
  lastId_ = std::max(lastId_, id);
  const QString name = ToQString(method);
  const DevToolsDone done = Delivery(id);
  const Method run = Find(name);
  if (!run) {
    // An unknown method still returns its id, since the failure reaches the observers under that
    // id.
    done(false, DevToolsError(kDevToolsMethodNotFound, QStringLiteral("'%1' wasn't found").arg(name)));
    return id;
  }
  run(browser_, ParamsOf(params), done);
  return id;
}

CefRefPtr<CefRegistration> DevToolsAgent::AddObserver(CefRefPtr<CefDevToolsMessageObserver> observer) {
  if (!observer) return nullptr;
  // Numbers are not reused, so an observer added twice has two entries that end separately.
  const int number = ++observers_->next;
  observers_->list.emplace_back(number, observer);
  return new DevToolsRegistration(observers_, number);
}

}  // namespace cefqt
