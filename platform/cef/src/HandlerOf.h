// The handler a client or application object gives for one kind of callback, as this layer calls
// it; window thread. A ClientHandler shares ownership of the handler, and every call made through
// it runs as the engine's UI thread (see win32qt::EngineCallbackScope), which is where the real
// engine calls the program: the program's thread checks then see a callback for what it is.
#pragma once

#include <utility>

#include "include/internal/cef_ptr.h"
#include "qt/QtBridge.h"

namespace cefqt {

template <class Handler>
class ClientHandler {
 public:
  // One call: the scope lasts until the end of the full expression that makes the call, and so
  // covers the handler's method and nothing of this layer after it.
  class Call {
   public:
    explicit Call(Handler* handler) : handler_(handler) {}
    Handler* operator->() const { return handler_; }

   private:
    win32qt::EngineCallbackScope scope_;
    Handler* handler_;
  };

  explicit ClientHandler(CefRefPtr<Handler> handler) : handler_(std::move(handler)) {}

  explicit operator bool() const { return handler_ != nullptr; }
  Call operator->() const { return Call(handler_.get()); }

 private:
  CefRefPtr<Handler> handler_;
};

// `owner`'s answer to `get`, or null when there is no owner (a closed
// browser has let go of its client).
template <class Owner, class Handler>
ClientHandler<Handler> HandlerOf(const CefRefPtr<Owner>& owner, CefRefPtr<Handler> (Owner::*get)()) {
  return ClientHandler<Handler>(owner ? (owner.get()->*get)() : nullptr);
}

}  // namespace cefqt
