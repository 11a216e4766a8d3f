#include "support/Dispatch.h"

#include <utility>

namespace testsupport {
namespace {

// The message Dispatch is delivering on this thread, and whether its window procedure has seen it.
struct Delivering {
  const MSG* msg = nullptr;
  bool seen = false;
};
thread_local Delivering tDelivering;

}  // namespace

LRESULT Dispatch(const MSG& msg) {
  const Delivering outer = std::exchange(tDelivering, Delivering{&msg, false});
  const LRESULT result = DispatchMessageW(&msg);
  tDelivering = outer;
  return result;
}

bool ArrivedFromQueue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const MSG* msg = tDelivering.msg;
  if (!msg || tDelivering.seen) return false;
  if (msg->hwnd != hwnd || msg->message != message || msg->wParam != wParam || msg->lParam != lParam) return false;
  tDelivering.seen = true;
  return true;
}

}  // namespace testsupport
