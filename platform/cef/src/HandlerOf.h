// The handler a client or application object gives for one kind of callback;
// window thread. The returned CefRefPtr shares ownership of the handler.
#pragma once

#include "include/internal/cef_ptr.h"

namespace cefqt {

// `owner`'s answer to `get`, or null when there is no owner (a closed
// browser has let go of its client).
template <class Owner, class Handler>
CefRefPtr<Handler> HandlerOf(const CefRefPtr<Owner>& owner, CefRefPtr<Handler> (Owner::*get)()) {
  return owner ? (owner.get()->*get)() : nullptr;
}

}  // namespace cefqt
